#!/usr/bin/env bash
# Takes a picture of the review screen in a real window under Xvfb: the desktop program starts on a
# fresh demo folder, downloads the stand-in's new demo payments at start-up (dated today, with check
# numbers not used before), and "Download and Post Rent Payments" opens them for review.
# usage: scripts/screenshot-review.sh [OUT.png]   (default: docs/review-screen.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/review-screen.png}")
DEMO_DESKTOP=1 source scripts/demo-folder.sh build build/screenshot-review
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/tallyport --folder "$DEMO" --screenshot-review "$out"
echo "Saved $out"
