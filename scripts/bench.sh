#!/usr/bin/env bash
# Measures, side by side in one run so the ratios hold on a noisy machine:
#  1. CPU time of a whole 14-runner race (three past races each) on the
#     in-process console, and the bytes the terminal painter writes for it per
#     character shown (Google Benchmark);
#  2. the real binary in transcript mode running that race against /bin/true
#     started the same way (hyperfine; the program's pauses are sleeps);
#  3. CPU used while the program waits 10 s at a prompt in a real terminal;
#  4. peak memory of the real binary (/usr/bin/time -v);
#  5. the form book at 100,000 races: a horse's form looked up, a race kept
#     with its synchronous commit, the book opened for writing (Google
#     Benchmark; building the book takes a minute or two);
#  6. `turfomex analyse` of 10,000 race files against `cat` of them, and its
#     peak memory (bench/analyse_bench.sh);
#  7. `turfomex import` of a generated season of 100,000 rows into a new book
#     (hyperfine), and its peak memory at 100,000 and 1,000,000 rows
#     (/usr/bin/time -v), which stays flat as the file grows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
jobs="$(nproc)"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTURFOMEX_WERROR=ON -DTURFOMEX_TESTS=OFF \
  -DTURFOMEX_BENCH=ON >/dev/null
cmake --build build-bench -j"$jobs" --target turfomex turfomex_bench race_answers \
  turfomex_book_bench make_results >/dev/null
bin="$PWD/build-bench/turfomex"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "== 1. in-process sessions and terminal bytes"
./build-bench/bench/turfomex_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo
echo "== 2. the binary in transcript mode against /bin/true"
./build-bench/bench/race_answers > "$work/race.txt"
export TURFOMEX_PRINTER=/dev/null
hyperfine --warmup 1 --runs 5 --export-json "$work/hyperfine.json" \
  "$bin < $work/race.txt > /dev/null" "/bin/true < $work/race.txt > /dev/null"
python3 - "$work/hyperfine.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print(f'{r["command"]}: wall {r["mean"]:.3f} s, user {r["user"]*1000:.1f} ms, system {r["system"]*1000:.1f} ms')
PY

echo
echo "== 3. CPU while waiting 10 s at a prompt (real terminal, tmux)"
sock="turfomex-bench-$$"
tmux -L "$sock" new-session -d -x 80 -y 25 "TURFOMEX_PRINTER=/dev/null $bin"
sleep 1
pid="$(pgrep -n -f "^$bin\$")"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before="$(ticks "$pid")"
sleep 10
after="$(ticks "$pid")"
echo "CPU ticks used in 10 s at the colour question: $((after - before)) (1 tick = 1/$(getconf CLK_TCK) s)"
tmux -L "$sock" kill-server

echo
echo "== 4. peak memory of the whole race in transcript mode"
/usr/bin/time -v "$bin" < "$work/race.txt" > /dev/null 2> "$work/time.txt" || true
grep -E "Maximum resident set size|User time|System time" "$work/time.txt"

echo
echo "== 5. the form book at 100,000 races"
./build-bench/bench/turfomex_book_bench

echo
echo "== 6. analyse of 10,000 race files against cat of the same files"
bench/analyse_bench.sh

echo
echo "== 7. import of results files: 100,000 rows, and memory at 100,000 and 1,000,000 rows"
./build-bench/bench/make_results 100000 > "$work/season-100k.csv"
./build-bench/bench/make_results 1000000 > "$work/season-1m.csv"
hyperfine --warmup 1 --runs 5 --prepare "rm -f $work/import.book $work/import.book-wal $work/import.book-shm" \
  "$bin import --book $work/import.book $work/season-100k.csv"
for rows in 100k 1m; do
  rm -f "$work/import.book" "$work/import.book-wal" "$work/import.book-shm"
  /usr/bin/time -v "$bin" import --book "$work/import.book" "$work/season-$rows.csv" \
    > "$work/import.txt" 2> "$work/time.txt"
  echo "$rows rows: $(cat "$work/import.txt")"
  grep -E "Maximum resident set size|Elapsed" "$work/time.txt"
done

echo
echo "== 7. record of a season: 10,000 races, about 100,000 runs in the book"
cmake --build build-bench -j"$jobs" --target turfomex_history_bench >/dev/null
./build-bench/bench/turfomex_history_bench --book "$work/season.book"
hyperfine --warmup 1 --runs 5 \
  "taskset -c 0 $bin record --book $work/season.book > /dev/null" \
  "$bin record --book $work/season.book > /dev/null"
