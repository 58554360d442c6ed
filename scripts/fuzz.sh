#!/usr/bin/env bash
# Builds the session fuzzer with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) and runs it on a working copy of the saved corpus.
# Usage: scripts/fuzz.sh [RUNS] [extra libFuzzer flags...]   (RUNS default 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
shift || true
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTURFOMEX_FUZZ=ON -DTURFOMEX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target turfomex_session_fuzzer >/dev/null
mkdir -p build-fuzz/corpus build-fuzz/crashes
cp -n tests/fuzz/corpus/* build-fuzz/corpus/ 2>/dev/null || true
./build-fuzz/fuzz/turfomex_session_fuzzer -runs="$runs" -max_len=8192 \
  -artifact_prefix=build-fuzz/crashes/ "$@" build-fuzz/corpus
