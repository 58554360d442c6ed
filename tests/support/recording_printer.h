// RecordingPrinter: a printer channel that keeps what was printed, for tests,
// and can be told to fail.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer_channel.h"

namespace testing_support {

class RecordingPrinter : public console::PrinterChannel {
 public:
  std::optional<console::RuntimeError> Open() override;
  void StartJob(std::string_view title) override { titles_.emplace_back(title); }
  void WriteLine(std::string_view text) override;
  void EndJob(console::PrinterWait& wait) override;

  // Bytes sent so far, line ends included.
  const std::string& bytes() const { return bytes_; }
  int jobsEnded() const { return jobsEnded_; }
  // The title each job was given, in order.
  const std::vector<std::string>& titles() const { return titles_; }
  // The open fails with this error.
  void FailOpen(console::RuntimeError error) { openError_ = std::move(error); }
  // WriteLine fails once this many lines have been written.
  void FailAfterLines(int lines) { failAfter_ = lines; }

 private:
  std::string bytes_;
  int lines_ = 0;
  int failAfter_ = -1;
  int jobsEnded_ = 0;
  std::vector<std::string> titles_;
  std::optional<console::RuntimeError> openError_;
};

}  // namespace testing_support
