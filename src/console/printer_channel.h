// The printer as the report sees it: a text channel of lines, each ended by
// CR LF and sent at once. A print job groups the lines of one report.
#pragma once

#include <optional>
#include <string_view>

#include "console/runtime_error.h"

namespace console {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;

  // Opens the channel for writing; the error, if it cannot be opened.
  virtual std::optional<RuntimeError> Open() = 0;
  // Sends one line followed by CR LF.
  virtual void WriteLine(std::string_view text) = 0;
  // Ends the current report's print job (a spooler prints it now).
  virtual void EndJob() = 0;
};

}  // namespace console
