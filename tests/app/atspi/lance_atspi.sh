#!/usr/bin/env bash
# Runs Galvora's accessibility tests through the real accessibility bus: an X
# server of their own (Xvfb), a D-Bus session of their own, in which the
# accessibility bus of at-spi2-core starts on demand; the program's windows
# are then read and driven with pyatspi, as a screen reader does.
#
#   lance_atspi.sh <galvora> <simulators folder> <work folder> [script]
#
# The script (in this folder) is pilote_atspi.py unless another is named.
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
travail="$3"
rm -rf "$travail"
mkdir -p "$travail"

# The X server picks a free display itself and says which once it listens
# (-displayfd): other tests starting an X server at the same moment never
# take the same one. It does not reset when its last client leaves: the
# accessibility library's look at the display would otherwise leave it
# resetting just when the program connects.
affichage="$travail/affichage"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$affichage" >"$travail/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 600); do
  [ -s "$affichage" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "ÉCHEC: Xvfb did not start" >&2
    cat "$travail/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
[ -s "$affichage" ] || { echo "ÉCHEC: Xvfb gave no display within 60 s" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$affichage")"
unset XAUTHORITY

# Debian's own Python, where python3-pyatspi lives (not one earlier on the PATH).
script="${4:-pilote_atspi.py}"
dbus-run-session -- /usr/bin/python3 "$(cd "$ici" && realpath -m "$script")" "$1" "$2" "$3"
