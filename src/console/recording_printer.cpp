/*
 * Keeps printed lines in memory; with failAfter_ at 2, WriteLine throws once lines_ is 2, and a
 * negative failAfter_ disables that.
 */
#include "console/printer_channel.h"

namespace console {

std::optional<RuntimeError> RecordingPrinter::Open() {
  return openError_;
}

void RecordingPrinter::WriteLine(std::string_view text) {
  if (failAfter_ >= 0 && lines_ >= failAfter_) {
    throw RuntimeError(kWriteFault, "Printer.WriteLine");
  }
  ++lines_;
  bytes_.append(text);
  bytes_.append("\r\n");
}

void RecordingPrinter::EndJob() {
  ++jobsEnded_;
}

}  // namespace console
