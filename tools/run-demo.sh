#!/bin/sh
# Runs the demo from a build directory: its window where there is a display,
# otherwise (or when the window cannot open there) a headless recording to
# out/menu3d.webp. Exits 0 only when the demo was shown or recorded.
#   tools/run-demo.sh BUILD_DIR [menu3d options...]
set -u
build=$1
shift

record() {
  mkdir -p out || exit 1
  "$build/menu3d-record" --passes 600 --key 300:Down --key 400:1 --key 480:6 \
    --anim out/menu3d.webp || exit 1
  echo "menu3d: recorded the demo to out/menu3d.webp (open it in a browser)"
}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "menu3d: no display; recording the demo headless instead"
  record
  exit 0
fi

"$build/menu3d" "$@"
status=$?
case $status in
  0|1) exit 0 ;;  # 1 is the demo's normal end, 0 after --help or --version
  3) echo "menu3d: the window could not open (see above); recording the demo headless instead" >&2
     record
     exit 0 ;;
  *) exit $status ;;
esac
