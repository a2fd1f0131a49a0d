#!/usr/bin/env bash
# The report benchmark judges every column a report shows: on a short history of its own, a report
# whose floor holds passes, and a wrong value planted in one shown column of a report's floor (none
# of them a total; HOTEL_BENCH_FAULT=column:<name>), or in one of the figures revenue by time shows
# beside its lines, fails the run, the report and the column named.
# The floors reckon the room fees so far by the history's rules themselves: with the program on
# other rules (HOTEL_BENCH_FAULT=rules: the early check-in rule on) the reports of the fees differ.
# A floor that fails (HOTEL_BENCH_FAULT=bare) fails the run, and its output alone fails the suite's
# judge (bench/run_all --judge), the report named.
# Everything in a temporary folder of its own.
#   tst_report_columns.sh   (BUILD_DIR: the build folder holding bench/)
set -u
build_dir=${BUILD_DIR:?the build folder}
work=$(mktemp -d /tmp/hotel-report-columns.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOTEL_BENCH_HISTORY="$work/history"
reports=("$build_dir/bench/bench_reports" --only sqlite --days 40 --rooms 20 --rounds 1)
failed=0

# Case $1: bench_reports on the report $2 (with the environment after it) must end with status
# $status and say each of the texts in $says (separated by "|").
expect() {
  local name=$1 report=$2 code
  shift 2
  output=$(env "$@" "${reports[@]}" --report "$report" 2>&1)
  code=$?
  local missing=
  IFS='|' read -ra texts <<<"$says"
  for text in "${texts[@]}"; do
    grep -qF -- "$text" <<<"$output" || missing="$missing [$text]"
  done
  if [ "$code" != "$status" ] || [ -n "$missing" ]; then
    echo "FAIL: $name: status $code (wanted $status), missing:$missing"
    echo "$output" | grep -v '^|' | tail -n 8 | sed 's/^/    /'
    failed=1
  else
    echo "ok: $name"
  fi
}

status=0 says="rate discount, 1 month" expect "the rate discount as written" "rate discount" HOTEL_BENCH_FAULT=

# report | a column it shows
while IFS='|' read -r report column; do
  status=1 says="FAILED: $report|the floor differs from the program|the floor $column=" \
    expect "$report, a wrong $column" "$report" HOTEL_BENCH_FAULT="column:$column"
done <<'CASES'
rate discount|fjmc
rate discount|sqr
rate discount|zk
room journal|krlx
per-room summary|fjlb
day's guest consumption|yyj
in-house list with balances|客人信息表_gb
guest query, in house|fj
deposit-short reminder|fjmc
hand-over records (1 month)|说明
deposits (1 month)|sm
revenue by time|timed
revenue by time and its figures|平均收入
occupancy revenue|gg
store summary|kfs
store summary|tfs
store summary|kff
store summary|zf
CASES

# report | the column of the fees so far that differs (none where the guests listed differ too)
while IFS='|' read -r report column; do
  status=1 says="FAILED: $report|the floor differs from the program${column:+|the floor $column=}" \
    expect "$report, the program on other rules" "$report" HOTEL_BENCH_FAULT=rules
done <<'CASES'
in-house list with balances|zff
deposit-short reminder|
day's guest consumption|zff
guest consumption summary|kff
CASES

status=1 says="SQLite: FAILED: rate discount, 1 month: the bare SQL failed" expect "the rate discount, its floor failing" \
  "rate discount" HOTEL_BENCH_FAULT=bare
mkdir -p "$work/judged"
printf '%s\n' "$output" >"$work/judged/bench_reports"
judge=$(bash "$(dirname "$0")/../../bench/run_all" --judge "$work/judged" --back-office --only sqlite 2>&1)
if [ $? = 1 ] && grep -qF "bench_reports: SQLite: FAILED: rate discount, 1 month: the bare SQL failed" <<<"$judge"; then
  echo "ok: the rate discount, its floor failing, judged by its output"
else
  echo "FAIL: the rate discount, its floor failing, judged by its output"
  echo "$judge" | tail -n 8 | sed 's/^/    /'
  failed=1
fi

exit $failed
