#!/usr/bin/env bash
# Starts the service stand-in for a demo program folder, in the background, and stores the demo
# login (pointing at it) in the folder's own settings file, DEMO/config. It keeps what it is sent
# in DEMO/pelwin-sim.state, so the demo goes on where it was; its log is DEMO/pelwin-sim.log.
# A stand-in already running for the folder is stopped first; the stand-in listens on the same port
# at every start for the folder (kept in DEMO/pelwin-sim.port), unless another program took it. PELWIN_SIM_ARGS adds options of the
# stand-in (for example "--stall t:3" to hold an answer); DEMO_PAYMENTS names the payments it has
# waiting (default scripts/demo-payments.txt: the demo tenants' rents, dated today with check numbers
# not used before, so every start has new payments to download and post; /dev/null for none). Every
# second start adds the return of a payment an earlier start handed out (reason R01), to show how a
# returned payment is posted.
# usage: scripts/demo-sim.sh [start|stop] [DEMO_DIR] [BUILD_DIR]   (defaults: start demo build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
action=${1:-start}
demo=$(realpath -m "${2:-$root/demo}")
build=$(realpath -m "${3:-$root/build}")
pidfile="$demo/pelwin-sim.pid"

stop_sim() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    if kill -0 "$pid" 2>/dev/null && grep -q pelwin-sim "/proc/$pid/cmdline" 2>/dev/null; then
      kill "$pid"
      # Gone before its port is taken again.
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      echo "Stopped the service stand-in of $demo"
    fi
    rm -f "$pidfile"
  fi
}

case "$action" in
  stop) stop_sim; exit 0 ;;
  start) ;;
  *) echo "usage: scripts/demo-sim.sh [start|stop] [DEMO_DIR] [BUILD_DIR]" >&2; exit 2 ;;
esac

if [ ! -f "$demo/hxdatafl.mdb" ]; then
  echo "$demo is no demo folder yet: run bash scripts/run.sh first." >&2
  exit 1
fi
stop_sim
# The stand-in keeps the port it was first given for this folder (DEMO/pelwin-sim.port), so a
# program left open, and the login stored for it, reach it again after a restart.
portfile="$demo/pelwin-sim.port"
start_sim() {
  setsid "$build/bin/pelwin-sim" --port "$1" --user demo --password demo-secret \
    --payments "${DEMO_PAYMENTS:-$root/scripts/demo-payments.txt}" --state "$demo/pelwin-sim.state" \
    --return-every 2 ${PELWIN_SIM_ARGS:-} \
    > "$demo/pelwin-sim.log" 2>&1 < /dev/null &
  echo $! > "$pidfile"
  port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$demo/pelwin-sim.log")
    [ -n "$port" ] && return 0
    kill -0 "$(cat "$pidfile")" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
kept=$(cat "$portfile" 2>/dev/null || true)
[[ "$kept" =~ ^[0-9]+$ ]] || kept=0
if ! start_sim "$kept" && [ "$kept" != 0 ]; then
  stop_sim
  echo "Port $kept of this demo folder is taken by another program: the stand-in takes a new one." >&2
  kept=0
  start_sim 0 || true
fi
if [ -z "$port" ]; then
  echo "The service stand-in did not start:" >&2
  cat "$demo/pelwin-sim.log" >&2
  stop_sim
  exit 1
fi
echo "$port" > "$portfile"
XDG_CONFIG_HOME="$demo/config" "$build/bin/tallyport-cli" --folder "$demo" \
  login demo demo-secret "http://127.0.0.1:$port/integration/upload.php"
echo "Service stand-in listening on 127.0.0.1:$port for $demo (its log: $demo/pelwin-sim.log)"
