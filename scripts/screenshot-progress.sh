#!/usr/bin/env bash
# Takes a picture of the progress window of an exchange in a real window under Xvfb, with a small
# window manager (twm) drawing the title bars: "Upload All Info NOW" on a demo folder, against the
# service stand-in holding the answer to the third tenant line.
# usage: scripts/screenshot-progress.sh [OUT.png]   (default: docs/progress-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/progress-window.png}")
# No payments waiting: the download at start-up would otherwise open the review screen first.
DEMO_PAYMENTS=/dev/null PELWIN_SIM_ARGS="--stall t:3 --stall-seconds 60" DEMO_DESKTOP=1 source scripts/demo-folder.sh build build/screenshot-progress

# twm places each window where the program asks, and gives dialogs a title bar too.
printf '%s\n' NoGrabServer RandomPlacement DecorateTransients 'BorderWidth 1' 'TitleFont "fixed"' \
  'ResizeFont "fixed"' 'MenuFont "fixed"' 'IconFont "fixed"' 'IconManagerFont "fixed"' > "$DEMO/twmrc"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  LC_ALL=C twm -f "$1" & sleep 1  # in the C locale its one core font serves every title
  "$2" --folder "$3" --screenshot-exchange "$4"' _ "$DEMO/twmrc" "$PWD/build/bin/tallyport" "$DEMO" "$out"
echo "Saved $out"
