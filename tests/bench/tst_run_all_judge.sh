#!/usr/bin/env bash
# The suite's judge (bench/run_all) fails the run when it should: on outputs of the benchmarks
# written here (every required row of bench/run_all_rows, each holding) it passes, and it fails
# on a row missing, a server that never started, a history not built, a benchmark's exit status,
# a slow row, a row of any benchmark whose floor is slower than the program (below 0.9), a figure
# that is no finite positive number, a line saying a failure in any case and form (whatever the
# file "faults" says: "failed", "failure", "fails", "error" in any case), a narrow search over its own bound or with none, a bound on a row its
# ratio judges, a row printed twice, a ratio its rounds or medians cannot give, a
# front-desk case whose least SQL left other rows (its row marked); a run on a server that cannot
# start fails. The benchmarks say every failure so that the judge reads it by itself: the room
# board, the night audit, the earlier-guest list and the reports made to fail (HOTEL_BENCH_FAULT)
# fail the judge on their outputs alone, naming what failed; the room board's floors read what it shows, and one made to
# differ fails it; the night audit with a floor made to differ, with a wrong name or time in its
# housekeeping floor, or on a server that cannot start exits 1; the front desk on a hotel too
# small for the default rounds runs as many as it holds, and its check-in floor made to write a
# wrong name or time fails it.
# Everything in a temporary folder of its own.
#   tst_run_all_judge.sh   (BUILD_DIR: the build folder holding bench/)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=${BUILD_DIR:?the build folder}
run_all=$source_dir/bench/run_all
work=$(mktemp -d /tmp/hotel-judge-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failed=0

# The outputs of a run where every required row holds, in folder $1: the front desk's table of
# bench_run_all (front_desk, front_desk_durable), a line a row for the others, the rows of one
# month tagged as their benchmarks tag them, the narrow earlier-guest searches far above their
# floors' ratio and well within their own bound.
write_outputs() {
  mkdir -p "$1"
  LC_ALL=C.UTF-8 awk -v out="$1" '
    /^#/ || /^ *$/ { next }
    { sub(/ +\[bound\]$/, "") }
    /^\[/ {
      bench = substr($0, 2, index($0, "]") - 2)
      n = split(substr($0, index($0, "]") + 1), backends, "|")
      for (i = 1; i <= n; ++i) { gsub(/^ +| +$/, "", backends[i]) }
      next
    }
    {
      for (i = 1; i <= n; ++i) {
        if (bench == "bench_run_all") {
          file = out "/" (backends[i] == "PostgreSQL durable" ? "front_desk_durable" : "front_desk")
          if (!(file in headed)) {
            print backends[i] ": hotel built in 1.0 s" > file
            print "operation  backend  op ms  least ms  ratio  rounds  statements" > file
            headed[file] = 1
          }
          print $0 "  " backends[i] "  2.00  1.60  1.25  1.20-1.30  9/7" > file
        } else if ($0 ~ /name "(张8888|张12)"$/) {
          print backends[i] ": " $0 "     12 rows, key release     0.40 ms, bare SQL     0.05 ms, ratio 8.00, rounds 7.50-8.50, bound 10 ms" \
            > out "/" bench
        } else {
          print backends[i] ": " $0 "     12 rows, build     2.00 ms, bare SQL     1.60 ms, ratio 1.25, rounds 1.20-1.30" \
            ($0 ~ /1 month/ ? ", covers 1 month" : "") > out "/" bench
        }
      }
    }' "$source_dir/bench/run_all_rows"
  : >"$1/faults"
}

# Case $1: the command of the rest of the arguments must end with status $status and say each of
# the texts of $says ('|' apart); its output is kept in $work/last.
expect() {
  local name=$1 output code missing= text
  shift
  output=$("$@" 2>&1)
  code=$?
  printf '%s\n' "$output" >"$work/last"
  IFS='|' read -ra texts <<<"$says"
  for text in "${texts[@]}"; do
    grep -qF -- "$text" <<<"$output" || missing="$missing [$text]"
  done
  if [ "$code" != "$status" ] || [ -n "$missing" ]; then
    echo "FAIL: $name: status $code (wanted $status), wanted a line with:$missing"
    echo "$output" | tail -n 15 | sed 's/^/    /'
    failed=1
  else
    echo "ok: $name"
  fi
}

# Case $1: the output of the last case, kept as the file $2 among outputs where every row holds
# and the file "faults" gone, must fail the judge, which says each of the texts of $says.
judged() {
  local name=$1 file=$2 d
  d=$(outputs judged)
  cp "$work/last" "$d/$file"
  rm "$d/faults"
  status=1 expect "$name" "$run_all" --judge "$d"
}

# A fresh copy of the outputs where every row holds, in $work/<name>; its path.
outputs() {
  rm -rf "$work/$1"
  cp -r "$work/whole" "$work/$1"
  echo "$work/$1"
}

write_outputs "$work/whole"

status=0 says="Every row holds." expect "every row there and holding" "$run_all" --judge "$work/whole"

d=$(outputs missing)
sed -i '/^PostgreSQL: hand-over records (1 month) /d' "$d/bench_reports"
status=1 says="missing row: hand-over records (1 month) (PostgreSQL), of bench_reports" expect "a row missing" "$run_all" --judge "$d"

d=$(outputs missing_front)
sed -i '/^settlement  PostgreSQL durable /d' "$d/front_desk_durable"
status=1 says="missing row: settlement (PostgreSQL durable), of bench_run_all" expect "a front-desk row missing" "$run_all" --judge "$d"

d=$(outputs dead_server)
sed -i '/^PostgreSQL: /d' "$d/bench_credit"
echo "PostgreSQL: FAILED: the server: no server could be started" >>"$d/bench_credit"
status=1 says="bench_credit: no row on PostgreSQL (" expect "a dead server: its rows" "$run_all" --judge "$d"
status=1 says="bench_credit: PostgreSQL: FAILED: the server: no server could be started" expect "a dead server: its line" "$run_all" --judge "$d"

d=$(outputs no_history)
sed -i '/^SQLite: /d' "$d/bench_night_audit"
echo "SQLite: FAILED: cannot make the database /tmp/x/history.db" >>"$d/bench_night_audit"
status=1 says="bench_night_audit: SQLite: FAILED: cannot make the database" expect "a history not built" "$run_all" --judge "$d"

d=$(outputs no_log)
rm "$d/bench_room_views"
status=1 says="bench_room_views: no row on SQLite (" expect "a benchmark's output missing" "$run_all" --judge "$d"

d=$(outputs exited)
echo "bench_night_audit: bench_night_audit exited with status 1" >"$d/faults"
status=1 says="bench_night_audit exited with status 1" expect "a benchmark that exited with 1" "$run_all" --judge "$d"

d=$(outputs slow)
sed -i 's/^\(SQLite: room journal, 1 month .*build \) *2.00 ms\(.*\)ratio 1.25, rounds 1.20-1.30/\12.42 ms\2ratio 1.51, rounds 1.45-1.60/' "$d/bench_reports"
sed -i 's/^\(extend  PostgreSQL  \) *2.00  1.60  1.25  1.20-1.30  9\/7$/\12.56  1.60  1.60  1.55-1.65  9\/7/' "$d/front_desk"
status=1 says="room journal, 1 month (SQLite): above 1.5" expect "a ratio above 1.5" "$run_all" --judge "$d"
status=1 says="extend (PostgreSQL): above 1.5" expect "a front-desk ratio above 1.5" "$run_all" --judge "$d"

d=$(outputs month)
sed -i 's/^\(PostgreSQL: deposits (1 month) .*build \) *2.00 ms, bare SQL *1.60 ms/\11000.50 ms, bare SQL 800.40 ms/' "$d/bench_reports"
sed -i 's/^\(SQLite: hand-over records (1 month) .*\), covers 1 month$/\1/' "$d/bench_reports"
sed -i 's/^\(SQLite: night audit (5 steps) .*build \) *2.00 ms, bare SQL *1.60 ms/\12100.00 ms, bare SQL 1680.00 ms/' "$d/bench_night_audit"
status=1 says="deposits (1 month) (PostgreSQL): over 1000 ms" expect "a month's row over 1 s" "$run_all" --judge "$d"
status=1 says="hand-over records (1 month) (SQLite): says 1 month, not tagged" expect "a month's row untagged" "$run_all" --judge "$d"
status=1 says="night audit (5 steps) (SQLite): over 2000 ms" expect "the night audit over 2 s" "$run_all" --judge "$d"

# Planted outputs, each of which must fail (the faults file empty or gone: the judge reads the
# outputs themselves), with the line the failure must say: <name>|<file>|<sed script or "+line">|<says>.
# A line "+<text>" is added at the file's end.
planted=(
  'a floor that differs, faults empty|bench_night_audit|+SQLite: FAILED: audit lists (one union, one join): the floor differs from the program: row 3|bench_night_audit: SQLite: FAILED: audit lists (one union, one join): the floor differs'
  'figures that differ, faults empty|bench_reports|+PostgreSQL: FAILED: rate discount, 1 month: the floor differs from the program: the lines: line 2|bench_reports: PostgreSQL: FAILED: rate discount, 1 month: the floor differs'
  'a board that read other rows, faults empty|bench_room_board|+SQLite: FAILED: room status board refresh (2,000 rooms), the least SQL (marks as sets, prepared): the floor differs from the program: row 1|bench_room_board: SQLite: FAILED: room status board refresh (2,000 rooms), the least SQL (marks as sets, prepared): the floor differs'
  'a view that read other rows, faults empty|bench_room_views|+PostgreSQL: FAILED: future grid, 30 days, the floor (one read): the floor differs from the program: row 1|bench_room_views: PostgreSQL: FAILED: future grid, 30 days, the floor (one read): the floor differs'
  'a failure said with no backend, faults empty|bench_stock_summary|+FAILED: the bare SQL: SELECT 1|bench_stock_summary: FAILED: the bare SQL: SELECT 1'
  'a failing row, then a passing copy|bench_credit|/^SQLite: month-end close /{h;s/ratio 1.25, rounds 1.20-1.30/ratio 1.60, rounds 1.55-1.65/;s/ 2.00 ms/ 2.56 ms/;p;x}|month-end close (SQLite): above 1.5, printed twice'
  'a front-desk row twice|front_desk|/^charge posting  SQLite /p|charge posting (SQLite): printed twice'
  'a ratio outside its rounds|bench_stock_summary|s/^\(PostgreSQL: stock query list (dw_kcb2) .*\)ratio 1.25/\1ratio 0.10/|stock query list (dw_kcb2) (PostgreSQL): ratio 0.10 outside its rounds'"'"' 1.20-1.30'
  'medians its rounds cannot give|bench_reports|s/^\(SQLite: rate discount, 1 month .*build \) *2.00 ms, bare SQL *1.60 ms/\111.10 ms, bare SQL 6.91 ms/|rate discount, 1 month (SQLite): op 11.10 ms / bare 6.91 ms outside its rounds'"'"' 1.20-1.30'
  'a front-desk ratio outside its rounds|front_desk|s/^\(settlement  SQLite  .*\)1.25  1.20-1.30/\10.10  1.20-1.30/|settlement (SQLite): ratio 0.10 outside its rounds'
  'a row with no span of rounds|bench_night_audit|s/^\(PostgreSQL: hand-over .*\), rounds 1.20-1.30/\1/|hand-over (PostgreSQL): no span of its rounds'"'"' ratios'
  'a front-desk case that left other rows, its row|front_desk_durable|/^extend  PostgreSQL durable /s/$/  <- the least SQL left other rows/|extend (PostgreSQL durable): the least SQL left other rows'
  'a front-desk case that said it left other rows|front_desk|/^operation  backend/i\SQLite: FAILED: room change: the least SQL left other rows than the operation: the operation stay 1\n  room change done|bench_run_all: SQLite: FAILED: room change: the least SQL left other rows than the operation: the operation stay 1'
  'a ratio that is no number|bench_reports|s/^\(SQLite: deposits (1 month) .*\)ratio 1.25,/\1ratio nan,/|deposits (1 month) (SQLite): ratio nan not a finite positive number'
  'a bare time that is no number|bench_credit|s/^\(PostgreSQL: commission list .*bare SQL \) *1.60 ms/\1nan ms/|commission list (PostgreSQL): bare ms nan not a finite positive number'
  'a front-desk op time that is no number|front_desk|s/^\(check-out (3 rooms, 50 lines)  SQLite  \) *2.00  /\1nan  /|check-out (3 rooms, 50 lines) (SQLite): op ms nan not a finite positive number'
  'a failure said in lower case|bench_reports|+SQLite: failed: rate discount, 1 month: the bare SQL failed|bench_reports: SQLite: failed: rate discount, 1 month'
  'a failure said capitalised|bench_credit|+PostgreSQL: Failed: month-end close: the close failed|bench_credit: PostgreSQL: Failed: month-end close'
  'a failure said without its colon|bench_room_views|+SQLite: FAILED future grid, 30 days|bench_room_views: SQLite: FAILED future grid, 30 days'
  'a failure said at the end of a line|bench_night_audit|+PostgreSQL: hand-over: the floor failed|bench_night_audit: PostgreSQL: hand-over: the floor failed'
  'a failure said as a failure|bench_stock_summary|+SQLite: failure: in/out summary, 仓库01, 1 month|bench_stock_summary: SQLite: failure: in/out summary'
  'a failure said as what fails|bench_credit|+PostgreSQL: commission list fails: the floor|bench_credit: PostgreSQL: commission list fails: the floor'
  'an error said in capitals|bench_reports|+ERROR: relation "jd_yjb" does not exist|bench_reports: ERROR: relation "jd_yjb" does not exist'
  'an error said in lower case|bench_room_board|+SQLite: the board read gave an error|bench_room_board: SQLite: the board read gave an error'
  'errors said capitalised|bench_night_audit|+Errors: 2 in the posting list|bench_night_audit: Errors: 2 in the posting list'
  'a narrow search over its bound|bench_guest_lookup|s/^\(SQLite measured: earlier-guest list, name "张12" .*release \) *0.40 ms, bare SQL *0.05 ms/\112.40 ms, bare SQL 1.55 ms/|earlier-guest list, name "张12" (SQLite measured): 12.40 ms over its bound of 10 ms'
  'a narrow search without its bound|bench_guest_lookup|s/^\(PostgreSQL: earlier-guest list, name "张8888" .*\), bound 10 ms$/\1/|earlier-guest list, name "张8888" (PostgreSQL): above 1.5'
  'a bound above an operator'"'"'s wait|bench_guest_lookup|s/^\(SQLite unmeasured: earlier-guest list, name "张8888" .*\), bound 10 ms$/\1, bound 150 ms/|earlier-guest list, name "张8888" (SQLite unmeasured): its bound of 150 ms above an operator'"'"'s wait of 100 ms'
  'a bound that is no number|bench_guest_lookup|s/^\(PostgreSQL: earlier-guest list, name "张12" .*\), bound 10 ms$/\1, bound nan ms/|earlier-guest list, name "张12" (PostgreSQL): bound nan not a finite positive number'
  'a bound on a row its ratio judges|bench_reports|s/^\(SQLite: rate discount, 1 month .*\)ratio 1.25, rounds 1.20-1.30, covers 1 month$/\1ratio 1.60, rounds 1.55-1.65, covers 1 month, bound 10 ms/;s/^\(SQLite: rate discount, 1 month .*build \) *2.00 ms/\12.56 ms/|rate discount, 1 month (SQLite): a bound on a row its ratio judges, above 1.5'
)
for case in "${planted[@]}"; do
  IFS='|' read -r name file edit says <<<"$case"
  for faults in empty gone; do
    d=$(outputs planted)
    if [ "${edit:0:1}" = + ]; then
      echo "${edit:1}" >>"$d/$file"
    else
      sed -i "$edit" "$d/$file"
    fi
    [ "$faults" = gone ] && rm "$d/faults"
    status=1 says="$says" expect "$name (faults $faults)" "$run_all" --judge "$d"
  done
done

# A floor slower than the program is no least SQL: a row of any benchmark at 0.85 (its medians
# and rounds giving it) fails, named, and so does one at 0.95 slower in every round; one at 0.90
# faster in a round holds. <file>|<the row's line begins>|<says>. Every benchmark's output, each
# judged apart.
with_ratio() {
  LC_ALL=C.UTF-8 awk -v row="$2" -v op="$3" -v ratio="$4" -v span="$5" '
    index($0, row) == 1 && !done {
      sub(/2[.]00 ms, bare SQL +1[.]60 ms, ratio 1[.]25, rounds 1[.]20-1[.]30/, op " ms, bare SQL 1.60 ms, ratio " ratio ", rounds " span)
      sub(/2[.]00  1[.]60  1[.]25  1[.]20-1[.]30/, op "  1.60  " ratio "  " span)
      done = 1
    }
    { print }' "$1" >"$1.new" && mv "$1.new" "$1"
}
slow_floors=(
  'front_desk|settlement  SQLite  |settlement (SQLite): below 0.9'
  'front_desk_durable|check-in (3 rooms + deposit)  PostgreSQL durable  |check-in (3 rooms + deposit) (PostgreSQL durable): below 0.9'
  'bench_room_board|PostgreSQL: room status board refresh (2,000 rooms) |room status board refresh (2,000 rooms) (PostgreSQL): below 0.9'
  'bench_room_views|SQLite: future grid, no view |future grid, no view (SQLite): below 0.9'
  'bench_guest_lookup|SQLite measured: earlier-guest list, name "张" |earlier-guest list, name "张" (SQLite measured): below 0.9'
  'bench_night_audit|SQLite: night audit: housekeeping table |night audit: housekeeping table (SQLite): below 0.9'
  'bench_credit|PostgreSQL: commission list |commission list (PostgreSQL): below 0.9'
  'bench_stock_summary|SQLite: stock query list (dw_kcb2) |stock query list (dw_kcb2) (SQLite): below 0.9'
  'bench_reports|PostgreSQL: revenue by time, 5 years by month |revenue by time, 5 years by month (PostgreSQL): below 0.9'
)
for case in "${slow_floors[@]}"; do
  IFS='|' read -r file row says <<<"$case"
  d=$(outputs slow_floor)
  with_ratio "$d/$file" "$row" 1.36 0.85 0.80-0.90
  status=1 expect "a floor slower than the program in $file" "$run_all" --judge "$d"
  d=$(outputs slow_every_round)
  with_ratio "$d/$file" "$row" 1.52 0.95 0.91-0.99
  status=1 says="${says%: below 0.9}: slower than the program in every round" \
    expect "a floor slower than the program in every round in $file" "$run_all" --judge "$d"
  d=$(outputs floor_at_limit)
  with_ratio "$d/$file" "$row" 1.44 0.90 0.85-1.02
  status=0 says="Every row holds." expect "a floor at 0.90, faster in a round, in $file" "$run_all" --judge "$d"
done

# What a selection asks: the other backend's and the other half's rows are not required.
d=$(outputs sqlite_front)
rm "$d"/bench_night_audit "$d"/bench_credit "$d"/bench_stock_summary "$d"/bench_reports "$d"/front_desk_durable
sed -i '/^PostgreSQL/d; /  PostgreSQL  /d' "$d"/*
status=0 says="Every row holds." expect "--only sqlite --front-desk asks its rows alone" "$run_all" --judge "$d" --only sqlite --front-desk
sed -i '/^SQLite measured: earlier-guest list, name "张" /d' "$d/bench_guest_lookup"
status=1 says='missing row: earlier-guest list, name "张" (SQLite measured), of bench_guest_lookup' expect "--only sqlite, a SQLite row missing" \
  "$run_all" --judge "$d" --only sqlite --front-desk
status=1 says="bench_night_audit: no row on SQLite" expect "--only sqlite asks the back office too" "$run_all" --judge "$d" --only sqlite

# A run whose PostgreSQL server cannot start (no server programs where it looks) fails, and says so.
status=1 says="no server could be started" expect "a run on a dead server" \
  env HOTEL_PG_BIN="$work/no-server" BUILD_DIR="$build_dir" "$run_all" --no-build --front-desk --only postgres --rounds 1
status=1 says="the PostgreSQL server for the front desk could not be started" expect "a run on a dead server: the front desk's" \
  env HOTEL_PG_BIN="$work/no-server" BUILD_DIR="$build_dir" "$run_all" --no-build --front-desk --only postgres --rounds 1

# The room board on a small hotel: every form of its floor reads what the board shows (its exit
# status hangs on the ratio too, which no test asserts: a failure said of it alone is let be), and
# one made to differ fails it; a floor that fails and an idle poll that refreshes fail it, and
# its output alone fails the judge, which names them.
board=("$build_dir/bench/bench_room_board" --only sqlite --rooms 100 --rounds 1)
output=$("${board[@]}" 2>&1)
if grep -q "room status board refresh (100 rooms)" <<<"$output" && ! grep "FAILED: " <<<"$output" | grep -qv ": ratio [0-9.]* above 1.5$"; then
  echo "ok: the board's floors as the board shows them"
else
  echo "FAIL: the board's floors as the board shows them"
  echo "$output" | tail -n 15 | sed 's/^/    /'
  failed=1
fi
status=1 says="FAILED: room status board refresh (100 rooms), the least SQL (rooms, prices and marked rooms read apart): the floor differs from the program" \
  expect "the board with a floor that differs" env HOTEL_BENCH_FAULT=floor "${board[@]}"
status=1 says="SQLite: FAILED: room status board refresh (100 rooms): the least SQL failed in the rounds" \
  expect "the board whose floor fails" env HOTEL_BENCH_FAULT=bare "${board[@]}"
says="bench_room_board: SQLite: FAILED: room status board refresh (100 rooms): the least SQL failed in the rounds" \
  judged "the board whose floor fails, judged by its output" bench_room_board
status=1 says="SQLite: FAILED: room status board refresh (100 rooms): the idle poll refreshed" \
  expect "the board whose idle poll refreshes" env HOTEL_BENCH_FAULT=idle "${board[@]}"
says="bench_room_board: SQLite: FAILED: room status board refresh (100 rooms): the idle poll refreshed" \
  judged "the board whose idle poll refreshes, judged by its output" bench_room_board

# The earlier-guest list on a few guests: a narrow search made to wait past its bound fails it,
# and its output alone fails the judge, which names the search and its bound.
lookup=("$build_dir/bench/bench_guest_lookup" --only sqlite --guests 2000 --rounds 3)
status=1 says='SQLite measured: FAILED: earlier-guest list, name "张12": |ms over its bound of 10 ms' \
  expect "the earlier-guest list with a narrow search past its bound" env HOTEL_BENCH_FAULT=slow-search "${lookup[@]}"
says='earlier-guest list, name "张12" (SQLite measured): |ms over its bound of 10 ms' \
  judged "the earlier-guest list with a narrow search past its bound, judged by its output" bench_guest_lookup

# The night audit on a short history of its own: its floors hold, one made to differ fails it
# (its output alone failing the judge, the posting list named), and so does a wrong name
# or check-in time in its housekeeping floor, a shown column of the table.
audit=("$build_dir/bench/bench_night_audit" --only sqlite --days 40 --rooms 20 --rounds 1)
status=0 says="night audit (5 steps)" expect "the night audit's floors as written" env HOTEL_BENCH_HISTORY="$work/history" "${audit[@]}"
status=1 says="the floor differs from the program|FAILED: post all room fees, the posting list: the floor differs from the program" \
  expect "the night audit with a floor that differs" env HOTEL_BENCH_HISTORY="$work/history" HOTEL_BENCH_FAULT=floor "${audit[@]}"
says="bench_night_audit: SQLite: FAILED: post all room fees, the posting list: the floor differs from the program" \
  judged "the night audit with a floor that differs, judged by its output" bench_night_audit
for column in krxm rzsj; do
  status=1 says="SQLite: FAILED: housekeeping table: the floor differs from the program" \
    expect "the night audit's housekeeping floor with a wrong $column" \
    env HOTEL_BENCH_HISTORY="$work/history" HOTEL_BENCH_FAULT="column:$column" "${audit[@]}"
done
status=1 says="FAILED: the backends: only 0 of the 1 backends asked ran" expect "the night audit on a dead server" \
  env HOTEL_BENCH_HISTORY="$work/history" HOTEL_PG_BIN="$work/no-server" "$build_dir/bench/bench_night_audit" --only postgres --days 40 --rooms 20 --rounds 1

# The front desk on a hotel too small for the default rounds runs as many as it holds and says
# so; its check-in floor made to write a wrong name or check-in time on a stay fails it, and its
# output alone fails the judge.
desk=("$build_dir/bench/bench_run_all" --only sqlite --rooms 200 --history 1000)
status=0 says="(as many as the 200 rooms hold)|  settlement done" expect "the front desk at the default rounds on 200 rooms" "${desk[@]}"
for column in 姓名 入住时间; do
  status=1 says="SQLite: FAILED: check-in (3 rooms + deposit): the least SQL left other rows than the operation" \
    expect "the check-in floor with a wrong $column" env HOTEL_BENCH_FAULT="column:$column" "${desk[@]}"
  says="bench_run_all: SQLite: FAILED: check-in (3 rooms + deposit): the least SQL left other rows" \
    judged "the check-in floor with a wrong $column, judged by its output" front_desk
done

exit $failed
