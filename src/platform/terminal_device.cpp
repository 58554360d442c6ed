#include "platform/terminal_device.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "console/runtime_error.h"
#include "console/write_all.h"
#include "platform/signals.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_modes.h"

namespace platform {

namespace {

bool IsSuspendKey(const console::Key& key) {
  return key.kind == console::Key::Kind::kOther && key.character == KeyDecoder::kSuspend;
}

}  // namespace

TerminalDevice::TerminalDevice(int inputFd, int outputFd, Pauses pauses)
    : inputFd_(inputFd), outputFd_(outputFd), pauses_(pauses) {}

TerminalDevice::~TerminalDevice() {
  Stop();
}

TerminalDevice::Time TerminalDevice::Now() {
  return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now().time_since_epoch());
}

bool TerminalDevice::Start() {
  // The hook first: a signal that comes while raw mode is entered finds it.
  SetRestoreHook(&LeaveRawMode);
  if (!EnterRawMode(inputFd_, outputFd_)) {
    SetRestoreHook(nullptr);
    return false;
  }
  started_ = true;
  size_ = QuerySize();
  painter_.SetBackgroundColourErase(ErasesInBackgroundColour(std::getenv("TERM")));
  return true;
}

void TerminalDevice::Stop() {
  if (!started_) {
    return;
  }
  started_ = false;
  LeaveRawMode();
  SetRestoreHook(nullptr);
}

TerminalSize TerminalDevice::QuerySize() const {
  winsize size{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    // A terminal that cannot tell its size (a serial line says 0 by 0) is
    // taken to be the console's own size.
    return TerminalSize{screen::kScreenColumns, screen::kScreenRows};
  }
  return TerminalSize{size.ws_col, size.ws_row};
}

void TerminalDevice::Paint() {
  if (screen_ == nullptr) {
    return;
  }
  const TerminalSize size = QuerySize();
  if (size != size_) {
    painter_.Invalidate();
    size_ = size;
  }
  const std::string_view bytes = painter_.Paint(*screen_, size_);
  SetExitRow(std::min({screen_->CursorScreenRow(), size_.rows, screen::kScreenRows}));
  if (!console::WriteAll(outputFd_, bytes)) {
    painter_.Invalidate();  // what the terminal shows is unknown now
    throw console::RuntimeError(console::kWriteFault, "Console.Write");
  }
}

void TerminalDevice::HandleSignals() {
  bool redraw = false;
  if (TakeResumeSignal()) {
    // The shell had the terminal while the program was stopped.
    EnterRawMode(inputFd_, outputFd_);
    redraw = true;
  }
  if (TakeResizeSignal()) {
    redraw = true;
  }
  if (redraw) {
    painter_.Invalidate();
    Paint();
  }
}

void TerminalDevice::Present(const screen::Screen& screen) {
  screen_ = &screen;
  HandleSignals();
  Paint();
}

void TerminalDevice::Suspend() {
  if (!CanSuspend()) {
    return;
  }
  LeaveRawMode();
  SuspendProcess();
  HandleSignals();
}

bool TerminalDevice::Wait(std::optional<Time> deadline, std::span<const int> others) {
  std::vector<pollfd> fds;
  // Once the keyboard has ended it stays readable; then only signals count.
  const bool watchKeyboard = !inputEnded_;
  if (watchKeyboard) {
    fds.push_back(pollfd{inputFd_, POLLIN, 0});
  }
  const std::size_t wake = fds.size();
  if (SignalWakeFd() >= 0) {
    fds.push_back(pollfd{SignalWakeFd(), POLLIN, 0});
  }
  const std::size_t firstOther = fds.size();
  for (const int fd : others) {
    fds.push_back(pollfd{fd, POLLIN, 0});
  }
  int timeout = -1;
  if (deadline) {
    timeout = static_cast<int>(std::clamp<Time::rep>((*deadline - Now()).count(), 0, 1 << 30));
  }
  if (::poll(fds.data(), fds.size(), timeout) <= 0) {
    return false;  // the deadline, or a signal (EINTR): the caller looks again
  }
  if (wake < firstOther && fds[wake].revents != 0) {
    DrainSignalWake();
  }
  const bool otherReady = std::any_of(fds.begin() + static_cast<std::ptrdiff_t>(firstOther),
                                      fds.end(), [](const pollfd& fd) { return fd.revents != 0; });
  if (!watchKeyboard || fds[0].revents == 0) {
    return otherReady;
  }
  char bytes[256];
  const ssize_t got = ::read(inputFd_, bytes, sizeof bytes);
  if (got > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(got)), Now());
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    inputEnded_ = true;  // end of file, or EIO: the terminal hung up
  }
  return otherReady;
}

void TerminalDevice::TakeDecodedKeys() {
  while (std::optional<console::Key> key = decoder_.Next(Now())) {
    if (key->kind == console::Key::Kind::kBreak) {
      breakSeen_ = true;
    } else if (IsSuspendKey(*key)) {
      Suspend();
    } else {
      keys_.push_back(*key);
    }
  }
}

void TerminalDevice::LastResort(std::string_view line) {
  std::string text(line);
  if (::isatty(STDERR_FILENO)) {
    text += '\r';  // raw mode: the line feed that follows does not return the carriage
  }
  console::Device::LastResort(text);
}

bool TerminalDevice::BreakPending() {
  return breakSeen_ || BreakSignalled();
}

console::Key TerminalDevice::ReadKey() {
  for (;;) {
    HandleSignals();
    TakeDecodedKeys();
    if (BreakPending()) {
      return console::Key::Of(console::Key::Kind::kBreak);
    }
    if (!keys_.empty()) {
      const console::Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (inputEnded_) {
      return console::Key::Of(console::Key::Kind::kEndOfInput);
    }
    Wait(decoder_.Deadline());
  }
}

void TerminalDevice::Sleep(int milliseconds) {
  // A poll on the keyboard rather than a plain sleep: with signal keys off,
  // Ctrl-C is a byte, and a pause must end when it is typed.
  const int length = pauses_ == Pauses::kPassed ? 0 : std::max(milliseconds, 0);
  const Time deadline = Now() + Time(length);
  for (;;) {
    HandleSignals();
    TakeDecodedKeys();
    if (BreakPending() || Now() >= deadline) {
      return;
    }
    Wait(deadline);
  }
}

bool TerminalDevice::WaitReadable(std::span<const int> fds) {
  for (;;) {
    HandleSignals();
    TakeDecodedKeys();
    if (BreakPending()) {
      return false;
    }
    if (Wait(decoder_.Deadline(), fds)) {
      return true;
    }
  }
}

}  // namespace platform
