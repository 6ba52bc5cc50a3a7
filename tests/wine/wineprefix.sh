#!/bin/sh
# The WINEPREFIX that the wine tests share, made fresh for each test run
# (setup) and its server stopped at the end (cleanup).
#   wineprefix.sh setup|cleanup PREFIX
set -eu
prefix=${2:?usage: wineprefix.sh setup|cleanup PREFIX}
case $prefix in
  */wineprefix) ;;
  *) echo "wineprefix.sh: refusing to use $prefix (it must end in /wineprefix)" >&2; exit 2 ;;
esac
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No Mono or Gecko installer prompts (they want the network), and no menu
# entries written into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Booting needs no display; none is opened on the developer's screen.
unset DISPLAY WAYLAND_DISPLAY

case $1 in
  setup)
    command -v wine >/dev/null || { echo "wineprefix.sh: wine is not installed" >&2; exit 1; }
    rm -rf "$prefix"
    wineboot -i
    # Each test starts a wineserver of its own, which must be the only one.
    wineserver -w
    ;;
  cleanup)
    # Stops a server that a failed or killed test left behind, if any.
    wineserver -k 2>/dev/null || true
    ;;
  *) echo "usage: wineprefix.sh setup|cleanup PREFIX" >&2; exit 2 ;;
esac
