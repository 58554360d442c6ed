#include "platform/terminal_modes.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "console/write_all.h"

namespace platform {

namespace {

termios savedModes{};
bool haveSavedModes = false;
int keyboardFd = -1;
int screenFd = -1;
std::atomic<bool> inRawMode{false};
std::atomic<int> exitRow{1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// The signals whose handlers leave raw mode; held off while entering it, so
// that the flag and the terminal always agree when one of them runs.
sigset_t RestoringSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) {
    sigaddset(&set, signal);
  }
  return set;
}

// Appends text or a number to a fixed buffer; async-signal-safe.
struct FixedText {
  char bytes[64];
  std::size_t length = 0;

  void Add(const char* text) {
    while (*text != '\0' && length < sizeof bytes) {
      bytes[length++] = *text++;
    }
  }
  void Add(int value) {
    char digits[12];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 12);
    while (count > 0 && length < sizeof bytes) {
      bytes[length++] = digits[--count];
    }
  }
};

}  // namespace

bool EnterRawMode(int inputFd, int outputFd) {
  if (!haveSavedModes) {
    if (::tcgetattr(inputFd, &savedModes) != 0) {
      return false;
    }
    haveSavedModes = true;
    keyboardFd = inputFd;
    screenFd = outputFd;
  }
  termios raw = savedModes;
  // Input: no break-to-SIGINT, no CR/LF translation, no parity check or
  // stripping of the eighth bit, no XON/XOFF (Ctrl-S, Ctrl-Q become keys).
  raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | PARMRK);
  // Output: no LF-to-CR-LF; the painter places the cursor itself.
  raw.c_oflag &= ~OPOST;
  raw.c_cflag = (raw.c_cflag & ~CSIZE) | CS8;
  // No echo, no line editing, no signal keys, no Ctrl-V literal-next.
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // A read returns as soon as one byte is there.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  const sigset_t held = RestoringSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &held, &previous);
  inRawMode.store(true);
  // TCSADRAIN keeps keys typed ahead: they are read as the first keys.
  const bool entered = ::tcsetattr(keyboardFd, TCSADRAIN, &raw) == 0;
  if (!entered) {
    inRawMode.store(false);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return entered;
}

void LeaveRawMode() {
  if (!inRawMode.exchange(false)) {
    return;
  }
  const int savedErrno = errno;
  // Colours back to the terminal's own, cursor visible, then the start of
  // the row below the last one used (the line feed scrolls on the bottom
  // row), so that nothing on the screen is overwritten by the shell.
  FixedText text;
  text.Add("\x1b[0m\x1b[?25h\x1b[");
  text.Add(exitRow.load());
  text.Add("H\r\n");
  // The terminal may be gone; the modes are still put back.
  console::WriteAll(screenFd, std::string_view(text.bytes, text.length));
  // TCSAFLUSH drops keys not yet read, so they do not reach the shell.
  ::tcsetattr(keyboardFd, TCSAFLUSH, &savedModes);
  errno = savedErrno;
}

void SetExitRow(int row) {
  exitRow.store(row < 1 ? 1 : row);
}

}  // namespace platform
