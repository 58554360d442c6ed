// The printer as the report sees it: a text channel of lines, each ended by
// CR LF and sent at once. A print job groups the lines of one report and may
// be named; ending it may wait for the printer, a wait that the console
// provides, so that the screen stays shown and the break key works.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "console/runtime_error.h"

namespace console {

// The console's side of a wait on the printer.
class PrinterWait {
 public:
  virtual ~PrinterWait() = default;
  // Waits until one of the descriptors can be read (or is closed at its
  // other end); false when the break key came first.
  virtual bool UntilReadable(std::span<const int> fds) = 0;
};

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;

  // Opens the channel for writing; the error, if it cannot be opened.
  virtual std::optional<RuntimeError> Open() = 0;
  // Names the print job that the next line starts (a spooler shows the
  // title in its queue); a channel without jobs ignores it.
  virtual void StartJob(std::string_view title) { static_cast<void>(title); }
  // Sends one line followed by CR LF.
  virtual void WriteLine(std::string_view text) = 0;
  // Ends the current report's print job (a spooler prints it now), waiting
  // for the printer only through wait. A break key during that wait ends the
  // printer's work and throws BreakRequested.
  virtual void EndJob(PrinterWait& wait) = 0;
};

}  // namespace console
