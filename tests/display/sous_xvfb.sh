#!/usr/bin/env bash
# Runs a test program on a display of its own: an Xvfb started on a free
# display number, the program on Qt's X11 platform, the server stopped after.
#
#   sous_xvfb.sh <program> [arguments...]
#
# The screen is 1280 × 1024 unless GALVORA_ECRAN_XVFB gives another size
# (as Xvfb writes it: 1024x600x24).
set -euo pipefail
sortie="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${GALVORA_ECRAN_XVFB:-1280x1024x24}" -nolisten tcp 3>"$sortie" 2>/dev/null &
serveur=$!
trap 'kill "$serveur" 2>/dev/null || true; rm -f "$sortie"' EXIT
for _ in $(seq 100); do
  [ -s "$sortie" ] && break
  sleep 0.1
done
numero="$(head -n1 "$sortie")"
if [ -z "$numero" ]; then
  echo "Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
