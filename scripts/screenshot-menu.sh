#!/usr/bin/env bash
# Takes a picture of the main menu in a real window under Xvfb, on a demo folder.
# usage: scripts/screenshot-menu.sh [OUT.png]   (default: build/main-menu.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/main-menu.png}")
# No payments waiting: the download at start-up would otherwise open the review screen first.
DEMO_PAYMENTS=/dev/null DEMO_DESKTOP=1 source scripts/demo-folder.sh build build/screenshot-demo
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/tallyport --folder "$DEMO" --screenshot "$out"
echo "Saved $out"
