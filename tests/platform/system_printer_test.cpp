#include "platform/system_printer.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"
#include "support/tmux_pane.h"

namespace platform {
namespace {

using namespace ::console;

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WaitFor;
using testing_support::WriteFile;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Whether the process has ended: gone, or a zombie left for its parent.
bool HasEnded(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno == ESRCH) {
    return true;
  }
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// The console's wait, without a console: until a descriptor can be read, or
// at once as if the break key had come.
class TestWait : public PrinterWait {
 public:
  explicit TestWait(bool breakKey = false) : breakKey_(breakKey) {}
  bool UntilReadable(std::span<const int> fds) override {
    ++waits_;
    if (breakKey_) {
      return false;
    }
    std::vector<pollfd> polled;
    for (const int fd : fds) {
      polled.push_back(pollfd{fd, POLLIN, 0});
    }
    ::poll(polled.data(), polled.size(), -1);
    return true;
  }
  int waits() const { return waits_; }

 private:
  bool breakKey_;
  int waits_ = 0;
};

TEST(FilePrinter, AppendsEachLineWithCarriageReturnAndLineFeed) {
  const TempDir dir;
  const std::string path = dir.Path("lpt1");
  WriteFile(path, "earlier\r\n");
  FilePrinter printer(path);
  ASSERT_FALSE(printer.Open().has_value());
  printer.StartJob("CARTMEL 2.30");  // a file has no jobs to name
  printer.WriteLine("CARTMEL");
  // Every line goes out at once, not when the job ends.
  EXPECT_EQ(ReadFile(path), "earlier\r\nCARTMEL\r\n");
  printer.WriteLine("");
  TestWait wait;
  printer.EndJob(wait);
  EXPECT_EQ(ReadFile(path), "earlier\r\nCARTMEL\r\n\r\n");
  EXPECT_EQ(wait.waits(), 0);
}

TEST(FilePrinter, OpenFailuresNameTheirCause) {
  const TempDir dir;
  const std::string& directory = dir.path();
  struct Case {
    std::string path;
    int number;
  };
  for (const Case& c :
       {Case{directory + "/missing/lpt1", kPathNotFound}, Case{directory, kAccessDenied}}) {
    FilePrinter printer(c.path);
    const std::optional<RuntimeError> error = printer.Open();
    ASSERT_TRUE(error.has_value()) << c.path;
    EXPECT_EQ(error->number, c.number) << c.path;
    EXPECT_EQ(error->location, "Printer.Open");
    EXPECT_THROW(printer.WriteLine("x"), RuntimeError);
  }
}

// Stand-ins on PATH: a spooler that records each job it is given and each
// of its arguments on a line of its own, and commands that fail.
class CommandPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = dir_.path();
    WriteFile(directory_ + "/lp",
              "#!/bin/sh\n"
              "n=$(ls \"" +
                  directory_ +
                  "\" | grep -c '^job') \n"
                  "cat > \"" +
                  directory_ +
                  "/job$n\"\n"
                  "for a in \"$@\"; do echo \"[$a]\"; done > \"" +
                  directory_ +
                  "/args$n\"\n"
                  "echo 'spooler chatter'\n",
              true);
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (directory_ + ":" + oldPath_).c_str(), 1);
    // As in the program, which ignores SIGPIPE at start-up: a command that
    // has already ended makes the next write fail instead of killing the
    // process.
    ::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

  // The error of a job of 100 lines of 200 characters on the command.
  RuntimeError FailedJob(const std::string& setting) {
    TestWait wait;
    return FailedJob(setting, wait);
  }
  RuntimeError FailedJob(const std::string& setting, PrinterWait& wait) {
    std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(setting.c_str());
    EXPECT_FALSE(printer->Open().has_value());
    try {
      for (int line = 0; line < 100; ++line) {
        printer->WriteLine(std::string(200, 'x'));
      }
      printer->EndJob(wait);
    } catch (const RuntimeError& error) {
      return error;
    }
    ADD_FAILURE() << setting << " did not fail";
    return RuntimeError(0, "");
  }

  TempDir dir_;
  std::string directory_;
  std::string oldPath_;
};

TEST_F(CommandPrinterTest, TheDefaultIsTheSpoolerWithOneTitledJobPerReport) {
  TestWait wait;
  for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
    std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(setting);
    ASSERT_FALSE(printer->Open().has_value());
    printer->EndJob(wait);  // nothing printed: no job
  }
  // A course may hold any character; the title is one argument, as typed.
  const std::string course = "O'BRIEN \"$(touch pwned)\" `touch pwned`;*";
  std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(nullptr);
  printer->StartJob(course + " 2.30");
  printer->WriteLine("first report");
  printer->WriteLine("");
  printer->EndJob(wait);
  printer->WriteLine("second report, untitled");
  printer->EndJob(wait);
  EXPECT_EQ(ReadFile(directory_ + "/job0"), "first report\r\n\r\n");
  EXPECT_EQ(ReadFile(directory_ + "/job1"), "second report, untitled\r\n");
  EXPECT_EQ(ReadFile(directory_ + "/args0"), "[-t]\n[" + course + " 2.30]\n");
  EXPECT_EQ(ReadFile(directory_ + "/args1"), "[-t]\n[]\n");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(directory_ + "/pwned"));
}

TEST_F(CommandPrinterTest, ACommandIsRunByTheShellWithItsArgumentsAndTheTitleInItsEnvironment) {
  std::unique_ptr<PrinterChannel> printer =
      MakeSystemPrinter("|lp -d office -t \"$TURFOMEX_JOB_TITLE\"");
  printer->StartJob("FAKENHAM 3.15");
  printer->WriteLine("x");
  TestWait wait;
  printer->EndJob(wait);
  EXPECT_EQ(ReadFile(directory_ + "/args0"), "[-d]\n[office]\n[-t]\n[FAKENHAM 3.15]\n");
  EXPECT_GT(wait.waits(), 0) << "the job's end is waited for through the console";
}

// A failed job is runtime error 101 as before, with the command's own first
// error line as its reason: trimmed, controls as blanks, cut to 255
// characters; a command with much to say does not stall the program.
TEST_F(CommandPrinterTest, ACommandThatFailsOrCannotRunIsAFailedWriteWithItsFirstErrorLine) {
  WriteFile(directory_ + "/lp-no-destination",
            "#!/bin/sh\ncat >/dev/null\n"
            "printf '\\n  \\n  lp: Error - No default destination.\\r\\nsecond line\\n' >&2\n"
            "exit 1\n",
            true);
  WriteFile(directory_ + "/chatty",
            "#!/bin/sh\ncat >/dev/null\nprintf 'bad\\033[31m \\a\\302\\233news ' >&2\n"
            "head -c 1000000 /dev/zero | tr '\\000' x >&2\nexit 2\n",
            true);
  WriteFile(directory_ + "/silent", "#!/bin/sh\ncat >/dev/null\nexit 3\n", true);
  struct Case {
    std::string setting;
    std::string location;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"|lp-no-destination", "Printer.EndJob", "lp: Error - No default destination."},
      {"|chatty", "Printer.EndJob", "bad [31m   news " + std::string(255 - 16, 'x')},
      {"|silent", "Printer.EndJob", ""},
      {"|no-such-spooler-here", "", "no-such-spooler-here: not found"},
  };
  for (const Case& c : cases) {
    const RuntimeError error = FailedJob(c.setting);
    EXPECT_EQ(error.number, kWriteFault) << c.setting;
    EXPECT_EQ(error.Message().rfind("Runtime error 101 at Printer.", 0), 0u) << c.setting;
    if (!c.location.empty()) {
      EXPECT_EQ(error.location, c.location) << c.setting;
    }
    if (c.setting == "|no-such-spooler-here") {
      // The shell's own words, e.g. "sh: 1: no-such-spooler-here: not found".
      EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    } else {
      EXPECT_EQ(error.reason, c.reason) << c.setting;
    }
  }
}

// A wait that a signal cut short leaves errno at EINTR, and neither the read
// that then finds the end of the command's error pipe (0 bytes) nor the look
// at whether the command has ended sets it again: the end is still the end,
// the job's wait ends with it, and the command's own status and error line
// decide the job.
class InterruptedWait : public TestWait {
 public:
  bool UntilReadable(std::span<const int> fds) override {
    const bool readable = TestWait::UntilReadable(fds);
    errno = EINTR;
    return readable;
  }
};

TEST_F(CommandPrinterTest, AWaitEndedByASignalStillEndsAtTheEndOfTheErrorPipe) {
  InterruptedWait wait;
  std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter("|lp");
  printer->WriteLine("the report");
  EXPECT_NO_THROW(printer->EndJob(wait));
  EXPECT_EQ(ReadFile(directory_ + "/job0"), "the report\r\n");

  WriteFile(directory_ + "/lp-failing",
            "#!/bin/sh\ncat >/dev/null\necho 'lp: out of paper' >&2\nexit 1\n", true);
  const RuntimeError error = FailedJob("|lp-failing", wait);
  EXPECT_EQ(error.location, "Printer.EndJob");
  EXPECT_EQ(error.reason, "lp: out of paper");
}

// The break key while the command runs ends it and everything it started
// (its process group), at once.
TEST_F(CommandPrinterTest, TheBreakKeyWhileWaitingEndsTheCommandAndItsChildren) {
  const std::string pids = directory_ + "/pids";
  std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(
      ("|echo $$ > '" + pids + "'; sleep 60 & echo $! >> '" + pids + "'; wait; cat > /dev/null")
          .c_str());
  printer->WriteLine("the report");
  ASSERT_TRUE(WaitFor([&] { return Lines(ReadFile(pids)).size() == 2; }));
  TestWait breakKey(true);
  EXPECT_THROW(printer->EndJob(breakKey), BreakRequested);
  for (const std::string& line : Lines(ReadFile(pids))) {
    const pid_t pid = static_cast<pid_t>(std::stol(line));
    EXPECT_TRUE(WaitFor([&] { return HasEnded(pid); })) << "process " << pid << " still runs";
  }
}

}  // namespace
}  // namespace platform
