// The printer as the report sees it: a text channel of lines, each ended by
// CR LF and sent at once. A print job groups the lines of one report.
#pragma once

#include <optional>
#include <string>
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

// Records what was printed, for tests; can be told to fail.
class RecordingPrinter : public PrinterChannel {
 public:
  std::optional<RuntimeError> Open() override;
  void WriteLine(std::string_view text) override;
  void EndJob() override;

  // Bytes sent so far, line ends included.
  const std::string& bytes() const { return bytes_; }
  int jobsEnded() const { return jobsEnded_; }
  // The open fails with this error.
  void FailOpen(RuntimeError error) { openError_ = std::move(error); }
  // WriteLine fails once this many lines have been written.
  void FailAfterLines(int lines) { failAfter_ = lines; }

 private:
  std::string bytes_;
  int lines_ = 0;
  int failAfter_ = -1;
  int jobsEnded_ = 0;
  std::optional<RuntimeError> openError_;
};

}  // namespace console
