#!/usr/bin/env bash
# Takes a picture of the progress window of an exchange in a real window under Xvfb, with a small
# window manager (twm) drawing its title: "Upload All Info NOW" on a demo folder, against the
# service stand-in holding the answer to the third tenant line.
# usage: scripts/screenshot-progress.sh [OUT.png]   (default: docs/progress-window.png)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-docs/progress-window.png}")
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tallyport tallyport-cli pelwin-sim quenta

demo=$(realpath -m build/screenshot-progress)
rm -rf "$demo"
mkdir -p "$demo"
export XDG_CONFIG_HOME="$demo/config"
build/bin/tallyport-cli --folder "$demo" init-db --demo >/dev/null
build/bin/pelwin-sim --port 0 --user demo --password demo-secret --stall t:3 --stall-seconds 60 \
  > "$demo/pelwin-sim.log" 2>&1 < /dev/null &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$demo/pelwin-sim.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$demo/pelwin-sim.log" >&2; exit 1; }
build/bin/tallyport-cli --folder "$demo" login demo demo-secret "http://127.0.0.1:$port/integration/upload.php"

# twm places each window where the program asks and gives it a plain title bar.
printf 'NoGrabServer\nRandomPlacement\nDecorateTransients\nBorderWidth 1\nTitleFont "fixed"\nResizeFont "fixed"\nMenuFont "fixed"\nIconFont "fixed"\nIconManagerFont "fixed"\n' \
  > "$demo/twmrc"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  twm -f "$1" & sleep 1
  "$2" --folder "$3" --screenshot-exchange "$4"' _ "$demo/twmrc" "$PWD/build/bin/tallyport" "$demo" "$out"
echo "Saved $out"
