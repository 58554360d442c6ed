// Runs the real turfomex binary with a given standard input and environment,
// for end-to-end tests in transcript mode. (The files such a test reads and
// writes come with support/files.h.)
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/files.h"

namespace testing_support {

struct BinaryRun {
  int status = -1;     // exit status, or 128 + signal
  std::string output;  // standard output
  std::string errors;  // standard error
  // When each piece of the standard output arrived, from the start of the
  // run: how much of output had arrived by then.
  struct Arrival {
    std::chrono::milliseconds at;
    std::size_t size;
  };
  std::vector<Arrival> arrivals;
  std::chrono::milliseconds outputEnded{0};  // when the standard output closed
};

// When output first held text, from the start of the run; outputEnded when
// it never did.
std::chrono::milliseconds ArrivalOf(const BinaryRun& run, std::string_view text);

// Runs build/turfomex with input on its standard input (a pipe) and the
// variables of env added to (or, with an empty value, set empty in) its
// environment. The program's pauses are passed at once
// (TURFOMEX_TEST_SKIP_PAUSES=1) unless env gives that variable a value.
BinaryRun RunBinary(const std::string& input,
                    const std::vector<std::pair<std::string, std::string>>& env = {},
                    const std::vector<std::string>& arguments = {});

// As RunBinary, with the pauses waited out as a user has them:
// TURFOMEX_TEST_SKIP_PAUSES is not in the environment unless env sets it.
BinaryRun RunBinaryWithPauses(const std::string& input,
                              const std::vector<std::pair<std::string, std::string>>& env = {},
                              const std::vector<std::string>& arguments = {});

}  // namespace testing_support
