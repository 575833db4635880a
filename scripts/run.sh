#!/usr/bin/env bash
# The main job: builds the project, makes a demo program folder with the service stand-in running
# on 127.0.0.1 and the demo login stored, and starts the desktop program on it. Without a display
# it says so and runs the same job through tallyport-cli: upload everything, then list the
# exchange files and show the payments that came back, also as the review screen shows them, post
# them to the ledgers and show the posting on record; start the stand-in again, whose second start
# returns one of those payments, download, post the return and show it on record; then send the owners and vendors (each list
# sent once a flag changes), pay four of their entered checks by bank transfer, show the run on record and print its remittance advices to
# a PDF file, whose path it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/demo-folder.sh build demo

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the desktop program on $DEMO"
  build/bin/tallyport --folder "$DEMO"
else
  echo "No display is available: running the main job with tallyport-cli on $DEMO instead."
  cli() { build/bin/tallyport-cli --folder "$DEMO" "$@"; }
  cli upload-all
  cli files
  echo "--- the payments that came back with the upload (exchange file 4):"
  cli show 4
  echo "--- the same payments as the review screen shows them:"
  cli review
  echo "--- posted to the ledgers with a deposit, and the posting on record:"
  cli post --deposit 1001
  cli history
  echo "--- the stand-in started again: its second start also hands out a payment of the first, returned:"
  bash scripts/demo-sim.sh start "$DEMO" build >/dev/null
  cli download
  cli post --deposit 1002
  cli history
  echo "--- the owners and vendors enrolled, and a payment run to them by bank transfer:"
  cli enrol owners 4=Y
  cli enrol vendors 2=N
  cli checks
  cli --yes pay 1 2 3 5
  cli history
  echo "--- the run's remittance advices, a page for each payee it paid:"
  cli remittance last "Orvanta Remittance.pdf"
fi
