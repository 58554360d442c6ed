#!/usr/bin/env bash
# Builds build/turfomex and starts it; the tests are not built, so running
# the program needs no GoogleTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURFOMEX_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target turfomex >/dev/null
exec ./build/turfomex "$@"
