#!/usr/bin/env bash
# Installs the Debian packages Galvora needs to build and run it (the start
# command, scripts/lancer.sh). With --tests, also what the tests, the
# benchmarks, the fuzzing and the Debian package add (the test command,
# scripts/tester.sh). Quick when everything is already there.
#
#   scripts/installer-dependances.sh [--tests]          install
#   scripts/installer-dependances.sh [--tests] --liste  only print the list
set -euo pipefail

# Building and running Galvora.
execution=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  # The graph saved as SVG (QSvgGenerator).
  qt6-svg-dev
  # A font for the window's texts on a system without a desktop's fonts.
  fonts-dejavu-core
  # Workbooks written for Excel.
  libxlsxwriter-dev
  # The transfer to Calc: the office's UNO SDK to build it, and the full
  # Calc, not -nogui: that build cannot open a document in a view (over UNO
  # a new document ends the office), even headless.
  libreoffice-dev libreoffice-calc
  # The spectra and harmonics of the curves (single-precision transforms).
  libfftw3-dev
  # The window on a Wayland desktop (Debian's default GNOME session).
  qt6-wayland
)

# What the tests add.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  # The screen's benchmarks compare its redraw with QCustomPlot's.
  libqcustomplot-dev
  xvfb xauth
  # The graph copied to the clipboard is read back by another X11 program.
  xclip
  # The workbooks written are read back.
  python3-openpyxl
  # The Debian package and its test: built with debhelper, checked with
  # lintian, started under Xvfb and driven with xdotool.
  debhelper lintian file desktop-file-utils appstream xdotool imagemagick
  # The accessibility tests: the program read through the AT-SPI bus of a
  # D-Bus session of their own, with pyatspi.
  dbus dbus-x11 at-spi2-core python3-pyatspi python3-gi
  # The program under Wayland, in a headless Weston of its own.
  weston
  # The V6 on the kernel's serial driver, tried without a unit: a test bed
  # where a pseudo-terminal is a USB bridge named "Sysam-V6".
  umockdev libumockdev-dev
  # The fuzz targets: clang with libFuzzer and the sanitizers' run-time.
  clang libclang-rt-14-dev
)

paquets=("${execution[@]}")
liste=false
for argument in "$@"; do
  case "$argument" in
    --tests) paquets+=("${tests[@]}") ;;
    --liste) liste=true ;;
    *) echo "usage: $0 [--tests] [--liste]" >&2; exit 2 ;;
  esac
done
if $liste; then
  printf '%s\n' "${paquets[@]}"
  exit 0
fi

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
