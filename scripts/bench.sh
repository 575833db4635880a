#!/usr/bin/env bash
# Builds the benchmarks in a Release build (build-release) and runs them all, then prints one
# table: each figure beside its goal and beside its reference measured in the same run (reading
# the rows and writing the bytes, a plain SQLite insert, curl, the memory file system, an empty
# Qt window, loading a payment file alone), with the ratio to the reference. Run it on an otherwise idle machine: the figures are wall times.
#
#   bash scripts/bench.sh            # the table on standard output; each program's own output
#                                    # is kept in build-release/bench-output/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2

export TZ=America/New_York LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_BUILD_BENCH=ON >&2
cmake --build build-release -j "$(nproc)" --target exchange_files_bench payment_file_bench posting_bench \
  disburse_bench quenta_upload_bench enrolment_screen_bench payment_file_load empty_window_bench tallyport \
  tallyport-cli pelwin-sim quenta >&2

bin=build-release/bin
out=build-release/bench-output
rm -rf "$out"
mkdir -p "$out"

run_bench() {  # NAME PROGRAM [ARGS...]: Google Benchmark's table in $out/NAME.txt
  local name=$1
  shift
  echo "running $name ..." >&2
  "$@" --benchmark_format=console --benchmark_color=false >"$out/$name.txt" 2>"$out/$name.log"
}

run_bench exchange "$bin/exchange_files_bench"
run_bench payment_file "$bin/payment_file_bench"
run_bench posting "$bin/posting_bench"
# The payment run on the disk TMPDIR names (argument 0) and on /dev/shm (argument 1), in one run.
run_bench disburse "$bin/disburse_bench" --benchmark_filter=BM_PostReply
echo "running enrolment ..." >&2
"$bin/enrolment_screen_bench" 9 >"$out/enrolment.txt" 2>"$out/enrolment.log"
echo "running quenta ..." >&2
"$bin/quenta_upload_bench" >"$out/quenta.txt" 2>"$out/quenta.log"

# A demo program folder whose portfolio is replaced by UNITS occupied units (UNITS/20 owners, four
# properties each, five units a property), with a payment file of PAYMENTS records (one per unit)
# when PAYMENTS is more than 0, and the demo login stored in its own settings file.
big_folder() {  # FOLDER UNITS PAYMENTS
  local folder=$1 units=$2 payments=$3
  rm -rf "$folder"
  mkdir -p "$folder"
  XDG_CONFIG_HOME="$folder/config" "$bin/tallyport-cli" --folder "$folder" init-db --demo >"$folder.log" 2>&1
  sqlite3 "$folder/hxdatafl.mdb" <<SQL
BEGIN;
DELETE FROM Owners; DELETE FROM Properties; DELETE FROM Tenants; DELETE FROM Units;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $units)
INSERT INTO Owners (OwnerID, OFirstName1, OLastName1, OMgmtFee, OACH, OCurrBal)
  SELECT i, 'Owner', 'Holdings ' || i, CASE WHEN i % 2 THEN '8%' ELSE '25' END, 'Y', 0 FROM n
  WHERE i <= ($units + 19) / 20;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $units)
INSERT INTO Properties (PropID, POwnerID, PropName, PropAddress1, PropCity, PropState, PropZip)
  SELECT i, (i - 1) / 4 + 1, 'Court ' || i, i || ' Oak St', 'Springfield', 'IL', '62701' FROM n
  WHERE i <= ($units + 4) / 5;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $units)
INSERT INTO Tenants (TenantID, TPropID, TFirstName1, TLastName1, TStartDate, TACH, TCurrBal)
  SELECT i, (i - 1) / 5 + 1, 'Ann', 'Lee ' || i, '2004-03-01', 'Y', 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $units)
INSERT INTO Units (UTenantID, UAddress, UNumber, UCurrBal)
  SELECT i, ((i - 1) / 5 + 1) || ' Oak St Apt ' || ((i - 1) % 5 + 1), (i - 1) % 5 + 1, 0 FROM n;
COMMIT;
SQL
  [ "$payments" -gt 0 ] || return 0
  awk -v n="$payments" 'BEGIN {
    for (k = 1; k <= n; k++)
      printf "P%d,U%d,T%d,%d.25,12/01/2026,%d,12/02/2026,ACH,%s\r\n", (k - 1) / 5 + 1, k, k, 500 + k % 1000,
        100000 + k, (k % 10 == 0 ? "Late Fee" : "Rent")
    printf "\r\n"
  }' >"$folder/HX_Pelwin_PaymentFile.txt"
}

# The median wall time in milliseconds of ROUNDS runs of a command (after one run to warm the
# caches); empty when a run failed.
median_ms() {  # ROUNDS COMMAND...
  local rounds=$1 i start end
  shift
  "$@" >/dev/null 2>&1 || return 0
  for ((i = 0; i < rounds; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || return 0
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
  done | sort -n | awk '{ t[NR] = $1 } END { if (NR) printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

# The desktop program's start on 20,000 occupied units, offscreen: the start-up download is answered
# by the service stand-in with no payments, and the program quits once the main menu has painted.
echo "running the desktop start ..." >&2
start_folder=$(realpath "$out")/start-folder
big_folder "$start_folder" 20000 0
DEMO_PAYMENTS=/dev/null bash scripts/demo-sim.sh start "$start_folder" build-release >"$out/start.log" 2>&1
trap 'bash scripts/demo-sim.sh stop "$start_folder" build-release >/dev/null 2>&1' EXIT
desktop_start=$(XDG_CONFIG_HOME="$start_folder/config" median_ms 9 "$bin/tallyport" --folder "$start_folder" \
  --quit-at-menu)
empty_window=$(median_ms 9 "$bin/empty_window_bench")

# tallyport-cli review of a payment file of 32,767 records on as many occupied units.
echo "running the review ..." >&2
review_folder=$(realpath "$out")/review-folder
big_folder "$review_folder" 32767 32767
XDG_CONFIG_HOME="$review_folder/config" "$bin/tallyport-cli" --folder "$review_folder" login demo demo-secret \
  "http://127.0.0.1:9/integration/upload.php" >>"$review_folder.log" 2>&1
review=$(XDG_CONFIG_HOME="$review_folder/config" median_ms 9 "$bin/tallyport-cli" --folder "$review_folder" review)
review_load=$(median_ms 9 "$bin/payment_file_load" "$review_folder")

# The mean wall time in milliseconds of the benchmark whose name starts with PREFIX (nothing when
# it failed).
ms() {
  awk -v prefix="$2" '
    index($1, prefix) == 1 && $0 !~ /ERROR OCCURRED/ {
      t = $2; unit = $3
      if (unit == "ns") t /= 1e6; else if (unit == "us") t /= 1e3; else if (unit == "s") t *= 1e3
      printf "%.1f", t; exit
    }' "$out/$1.txt"
}

# The median of an enrolment screen step.
screen_ms() { awk -v step="$1" 'index($0, "  " step " ") == 1 { print $(NF - 1); exit }' "$out/enrolment.txt"; }
# Requests per second of a line of the upload benchmark.
per_second() { awk -v who="$1" 'index($0, who) == 1 { for (i = 1; i < NF; i++) if ($(i + 1) == "requests/s,") print $i; exit }' "$out/quenta.txt"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "-"; else printf "%.1f x", a / b }'; }
within() { awk -v a="$1" -v goal="$2" 'BEGIN { if (a == "") print "(no figure)"; else if (goal == "") print "-"; else if (a < goal) print "yes"; else print "NO" }'; }

row() {  # WHAT MEASURED_MS GOAL_MS GOAL_TEXT REFERENCE_TEXT REFERENCE_MS
  printf '| %s | %s ms | %s | %s | %s | %s |\n' "$1" "${2:-?}" "$4" "$(within "$2" "$3")" "$5${6:+: $6 ms}" \
    "$(ratio "$2" "$6")"
}

setup=$(ms exchange BM_WriteSetupFile)
tenants=$(ms exchange BM_WriteTenantListFile)
read_setup=$(ms exchange BM_ReadRowsAndWriteFile/0)
read_tenants=$(ms exchange BM_ReadRowsAndWriteFile/1)
insert=$(ms posting BM_PlainInsert)
disburse_own=$(ms disburse BM_PostReply/0)
disburse_memory=$(ms disburse BM_PostReply/1)
libquenta=$(per_second "libquenta")
curl_rate=$(per_second "curl")

echo "| What is measured | Time | Goal | Within | Reference (same run) | Time / reference |"
echo "|---|---|---|---|---|---|"
row '`WriteSetupFile`, 20,000 occupied units' "$setup" 50 "under 50 ms" \
  "reading the same rows and writing the same bytes" "$read_setup"
row '`WriteTenantListFile`, 20,000 occupied units' "$tenants" 50 "under 50 ms" \
  "reading the same rows and writing the same bytes" "$read_tenants"
row 'Loading a payment file of 50,000 records' "$(ms payment_file BM_LoadPaymentFile)" 1000 "under 1 s" "-" ""
row 'Posting 32,767 payments with fees and a deposit (update command)' "$(ms posting BM_PostPayments/)" 2000 \
  "under 2 s" "plain insert of the 95,026 rows" "$insert"
row 'The same with the posting journal' "$(ms posting BM_PostPaymentsWithJournal)" 1200 "under 1.2 s" \
  "plain insert of the 95,026 rows" "$insert"
row 'Undoing that posting' "$(ms posting BM_UndoPosting)" 1200 "under 1.2 s" "plain insert of the 95,026 rows" \
  "$insert"
row 'Checking those 32,767 payments against the journal' "$(ms posting BM_RepeatedPayments)" "" "-" \
  "plain insert of the 95,026 rows" "$insert"
row 'Posting 32,767 records of which 10 % are returns, with the journal' "$(ms posting BM_PostReturnsWithJournal)" \
  1200 "under 1.2 s" "plain insert of the 95,026 rows" "$insert"
row "A payment run's second half, 5,000 accepted checks, program folder on the disk (${TMPDIR:-/tmp})" \
  "$disburse_own" 1000 "under 1 s" "the same on a memory file system (/dev/shm)" "$disburse_memory"
row "The desktop program's start to its main menu, 20,000 occupied units, no payments downloaded (median of 9)" \
  "$desktop_start" 500 "under 0.5 s" "starting Qt and showing an empty window" "$empty_window"
row "\`tallyport-cli review\` of a payment file of 32,767 records (median of 9)" "$review" 500 "under 0.5 s" \
  "loading the file alone" "$review_load"
for step in "open (Rental Unit Address)" "sort Owner Name" "sort Property/Building Name" "sort Rental Unit Address" \
  "sort Tenant Name" "sort Orvanta"; do
  row "Tenant enrolment screen, 20,000 units: $step (median of 9)" "$(screen_ms "$step")" 300 "under 0.3 s" "-" ""
done
printf '| Uploading 10,000 setup lines to the stand-in | %s requests/s | - | - | curl -K, one connection: %s requests/s | %s |\n' \
  "${libquenta:-?}" "${curl_rate:-?}" "$(ratio "$libquenta" "$curl_rate")"
