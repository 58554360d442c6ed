#!/usr/bin/env bash
# Checks the format, then builds and runs every test: once as the program
# ships (warnings are errors), once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. Last it builds the benchmarks and the fuzzers,
# without running them, so that neither can rot.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

# The code follows .clang-format. In a git checkout the tracked files are
# checked; in an unpacked copy, every source file of the tree.
command -v clang-format >/dev/null 2>&1 || {
  echo "clang-format is missing: the format check cannot run" >&2
  exit 1
}
if [ -e .git ] && command -v git >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
else
  find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURFOMEX_WERROR=ON -DTURFOMEX_TESTS=ON \
  >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTURFOMEX_WERROR=ON -DTURFOMEX_TESTS=ON \
  -DTURFOMEX_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The same build folders and settings as scripts/bench.sh and scripts/fuzz.sh.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTURFOMEX_WERROR=ON -DTURFOMEX_TESTS=OFF \
  -DTURFOMEX_BENCH=ON >/dev/null
cmake --build build-bench -j"$jobs"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTURFOMEX_WERROR=ON -DTURFOMEX_TESTS=OFF -DTURFOMEX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
