// The terminal backend on a pseudo-terminal, in process: a resume after a
// stop from outside puts the keyboard back in raw mode and repaints; a resize
// while a print command runs repaints; a keyboard whose reads fail with EIO
// (the terminal hung up) ends the input instead of being read again forever.
#include "platform/terminal_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/signals.h"
#include "screen/screen.h"

namespace {

// A pseudo-terminal of 80x25: the program's side (the slave) and the
// terminal's (the master).
class PseudoTerminal : public testing::Test {
 protected:
  void SetUp() override {
    platform::InstallSignalHandlers();
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    const winsize size{25, 80, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &size);
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    for (const char c : std::string_view("SEA BIRD")) {
      screen_.Put(static_cast<char32_t>(c));
    }
    // A fault that makes a wait spin ends the test instead of hanging it.
    ::alarm(60);
  }
  void TearDown() override {
    ::alarm(0);
    if (master_ >= 0) {
      ::close(master_);
    }
    if (slave_ >= 0) {
      ::close(slave_);
    }
  }

  // What the terminal has been sent and not yet read.
  std::string Sent() {
    std::string sent;
    char chunk[4096];
    pollfd fd{master_, POLLIN, 0};
    while (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0) {
      const ssize_t got = ::read(master_, chunk, sizeof chunk);
      if (got <= 0) {
        break;
      }
      sent.append(chunk, static_cast<std::size_t>(got));
    }
    return sent;
  }

  bool Raw() const {
    termios modes{};
    ::tcgetattr(slave_, &modes);
    return (modes.c_lflag & (ICANON | ECHO | ISIG)) == 0;
  }

  int master_ = -1;
  int slave_ = -1;
  screen::Screen screen_;
};

TEST_F(PseudoTerminal, AResumeAfterAStopFromOutsideEntersRawModeAgainAndRepaints) {
  platform::TerminalDevice device(slave_, slave_);
  ASSERT_TRUE(device.Start());
  device.Present(screen_);
  EXPECT_NE(Sent().find("SEA BIRD"), std::string::npos);
  ASSERT_TRUE(Raw());

  // Stopped by SIGSTOP from outside, the shell had the terminal in its own
  // modes; then SIGCONT.
  termios cooked{};
  ::tcgetattr(slave_, &cooked);
  cooked.c_lflag |= ICANON | ECHO | ISIG;
  ::tcsetattr(slave_, TCSANOW, &cooked);
  ::raise(SIGCONT);
  device.Sleep(0);
  EXPECT_TRUE(Raw());
  EXPECT_NE(Sent().find("SEA BIRD"), std::string::npos) << "no repaint";
  device.Stop();
}

// As a pause of no length: over at once, with a resume still acted on and a
// key typed before it kept for the next read.
TEST_F(PseudoTerminal, APassedPauseEndsAtOnceAndStillActsOnAResume) {
  platform::TerminalDevice device(slave_, slave_, platform::Pauses::kPassed);
  ASSERT_TRUE(device.Start());
  device.Present(screen_);
  Sent();
  ASSERT_EQ(::write(master_, "Y", 1), 1);
  termios cooked{};
  ::tcgetattr(slave_, &cooked);
  cooked.c_lflag |= ICANON | ECHO | ISIG;
  ::tcsetattr(slave_, TCSANOW, &cooked);
  ::raise(SIGCONT);
  const auto start = std::chrono::steady_clock::now();
  device.Sleep(30000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(Raw());
  EXPECT_NE(Sent().find("SEA BIRD"), std::string::npos) << "no repaint";
  const console::Key key = device.ReadKey();
  EXPECT_EQ(key.kind, console::Key::Kind::kCharacter);
  EXPECT_EQ(key.character, U'Y');
  device.Stop();
}

TEST_F(PseudoTerminal, AResizeWhileAPrintCommandRunsRepaints) {
  platform::TerminalDevice device(slave_, slave_);
  ASSERT_TRUE(device.Start());
  device.Present(screen_);
  Sent();
  int command[2];
  ASSERT_EQ(::pipe(command), 0);
  // The window changes size while the program waits on the print command,
  // which then ends (its pipe becomes readable).
  const winsize smaller{10, 40, 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &smaller);
  ::raise(SIGWINCH);
  ::close(command[1]);
  const int fds[] = {command[0]};
  EXPECT_TRUE(device.WaitReadable(fds));
  EXPECT_NE(Sent().find("SEA BIRD"), std::string::npos) << "no repaint";
  ::close(command[0]);
  device.Stop();
}

// The keyboard here is the terminal's own side, whose reads fail with EIO
// once the other side is closed, as a hung-up terminal's do.
TEST_F(PseudoTerminal, AKeyboardReadFailingWithEioEndsTheInput) {
  platform::TerminalDevice device(master_, master_);
  ASSERT_TRUE(device.Start());
  ::close(slave_);
  slave_ = -1;
  char byte = 0;
  ASSERT_LT(::read(master_, &byte, 1), 0);
  ASSERT_EQ(errno, EIO);
  EXPECT_EQ(device.ReadKey().kind, console::Key::Kind::kEndOfInput);
  EXPECT_EQ(device.ReadKey().kind, console::Key::Kind::kEndOfInput);
  device.Stop();
}

}  // namespace
