#!/usr/bin/env bash
# Builds everything and runs all tests headless (SQLite, and PostgreSQL on a throwaway server).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOTEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build
# A test that hangs fails after 15 minutes and is named, instead of holding up the whole run.
ctest --test-dir build --output-on-failure --timeout 900 -j "$(nproc)"
