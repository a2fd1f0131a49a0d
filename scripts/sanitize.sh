#!/usr/bin/env bash
# Builds and runs the tests under a sanitizer, each kind in a build folder of its own:
#   scripts/sanitize.sh address [ctest args...]  AddressSanitizer with UndefinedBehaviorSanitizer
#                                                (and leak checks): every test on both databases,
#                                                in build-asan
#   scripts/sanitize.sh thread [ctest args...]   ThreadSanitizer: the tests that start threads,
#                                                in build-tsan
# The first report ends the process that made it with an error, so its test fails. Address, leak
# and thread reports are written under <build folder>/sanitizer-reports (also those of the PCs a
# test starts as processes), undefined behaviour in the test's output; all are shown at the end,
# and the run fails when there is any. The *.supp files beside this script name
# the reports that come from Qt or the system libraries, each with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts=$PWD/scripts
kind=${1:-}
shift || true
# SANITIZE_JOBS: how many compilers and tests run at once (all cores unless set).
jobs=${SANITIZE_JOBS:-$(nproc)}

# The tests that start threads: their sources (or a fixture they include) start one, or they
# drive a window whose work runs on a thread of its own (the SQL console), or the backup and
# restore that run the server's tools beside the program.
thread_tests() {
  {
    grep -rlE 'QThread::create|std::thread|QtConcurrent|QThreadPool|WorkerTransaction|\bOtherPc\b|raceWithOtherPc' \
      tests --include='tst_*.cpp'
    grep -rlE 'names::w_zysql|free_sql::' tests --include='tst_*.cpp'
    ls tests/settings/database/tst_database_backup.cpp
  } | xargs -n1 basename | sed 's/\.cpp$//' | sort -u
}

case $kind in
address)
  dir=build-asan
  # A report ends the test. Null passed to a nonnull argument is built recoverable only so that
  # ubsan.supp can name Qt's own case (a check built to abort is never suppressed); halt_on_error
  # still ends the test on any other.
  flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  flags+=" -fsanitize-recover=nonnull-attribute"
  ;;
thread)
  dir=build-tsan
  flags="-fsanitize=thread -fno-omit-frame-pointer"
  ;;
*)
  echo "usage: $0 address|thread [ctest arguments...]" >&2
  exit 2
  ;;
esac

# -O1 with line tables only: quicker to build than -O2 -g, and a report still names file and line.
# The instrumented code makes GCC guess "may be used uninitialized" where nothing is (a
# std::optional<QString> member); the plain build keeps that warning.
optimise="-O1 -g1 -DNDEBUG -Wno-maybe-uninitialized"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOTEL_WARNINGS_AS_ERRORS=ON \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$optimise" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$optimise" \
  "-DCMAKE_EXE_LINKER_FLAGS=$flags" "-DCMAKE_SHARED_LINKER_FLAGS=$flags" >/dev/null

reports=$PWD/$dir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"

if [ "$kind" = address ]; then
  cmake --build "$dir" -j "$jobs"
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1:log_path=$reports/asan"
  # UndefinedBehaviorSanitizer writes to the test's output whatever log_path says.
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$scripts/ubsan.supp"
  export LSAN_OPTIONS="suppressions=$scripts/lsan.supp:print_suppressions=0"
  selection=()
else
  tests=$(thread_tests)
  # shellcheck disable=SC2086
  cmake --build "$dir" -j "$jobs" --target $tests
  # Qt is built without the sanitizer: its image work on its own thread pool frees and copies
  # memory (intercepted calls) under locks the sanitizer cannot see. Calls made from such a
  # library are not judged; every access of the instrumented code still is.
  # The backup runs the server's tools through QProcess; the child it forks, before its exec, is
  # not the program's code and is let live.
  export TSAN_OPTIONS="halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$scripts/tsan.supp:print_suppressions=0:log_path=$reports/tsan"
  selection=(-R "^($(echo $tests | tr ' ' '|'))(\.sqlite|\.postgres)?\$")
fi

status=0
ctest --test-dir "$dir" --output-on-failure --timeout 1800 -j "$jobs" "${selection[@]}" "$@" || status=$?

# The tests' reports that went to their output, one line each with the test that made it.
if grep -qE 'runtime error:|ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null; then
  echo "*** sanitizer reports in the tests' output ($dir/Testing/Temporary/LastTest.log):"
  awk '/^[0-9]+\/[0-9]+ Test: /{test=$3} /runtime error:|ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer/{print test ": " $0}' \
    "$dir/Testing/Temporary/LastTest.log"
  status=1
fi
if compgen -G "$reports/*" >/dev/null; then
  echo "*** sanitizer reports in $reports:"
  for report in "$reports"/*; do
    echo "--- $report"
    head -n 30 "$report"
  done
  status=1
fi
exit $status
