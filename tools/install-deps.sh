#!/bin/sh
# Installs the Debian packages that a make target needs, when any is
# missing: as root directly, otherwise through sudo; without either it
# prints the one apt-get line to run.
#   tools/install-deps.sh run|test|web|package|package-win
set -eu

run_pkgs="cmake make g++ pkg-config libglfw3-dev libx11-dev libgl-dev libegl-dev libgles-dev
  libegl-mesa0 libgl1-mesa-dri libpng-dev libwebp-dev libcli11-dev"
web_pkgs="emscripten"
# help2man writes the manual pages, dpkg-shlibdeps (dpkg-dev) the package's
# dependencies.
package_pkgs="$run_pkgs help2man dpkg-dev"
package_win_pkgs="cmake make g++-mingw-w64-x86-64-posix"
test_pkgs="$run_pkgs $web_pkgs libgtest-dev g++-mingw-w64-x86-64-posix wine wine64 xvfb
  xdotool x11-utils libx11-dev libxfixes-dev libxdamage-dev nlohmann-json3-dev libcairo2-dev
  fonts-dejavu-core clang libclang-rt-14-dev chromium weston xwayland openbox
  fluxbox icewm xfwm4 dbus-bin metacity i3-wm x11-xserver-utils wmctrl
  help2man dpkg-dev lintian webp desktop-file-utils appstream icoutils man-db unzip"

case "${1:-}" in
  run) want=$run_pkgs ;;
  web) want="$run_pkgs $web_pkgs" ;;
  package) want=$package_pkgs ;;
  package-win) want=$package_win_pkgs ;;
  test) want=$test_pkgs
    # The browser test runs on Node.js with npm; a Node.js installed some
    # other way serves as well as Debian's.
    command -v node >/dev/null 2>&1 || want="$want nodejs"
    command -v npm >/dev/null 2>&1 || want="$want npm" ;;
  *) echo "usage: $0 run|test|web|package|package-win" >&2; exit 2 ;;
esac

missing=""
for p in $want; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "menu3d: installing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "menu3d: please run as root:  apt-get install -y$missing" >&2
  exit 1
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
