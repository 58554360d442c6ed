/*
 * Keeps printed lines in memory, ended by CR LF, and fails on request at opening or at a chosen
 * line.
 */
#include "support/recording_printer.h"

namespace testing_support {

std::optional<console::RuntimeError> RecordingPrinter::Open() {
  return openError_;
}

void RecordingPrinter::WriteLine(std::string_view text) {
  // A negative limit means no failure. With a limit of 2 the third line throws before being kept.
  if (failAfter_ >= 0 && lines_ >= failAfter_) {
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
  ++lines_;
  bytes_.append(text);
  bytes_.append("\r\n");
}

void RecordingPrinter::EndJob(console::PrinterWait&) {
  ++jobsEnded_;
}

}  // namespace testing_support
