// The terminal backend, for a keyboard and screen that are both a terminal:
// the keyboard in raw mode, read key by key through the key decoder; the
// screen model painted by the ANSI painter in the terminal's top-left corner,
// erasing as the terminal type's terminfo entry says the terminal erases.
// Signals are acted on here: a resize or a resume redraws the whole screen,
// Ctrl-Z stops the program with the terminal put back and redraws it once
// continued, and the break key (a Ctrl-C byte, or SIGINT) is reported as
// kBreak or through BreakPending.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/device.h"
#include "platform/ansi_painter.h"
#include "platform/key_decoder.h"
#include "platform/pauses.h"

namespace platform {

class TerminalDevice : public console::Device {
 public:
  TerminalDevice(int inputFd, int outputFd, Pauses pauses = Pauses::kWaited);
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Sets the restore hook, then enters raw mode. False, with nothing
  // changed, when the keyboard turns out not to be a terminal. The first
  // Present clears the screen.
  bool Start();
  // Puts the terminal back as the program found it, with the last screen
  // still shown and the cursor below it. Harmless when already done.
  void Stop();

  bool ReadsWholeLines() const override { return false; }
  console::Key ReadKey() override;
  std::optional<std::string> ReadLine() override { return std::nullopt; }
  // The screen must outlive the waits that follow: a redraw repaints it.
  void Present(const screen::Screen& screen) override;
  // The screen itself is the record; there is no transcript.
  void Text(std::string_view) override {}
  void LineEnd() override {}
  // Returns early when the break key is pressed or signalled; passed, it
  // still acts on the signals that came, as a pause of no length.
  void Sleep(int milliseconds) override;
  // Keys typed meanwhile are kept for the next read.
  bool WaitReadable(std::span<const int> fds) override;
  bool BreakPending() override;
  // As the default, with a carriage return for a terminal still in raw mode.
  void LastResort(std::string_view line) override;

 private:
  using Time = KeyDecoder::Time;

  static Time Now();
  TerminalSize QuerySize() const;
  // Acts on a resume (raw mode again) and a resize: both redraw everything.
  void HandleSignals();
  // Paints the last presented screen and sends it in one write.
  void Paint();
  // Waits until keyboard bytes, a signal, the deadline or something to read
  // on one of the other descriptors arrive, and feeds the keyboard bytes
  // read to the decoder; true when one of the others can be read.
  bool Wait(std::optional<Time> deadline, std::span<const int> others = {});
  // Moves decoded keys to keys_; a break or Ctrl-Z is acted on at once.
  void TakeDecodedKeys();
  // Ctrl-Z: the terminal put back, the process stopped, then raw mode again.
  void Suspend();

  int inputFd_;
  int outputFd_;
  Pauses pauses_;
  bool started_ = false;
  KeyDecoder decoder_;
  AnsiPainter painter_;
  std::deque<console::Key> keys_;  // decoded, not yet taken
  const screen::Screen* screen_ = nullptr;
  TerminalSize size_;
  bool inputEnded_ = false;
  bool breakSeen_ = false;
};

}  // namespace platform
