#!/usr/bin/env bash
# Installs what is missing (scripts/install-deps.sh), builds tallyport-cli, the component and the
# service stand-in in BUILD_DIR (and the desktop program when there is a display to start it on,
# or DEMO_DESKTOP=1 asks for it), and makes a fresh demo program folder: the
# demo host database and ID file, the service stand-in started on a free port of 127.0.0.1 with
# waiting demo payments (scripts/demo-sim.sh), and the demo login stored in the folder's own
# settings file. Source it: it sets DEMO and XDG_CONFIG_HOME, and stops the stand-in when the
# calling script exits (scripts/demo-sim.sh starts it again).
# usage: source scripts/demo-folder.sh BUILD_DIR DEMO_DIR
build=$(realpath -m "$1")
DEMO=$(realpath -m "$2")
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bash "$scripts/install-deps.sh"
cmake -S "$scripts/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(tallyport-cli pelwin-sim quenta)
[ -n "${DEMO_DESKTOP:-}${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && targets+=(tallyport)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
bash "$scripts/demo-sim.sh" stop "$DEMO" "$build"
rm -rf "$DEMO"
mkdir -p "$DEMO"
export XDG_CONFIG_HOME="$DEMO/config"
"$build/bin/tallyport-cli" --folder "$DEMO" init-db --demo
bash "$scripts/demo-sim.sh" start "$DEMO" "$build"
trap 'bash "$scripts/demo-sim.sh" stop "$DEMO" "$build"' EXIT
