#!/usr/bin/env bash
# Installs, quietly and only when missing, what building and testing need:
# a C++20 compiler, CMake, GoogleTest, tmux (for the end-to-end tests), and
# the header-only libraries for race files (toml++), the command line (CLI11)
# and JSON output (nlohmann-json), and SQLite for the form book.
set -euo pipefail

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v make >/dev/null 2>&1 || missing+=(make)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
command -v tmux >/dev/null 2>&1 || missing+=(tmux)
[ -f /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
[ -f /usr/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
[ -f /usr/include/sqlite3.h ] || missing+=(libsqlite3-dev)
[ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
[ "${1:-}" = "--bench" ] && { command -v hyperfine >/dev/null 2>&1 || missing+=(hyperfine); }
[ "${1:-}" = "--bench" ] && { [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev); }

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
