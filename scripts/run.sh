#!/usr/bin/env bash
# Builds the program and starts it in the data folder run/ (its program folder): the embedded
# database and the per-PC settings live there, so the first start there is the program's first run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tavrinel
mkdir -p run
cd run
HOTEL_SETTINGS_DIR="$PWD/settings" exec ../build/src/app/tavrinel "$@"
