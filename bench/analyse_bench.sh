#!/usr/bin/env bash
# Measures `turfomex analyse` over 10,000 generated race files (14 runners,
# 3 past races each), pinned to one core, against `cat` of the same files:
#  1. wall and CPU time (hyperfine), text and JSON output;
#  2. peak memory for 1,000 and for 10,000 files (/usr/bin/time -v), to show
#     that it does not grow with the number of files.
# Usage: bench/analyse_bench.sh [COUNT]   (COUNT default 10000)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
count="${1:-10000}"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTURFOMEX_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target turfomex >/dev/null
bin="$PWD/build-bench/turfomex"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 bench/make_race_files.py "$work/races" "$count"
bytes="$(cat "$work"/races/*.toml | wc -c)"
echo "$count files, $bytes bytes"
core="$(taskset -pc $$ | awk -F': ' '{print $2}' | cut -d, -f1 | cut -d- -f1)"
pin="taskset -c $core"

echo
echo "== 1. time on one core (core $core)"
hyperfine --warmup 1 --runs 5 --export-json "$work/hyperfine.json" \
  "$pin $bin analyse $work/races/*.toml > /dev/null" \
  "$pin $bin analyse --json $work/races/*.toml > /dev/null" \
  "$pin cat $work/races/*.toml > /dev/null"
python3 - "$work/hyperfine.json" "$work/races" "$bin" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    command = r["command"].split(" > ")[0].replace(sys.argv[2] + "/", "").replace(sys.argv[3], "turfomex")
    print(f'{command}: wall {r["mean"]:.3f} s (+- {r["stddev"]:.3f}), '
          f'user {r["user"]:.3f} s, system {r["system"]:.3f} s')
PY
echo
echo "== 2. peak memory"
for n in 1000 "$count"; do
  files=("$work"/races/*.toml)
  /usr/bin/time -v "$bin" analyse "${files[@]:0:$n}" > /dev/null 2> "$work/time.txt"
  echo "$n files: $(grep "Maximum resident set size" "$work/time.txt" | awk '{print $NF}') KiB"
done
