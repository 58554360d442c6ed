#!/usr/bin/env bash
# Installs, quietly and only when missing, the Debian packages that a script
# needs:
#   scripts/deps.sh --run     building the program: a C++20 compiler, CMake,
#                             patch, the header-only libraries for race files
#                             (toml++), the command line (CLI11) and JSON
#                             output (nlohmann-json), SQLite for the form
#                             book, ncurses' terminfo library, Eigen
#                             with LBFGS++ for fitting the chance model,
#                             and libcsv and zlib for results files (CSV,
#                             gzipped or not)
#   scripts/deps.sh           also testing (scripts/test.sh): GoogleTest, tmux
#                             and GNU screen for the terminal tests,
#                             clang-format for the
#                             format check, rsvg-convert (librsvg2-bin) and
#                             libpng to render and read back the record's
#                             chart, and what the build of the
#                             benchmarks (Google Benchmark) and of the fuzzers
#                             (clang with libFuzzer) needs
#   scripts/deps.sh --bench   also running the benchmarks: hyperfine
set -euo pipefail

mode="${1:-}"
missing=()
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }

need_command cmake cmake
need_command g++ g++
need_command make make
# The build applies a fix to its copy of the toml++ headers with patch.
need_command patch patch
need_file /usr/include/toml++/toml.h libtomlplusplus-dev
need_file /usr/include/CLI/CLI.hpp libcli11-dev
need_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
need_file /usr/include/sqlite3.h libsqlite3-dev
need_file /usr/include/term.h libncurses-dev
need_file /usr/include/eigen3/Eigen/Core libeigen3-dev
need_file /usr/include/LBFGS.h liblbfgspp-dev
need_file /usr/include/csv.h libcsv-dev
need_file /usr/include/zlib.h zlib1g-dev

if [ "$mode" != "--run" ]; then
  need_file /usr/include/gtest/gtest.h libgtest-dev
  need_file /usr/include/gmock/gmock.h libgmock-dev
  need_command tmux tmux
  need_command screen screen
  need_command script bsdutils
  need_command clang-format clang-format
  need_command rsvg-convert librsvg2-bin
  need_file /usr/include/png.h libpng-dev
  need_file /usr/include/benchmark/benchmark.h libbenchmark-dev
  need_command clang++ clang
  # libFuzzer's runtime comes with clang's runtime libraries.
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a" >/dev/null ||
    missing+=(libclang-rt-dev)
fi
if [ "$mode" = "--bench" ]; then
  need_command hyperfine hyperfine
fi

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
