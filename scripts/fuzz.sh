#!/usr/bin/env bash
# Builds a fuzzer with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) and runs it on a working copy of its saved corpus.
# Usage: scripts/fuzz.sh [session|racefile|results|painter] [RUNS] [extra libFuzzer flags...]
#   session   whole program sessions from keyboard bytes (the default)
#   racefile  the race-file loader, writer and analysis from file bytes
#   results   the results-file reader, the import into a form book and the
#             recall of each horse's form, from file bytes
#   painter   the ANSI painter against a model terminal, from changes to the
#             screen model and the terminal
#   RUNS      executions, default 1000000
set -euo pipefail
cd "$(dirname "$0")/.."
target=session
case "${1:-}" in
  session | racefile | results | painter)
    target="$1"
    shift
    ;;
esac
runs="${1:-1000000}"
shift || true
case "$target" in
  session)
    fuzzer=turfomex_session_fuzzer
    saved=tests/fuzz/corpus
    work=build-fuzz/corpus
    flags=(-max_len=8192)
    ;;
  racefile)
    fuzzer=turfomex_racefile_fuzzer
    saved=tests/fuzz/racefile_corpus
    work=build-fuzz/racefile-corpus
    flags=(-max_len=16384 -dict=fuzz/racefile.dict)
    ;;
  results)
    fuzzer=turfomex_results_fuzzer
    saved=tests/fuzz/results_corpus
    work=build-fuzz/results-corpus
    flags=(-max_len=16384 -dict=fuzz/results.dict)
    ;;
  painter)
    fuzzer=turfomex_painter_fuzzer
    saved=tests/fuzz/painter_corpus
    work=build-fuzz/painter-corpus
    flags=(-max_len=256)
    ;;
esac
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTURFOMEX_FUZZ=ON -DTURFOMEX_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "$fuzzer" >/dev/null
mkdir -p "$work" build-fuzz/crashes
cp -n "$saved"/* "$work"/ 2>/dev/null || true
./build-fuzz/fuzz/"$fuzzer" -runs="$runs" "${flags[@]}" \
  -artifact_prefix=build-fuzz/crashes/ "$@" "$work"
