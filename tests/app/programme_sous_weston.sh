#!/usr/bin/env bash
# The program started on a headless Weston as a user starts it, left for a
# few seconds (its title window fades out meanwhile), then stopped. Its
# Wayland requests (WAYLAND_DEBUG) tell that its main window was drawn and
# which application id it gave, which must be its desktop file's name for
# the desktop to show its icon; what else it printed is its log, which must
# stay quiet.
#
#   programme_sous_weston.sh <galvora> <desktop file>
set -uo pipefail
programme="$1"
bureau="$(basename "$2" .desktop)"
ici="$(dirname "$0")"
racine="$(mktemp -d)"
trap 'rm -rf "$racine"' EXIT
for d in home config data cache; do mkdir -p "$racine/$d"; done
sortie="$racine/sortie.log"
HOME="$racine/home" XDG_CONFIG_HOME="$racine/config" XDG_DATA_HOME="$racine/data" XDG_CACHE_HOME="$racine/cache" \
  GALVORA_SORTIE_WESTON="$sortie" WAYLAND_DEBUG=client \
  "$ici/sous_weston.sh" timeout -s TERM 8 "$programme" >/dev/null
echec=0
identifiant="$(grep -oE 'xdg_toplevel@[0-9]+\.set_app_id\("[^"]*"\)' "$sortie" | head -n 1 | sed -E 's/.*\("(.*)"\)/\1/')"
if [ "$identifiant" != "$bureau" ]; then
  echo "application id \"$identifiant\", desktop file $bureau.desktop" >&2
  echec=1
fi
if ! grep -qE 'xdg_toplevel@[0-9]+\.set_title\("Galvora :' "$sortie"; then
  echo "the main window was not made" >&2
  echec=1
fi
if ! grep -qE 'wl_surface@[0-9]+\.attach\(wl_buffer@' "$sortie"; then
  echo "nothing was drawn" >&2
  echec=1
fi
# The log: every line that is not a Wayland request or event.
grep -vE '^\[ *[0-9]+\.[0-9]+\]|^ *$' "$sortie" >"$racine/journal.log" || true
lignes=$(wc -l <"$racine/journal.log")
echo "log under Wayland ($lignes lines):"
cat "$racine/journal.log"
if [ "$lignes" -gt 3 ] || grep -qi opacity "$racine/journal.log"; then
  echo "the log is flooded" >&2
  echec=1
fi
exit "$echec"
