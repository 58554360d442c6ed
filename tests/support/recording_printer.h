// RecordingPrinter: a printer channel that keeps what was printed, for tests,
// and can be told to fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/printer_channel.h"

namespace testing_support {

class RecordingPrinter : public console::PrinterChannel {
 public:
  std::optional<console::RuntimeError> Open() override;
  void WriteLine(std::string_view text) override;
  void EndJob() override;

  // Bytes sent so far, line ends included.
  const std::string& bytes() const { return bytes_; }
  int jobsEnded() const { return jobsEnded_; }
  // The open fails with this error.
  void FailOpen(console::RuntimeError error) { openError_ = std::move(error); }
  // WriteLine fails once this many lines have been written.
  void FailAfterLines(int lines) { failAfter_ = lines; }

 private:
  std::string bytes_;
  int lines_ = 0;
  int failAfter_ = -1;
  int jobsEnded_ = 0;
  std::optional<console::RuntimeError> openError_;
};

}  // namespace testing_support
