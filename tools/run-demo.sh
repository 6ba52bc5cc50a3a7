#!/bin/sh
# Runs the demo from a build directory: its window where there is a display,
# otherwise (or when the window cannot open there) a headless recording to
# out/menu3d.webp. Exits 0 only when the demo was shown or recorded.
#   tools/run-demo.sh BUILD_DIR [menu3d options...]
set -u
build=$1
shift

# 600 passes of 10 ms, a frame every second pass (50 frames a second), at
# the screen's size, lossy at quality 75: about 1 MB, small enough for a
# README or a chat, at about 31 dB; the lossless file is three times that.
passes=600
quality=75
record() {
  mkdir -p out || exit 1
  "$build/menu3d-record" --passes $passes --key 300:Down --key 400:1 --key 480:6 \
    --quality $quality --anim out/menu3d.webp || exit 1
  anim=$(cd out && pwd)/menu3d.webp
  bytes=$(wc -c <"$anim" | tr -d ' ')
  kib=$(awk "BEGIN { printf \"%.1f\", $bytes / 1024 }")
  echo "menu3d: $1 recorded the demo headless to $anim:" \
    "$((passes / 100)) s at 50 frames a second, 240 x 320 pixels, lossy at quality $quality," \
    "$bytes bytes ($kib KiB); open it in a browser"
}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  record "no display, so"
  exit 0
fi

echo "menu3d: opening the demo's window: arrow keys, 1 to 6 or a click on an icon" \
  "select an item, F11 toggles full screen, Escape ends it"
"$build/menu3d" "$@"
status=$?
case $status in
  0|1) exit 0 ;;  # 1 is the demo's normal end, 0 after --help or --version
  3) record "the window could not open (see above), so" ;;
  *) exit $status ;;
esac
