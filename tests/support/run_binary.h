// Runs the real turfomex binary with a given standard input and environment,
// for end-to-end tests in transcript mode. (The files such a test reads and
// writes come with support/files.h.)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/files.h"

namespace testing_support {

struct BinaryRun {
  int status = -1;     // exit status, or 128 + signal
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs build/turfomex with input on its standard input (a pipe) and the
// variables of env added to (or, with an empty value, set empty in) its
// environment.
BinaryRun RunBinary(const std::string& input,
                    const std::vector<std::pair<std::string, std::string>>& env = {},
                    const std::vector<std::string>& arguments = {});

}  // namespace testing_support
