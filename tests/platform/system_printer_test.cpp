#include "platform/system_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using namespace ::console;

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(FilePrinter, AppendsEachLineWithCarriageReturnAndLineFeed) {
  const TempDir dir;
  const std::string path = dir.Path("lpt1");
  WriteFile(path, "earlier\r\n");
  FilePrinter printer(path);
  ASSERT_FALSE(printer.Open().has_value());
  printer.WriteLine("CARTMEL");
  // Every line goes out at once, not when the job ends.
  EXPECT_EQ(ReadFile(path), "earlier\r\nCARTMEL\r\n");
  printer.WriteLine("");
  printer.EndJob();
  EXPECT_EQ(ReadFile(path), "earlier\r\nCARTMEL\r\n\r\n");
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

// A stand-in for the system spooler on PATH that records each job it is given.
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
                  "echo \"args:$*\" > \"" +
                  directory_ +
                  "/args$n\"\n"
                  "echo 'spooler chatter'; echo 'spooler complaint' >&2\n",
              true);
    WriteFile(directory_ + "/failing", "#!/bin/sh\ncat >/dev/null\nexit 3\n", true);
    const char* path = std::getenv("PATH");
    oldPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (directory_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

  TempDir dir_;
  std::string directory_;
  std::string oldPath_;
};

TEST_F(CommandPrinterTest, TheDefaultIsTheSpoolerWithOneJobPerReport) {
  for (const char* setting : {static_cast<const char*>(nullptr), ""}) {
    std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(setting);
    ASSERT_FALSE(printer->Open().has_value());
    printer->EndJob();  // nothing printed: no job
  }
  std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(nullptr);
  printer->WriteLine("first report");
  printer->WriteLine("");
  printer->EndJob();
  printer->WriteLine("second report");
  printer->EndJob();
  EXPECT_EQ(ReadFile(directory_ + "/job0"), "first report\r\n\r\n");
  EXPECT_EQ(ReadFile(directory_ + "/job1"), "second report\r\n");
  EXPECT_EQ(ReadFile(directory_ + "/args0"), "args:\n");
}

TEST_F(CommandPrinterTest, ACommandIsRunByTheShellWithItsArguments) {
  std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter("|lp -d office");
  printer->WriteLine("x");
  printer->EndJob();
  EXPECT_EQ(ReadFile(directory_ + "/args0"), "args:-d office\n");
}

TEST_F(CommandPrinterTest, ACommandThatFailsOrCannotRunIsAFailedWrite) {
  // As in the program, which ignores SIGPIPE at start-up: a command that has
  // already ended makes the next write fail instead of killing the process.
  ::signal(SIGPIPE, SIG_IGN);
  for (const char* setting : {"|failing", "|no-such-spooler-here"}) {
    std::unique_ptr<PrinterChannel> printer = MakeSystemPrinter(setting);
    ASSERT_FALSE(printer->Open().has_value());
    try {
      for (int line = 0; line < 100; ++line) {
        printer->WriteLine(std::string(200, 'x'));
      }
      printer->EndJob();
      FAIL() << setting;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.number, kWriteFault) << setting;
    }
  }
}

}  // namespace
}  // namespace platform
