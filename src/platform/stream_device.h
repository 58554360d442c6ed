// The transcript backend, for a keyboard or screen that is not a terminal:
// the keyboard gives one whole line per read ("\r\n" is a line end too) and a
// key wait takes a line; the screen gets every text written and each line end
// as "\n", with no escape sequences (clears, windows, colours and cursor moves
// write nothing).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "console/device.h"
#include "platform/pauses.h"

namespace platform {

class StreamDevice : public console::Device {
 public:
  // echoLines: typed lines are written back (false when the keyboard is a
  // terminal that already showed them).
  StreamDevice(int inputFd, int outputFd, bool echoLines, Pauses pauses = Pauses::kWaited);

  bool ReadsWholeLines() const override { return true; }
  console::Key ReadKey() override { return console::Key::Of(console::Key::Kind::kEndOfInput); }
  std::optional<std::string> ReadLine() override;
  bool EchoesLines() const override { return echoLines_; }
  void Present(const screen::Screen& screen) override;
  void Text(std::string_view utf8) override { pending_.append(utf8); }
  void LineEnd() override { pending_.push_back('\n'); }
  // Ends early at a SIGINT; at once when the pauses are passed.
  void Sleep(int milliseconds) override;
  // Ends early at a SIGINT.
  bool WaitReadable(std::span<const int> fds) override;
  bool BreakPending() override;

 private:
  void Flush();
  // Reads more input into buffer_; false at the end of input.
  bool Fill();

  int inputFd_;
  int outputFd_;
  bool echoLines_;
  Pauses pauses_;
  std::string pending_;  // written, not yet sent
  std::string buffer_;   // read, not yet taken
  bool inputEnded_ = false;
};

}  // namespace platform
