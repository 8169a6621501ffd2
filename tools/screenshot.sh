#!/bin/sh
# Takes the README's picture of the main window at work (docs/window.png)
# under a virtual display, so it can be made again after a change of the
# window. Options: OUT.png [WIDTH HEIGHT], and QT_SCALE_FACTOR as usual.
set -eu
cd "$(dirname "$0")/.."
out="${1:-docs/window.png}"
shift $(( $# > 0 ? 1 : 0 ))
command -v xvfb-run >/dev/null || tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j6 --target window_screenshot >/dev/null
mkdir -p "$(dirname "$out")"
xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb build-test/tools/screenshot/window_screenshot "$out" "$@"
echo "$out"
