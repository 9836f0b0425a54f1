#!/usr/bin/env bash
# Runs Galvora's accessibility tests through the real accessibility bus: an X
# server of their own (Xvfb), a D-Bus session of their own, in which the
# accessibility bus of at-spi2-core starts on demand; the program's windows
# are then read and driven with pyatspi, as a screen reader does.
#
#   lance_atspi.sh <galvora> <simulators folder> <work folder>
set -euo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
travail="$3"
rm -rf "$travail"
mkdir -p "$travail"
# The X server does not reset when its last client leaves: the accessibility
# library's look at the display would otherwise leave it resetting just when
# the program connects. Debian's own Python, where python3-pyatspi lives (not
# one earlier on the PATH).
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  dbus-run-session -- /usr/bin/python3 "$ici/pilote_atspi.py" "$@"
