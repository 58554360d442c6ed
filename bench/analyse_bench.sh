#!/usr/bin/env bash
# Measures `turfomex analyse` over 10,000 generated race files (14 runners,
# 3 past races each) against `cat` of the same files:
#  1. wall and CPU time (hyperfine), text and JSON output, on one core
#     (pinned, with -j 1 and with the default, which is then one thread too)
#     and on every core (the default); then in-process, on one core, against
#     the TOML library's own parse of the same files, the floor
#     (turfomex_analyse_bench);
#  2. peak memory for 1,000 and for 10,000 files (/usr/bin/time -v), to show
#     that it does not grow with the number of files;
#  3. `analyse --book` of a 40-race day (12 runners each, every runner's form
#     from the book) against a book of 500,000 imported runs, text and
#     summary (building the book takes a minute or so);
#  4. `analyse --book` of a day's racecards, one racecards JSON file of 60
#     races and 600 runners of the book's horses, against the same book
#     (the goal: 0.5 s on every core with a book of 1,000,000 runs).
# Usage: bench/analyse_bench.sh [COUNT [BOOK_RUNS]]   (defaults 10000 500000)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --bench
count="${1:-10000}"
bookRuns="${2:-500000}"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTURFOMEX_TESTS=OFF -DTURFOMEX_BENCH=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target turfomex make_results make_book \
  turfomex_analyse_bench >/dev/null
bin="$PWD/build-bench/turfomex"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 bench/make_race_files.py "$work/races" "$count"
bytes="$(cat "$work"/races/*.toml | wc -c)"
echo "$count files, $bytes bytes, $(nproc) cores"
core="$(taskset -pc $$ | awk -F': ' '{print $2}' | cut -d, -f1 | cut -d- -f1)"
pin="taskset -c $core"

report() {
  python3 - "$1" "$work" "$bin" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    command = r["command"].split(" > ")[0].replace(sys.argv[2] + "/", "").replace(sys.argv[3], "turfomex")
    print(f'{command}: wall {r["mean"]:.3f} s (+- {r["stddev"]:.3f}), '
          f'user {r["user"]:.3f} s, system {r["system"]:.3f} s')
PY
}

echo
echo "== 1. time on one core (core $core) and on every core"
hyperfine --warmup 1 --runs 5 --export-json "$work/hyperfine.json" \
  "$pin $bin analyse -j 1 $work/races/*.toml > /dev/null" \
  "$pin $bin analyse -j 1 --json $work/races/*.toml > /dev/null" \
  "$pin $bin analyse $work/races/*.toml > /dev/null" \
  "$bin analyse $work/races/*.toml > /dev/null" \
  "$bin analyse --json $work/races/*.toml > /dev/null" \
  "cat $work/races/*.toml > /dev/null"
report "$work/hyperfine.json"
# The many-thread output is the one-thread output, byte for byte.
cmp <("$bin" analyse -j 1 "$work"/races/*.toml) <("$bin" analyse "$work"/races/*.toml) &&
  echo "every core writes what one core writes"
$pin ./build-bench/bench/turfomex_analyse_bench --files "$count" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true

echo
echo "== 2. peak memory"
for n in 1000 "$count"; do
  files=("$work"/races/*.toml)
  /usr/bin/time -v "$bin" analyse "${files[@]:0:$n}" > /dev/null 2> "$work/time.txt"
  echo "$n files: $(grep "Maximum resident set size" "$work/time.txt" | awk '{print $NF}') KiB"
done

echo
echo "== 3. analyse --book: a 40-race day against a book of $bookRuns runs"
./build-bench/bench/make_results "$bookRuns" > "$work/season.csv"
mkdir "$work/day"
./build-bench/bench/make_book "$work/season.book" "$work/season.csv" "$work/day" 40
echo "book: $(du -m "$work/season.book" | cut -f1) MiB"
hyperfine --warmup 2 --runs 10 --export-json "$work/book.json" \
  "$bin analyse --book $work/season.book $work/day/*.toml > /dev/null" \
  "$bin analyse --book $work/season.book --summary $work/day/*.toml > /dev/null" \
  "$bin analyse --book $work/season.book --calibrated $work/day/*.toml > /dev/null" \
  "$pin $bin analyse -j 1 --book $work/season.book $work/day/*.toml > /dev/null"
report "$work/book.json"
"$bin" analyse --book "$work/season.book" --json "$work/day"/*.toml | python3 -c '
import json, sys
runners = [r for line in sys.stdin for r in json.loads(line)["runners"]]
fromBook = sum(r["form"] == "book" for r in runners)
print(fromBook, "of", len(runners), "runners took their form from the book")'

echo
echo "== 4. analyse --book of a day's racecards: 60 races, 600 runners, one racecards file"
python3 - "$work/day" "$work/cards.json" <<'PY'
import glob, json, sys, tomllib
cards = [tomllib.load(open(f, "rb")) for f in sorted(glob.glob(sys.argv[1] + "/*.toml"))]
races = []
for i in range(60):
    card = cards[i % len(cards)]
    hour, minute = divmod(13 * 60 + 15 + 35 * (i % 8), 60)
    races.append({"course": "Course %d" % (i // 8), "date": str(card["race"]["date"]),
                  "off_time": "%d:%02d" % (hour - 12 if hour > 12 else hour, minute),
                  "race_name": "Race %d" % i, "distance_f": 8.0, "type": "Flat",
                  "region": "GB", "going": "Good", "race_id": 100000 + i, "runners": [
                      {"name": runner["name"], "age": runner["age"], "lbs": 126,
                       "draw": runner["draw"], "number": n + 1, "jockey": "J Rider"}
                      for n, runner in enumerate(card["runners"][:10])]})
json.dump(races, open(sys.argv[2], "w"))
PY
hyperfine --warmup 2 --runs 10 --export-json "$work/cards.json.time" \
  "$bin analyse --book $work/season.book $work/cards.json > /dev/null 2>&1" \
  "$bin analyse --book $work/season.book --summary $work/cards.json > /dev/null 2>&1"
report "$work/cards.json.time"
