#!/usr/bin/env bash
# Builds build/turfomex and starts it with the arguments given; the tests are
# not built, so running the program needs no GoogleTest. The first build
# takes 30 to 45 seconds and says so; a build that fails shows its output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --run
if [[ ! -x build/turfomex ]]; then
  echo "Building build/turfomex for the first time (30 to 45 seconds) ..." >&2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURFOMEX_TESTS=OFF &&
  cmake --build build -j"$(nproc)" --target turfomex; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "scripts/run.sh: the build failed" >&2
  exit 1
fi
rm -f "$log"
trap - EXIT
exec ./build/turfomex "$@"
