/*
 * Carries text between two file descriptors and two strings: output gathers in pending_ until
 * Present sends it, and input gathers in buffer_ until ReadLine cuts a line from it. When a signal
 * interrupts a blocking call, the break flag decides whether to go on: reading then throws, while
 * sleeping and waiting return early and leave the report to later code.
 */
#include "platform/stream_device.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "console/runtime_error.h"
#include "console/write_all.h"
#include "platform/signals.h"

namespace platform {

namespace {

// A line longer than this is cut here; the line editor keeps at most 255
// characters of four bytes anyway.
constexpr std::size_t kKeptLineBytes = 4096;

}  // namespace

StreamDevice::StreamDevice(int inputFd, int outputFd, bool echoLines, Pauses pauses)
    : inputFd_(inputFd), outputFd_(outputFd), echoLines_(echoLines), pauses_(pauses) {}

bool StreamDevice::BreakPending() {
  return BreakSignalled();
}

bool StreamDevice::Fill() {
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(inputFd_, chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) {
      return false;
    }
    if (errno != EINTR) {
      throw console::RuntimeError(console::kReadFault, "Console.ReadLine");
    }
    if (BreakSignalled()) {
      throw console::BreakRequested{};
    }
  }
}

std::optional<std::string> StreamDevice::ReadLine() {
  std::string line;
  for (;;) {
    const std::size_t end = buffer_.find('\n');
    const std::size_t take = end == std::string::npos ? buffer_.size() : end;
    // A 5000-byte line keeps its first 4096 bytes; the other 904 are still consumed up to the
    // newline, so they never turn up as the next line.
    if (line.size() < kKeptLineBytes) {
      line.append(buffer_, 0, std::min(take, kKeptLineBytes - line.size()));
    }
    if (end != std::string::npos) {
      buffer_.erase(0, end + 1);
      break;
    }
    buffer_.clear();
    // The end is remembered, so an unfinished last line is returned first and the next call gives
    // nullopt without reading again.
    if (inputEnded_ || !Fill()) {
      inputEnded_ = true;
      if (line.empty()) {
        return std::nullopt;
      }
      break;  // a last line without its line end
    }
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

void StreamDevice::Flush() {
  const bool sent = console::WriteAll(outputFd_, pending_);
  // Cleared before the throw, so a later flush does not send the same text twice.
  pending_.clear();
  if (!sent) {
    throw console::RuntimeError(console::kWriteFault, "Console.Write");
  }
}

void StreamDevice::Present(const screen::Screen&) {
  Flush();
}

void StreamDevice::Sleep(int milliseconds) {
  if (pauses_ == Pauses::kPassed) {
    milliseconds = 0;
  }
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep stores the unslept time back in left, so a resize signal does not lengthen the
  // pause.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    if (BreakSignalled()) {
      return;  // the next console operation reports the break
    }
  }
}

bool StreamDevice::WaitReadable(std::span<const int> fds) {
  std::vector<pollfd> polled;
  for (const int fd : fds) {
    polled.push_back(pollfd{fd, POLLIN, 0});
  }
  // The wake pipe goes last, keeping polled[i] in step with fds[i]. A signal landing between the
  // flag check and poll leaves a byte here, so poll returns at once.
  if (SignalWakeFd() >= 0) {
    polled.push_back(pollfd{SignalWakeFd(), POLLIN, 0});
  }
  for (;;) {
    if (BreakSignalled()) {
      return false;
    }
    const int ready = ::poll(polled.data(), polled.size(), -1);
    if (ready < 0 && errno != EINTR) {
      return true;  // nothing to wait with: the caller finds out for itself
    }
    if (ready > 0) {
      if (SignalWakeFd() >= 0 && polled.back().revents != 0) {
        DrainSignalWake();
      }
      for (std::size_t i = 0; i < fds.size(); ++i) {
        if (polled[i].revents != 0) {
          return true;
        }
      }
    }
  }
}

}  // namespace platform
