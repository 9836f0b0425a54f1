#!/usr/bin/env bash
# Runs a program on a Wayland desktop of its own: a headless Weston started
# in a runtime folder of its own, the program on Qt's Wayland platform, the
# compositor stopped after. The program's output is kept in the file given
# by GALVORA_SORTIE_WESTON when it is set (and still printed).
#
#   sous_weston.sh <program> [arguments...]
set -euo pipefail
execution="$(mktemp -d)"
chmod 700 "$execution"
socket="galvora-$$"
XDG_RUNTIME_DIR="$execution" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
  --width=1280 --height=800 >"$execution/weston.log" 2>&1 &
compositeur=$!
trap 'kill "$compositeur" 2>/dev/null || true; wait "$compositeur" 2>/dev/null || true; rm -rf "$execution"' EXIT
for _ in $(seq 100); do
  [ -S "$execution/$socket" ] && break
  sleep 0.1
done
if [ ! -S "$execution/$socket" ]; then
  echo "Weston did not start" >&2
  cat "$execution/weston.log" >&2
  exit 1
fi
sortie="${GALVORA_SORTIE_WESTON:-$execution/sortie.log}"
set +e
XDG_RUNTIME_DIR="$execution" WAYLAND_DISPLAY="$execution/$socket" QT_QPA_PLATFORM=wayland "$@" 2>&1 | tee "$sortie"
resultat=${PIPESTATUS[0]}
exit "$resultat"
