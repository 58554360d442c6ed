#!/usr/bin/env bash
# Builds build/turfomex and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target turfomex >/dev/null
exec ./build/turfomex "$@"
