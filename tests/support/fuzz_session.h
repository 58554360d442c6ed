// One whole session of the program driven by arbitrary keyboard bytes: the
// bytes are decoded as a terminal keyboard's would be and typed into the
// scripted console; the session ends at the end of input like the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "requests/dialogue_request.h"

namespace testing_support {

// Runs the session and returns its exit status.
int RunFuzzedSession(const uint8_t* data, std::size_t size);

struct FuzzedRun {
  int status = -1;
  std::string transcript;  // everything the session wrote on the console
};

// The same session with the given command-line options.
FuzzedRun RunFuzzedSession(const uint8_t* data, std::size_t size,
                           const requests::DialogueRequest& options);

}  // namespace testing_support
