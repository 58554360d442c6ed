// The printed copy through the real binary in transcript mode: what a typed
// name holds, the spooler's job title and its complaint, a file-size limit
// and the break key while the print command runs.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::WriteFile;

std::string FlatRace() {
  return ReadFile(std::string(TURFOMEX_TEST_DIR) + "/e2e_transcript/flat_race.txt");
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A folder of its own for the run, removed afterwards.
class PrintedCopy : public testing::Test {
 protected:
  // A stand-in for lp on PATH that records its arguments and its job, and
  // fails as lp does without a default destination when told to.
  std::vector<std::pair<std::string, std::string>> WithSpooler(bool fails) {
    WriteFile(directory_ + "/lp",
              "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done >> '" + directory_ +
                  "/argv'\ncat >> '" + directory_ + "/jobs'\n" +
                  (fails ? "echo 'lp: Error - no default destination available.' >&2\nexit 1\n"
                         : "echo 'request id is office-7 (1 file(s))'\n"),
              true);
    const char* path = std::getenv("PATH");
    return {{"TURFOMEX_PRINTER", ""}, {"PATH", directory_ + ":" + (path != nullptr ? path : "")}};
  }

  testing_support::TempDir temp_;
  std::string directory_ = temp_.path();
};

TEST_F(PrintedCopy, ControlCharactersInATypedNameArePrintedAsTheBlanksTheTranscriptShows) {
  std::string race = FlatRace();
  const std::string typed =
      "RIVER\x1b[31m\x0c\x07"
      "DANCE\t\xC2\x9BX";
  race.replace(race.find("RIVER DANCE"), 11, typed);
  const std::string printer = directory_ + "/lpt1";
  const auto run = RunBinary(race, {{"TURFOMEX_PRINTER", printer}});
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string printed = ReadFile(printer);
  const std::string line = "RIVER [31m  DANCE  X    21   6/4        Soft Going";
  EXPECT_NE(printed.find(line + "\r\n"), std::string::npos) << printed;
  EXPECT_NE(run.output.find(line + "\n"), std::string::npos);
  for (const std::string& text : {printed, run.output}) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      const unsigned char byte = static_cast<unsigned char>(text[at]);
      EXPECT_TRUE(byte == '\n' || byte == '\r' || (byte >= 0x20 && byte != 0x7F))
          << "byte " << int{byte} << " at " << at;
      EXPECT_FALSE(byte == 0xC2 && at + 1 < text.size() &&
                   static_cast<unsigned char>(text[at + 1]) < 0xA0)
          << "a C1 control at " << at;
    }
  }
}

TEST_F(PrintedCopy, TheSpoolerGetsTheRaceAsTheJobTitle) {
  const auto run = RunBinary(FlatRace(), WithSpooler(false));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.errors, "");
  // Only the first race is printed.
  EXPECT_EQ(ReadFile(directory_ + "/argv"), "[-t]\n[CATTERICK 2.30]\n");
  EXPECT_EQ(ReadFile(directory_ + "/jobs").rfind("           CATTERICK                2.30\r\n", 0),
            0u);
}

TEST_F(PrintedCopy, AFailingSpoolerSaysWhyOnTheLineAfterTheRuntimeError) {
  const auto run = RunBinary(FlatRace(), WithSpooler(true));
  EXPECT_EQ(run.status, 101);
  EXPECT_TRUE(EndsWith(run.output,
                       "Runtime error 101 at Printer.EndJob\n"
                       "lp: Error - no default destination available.\n"))
      << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
}

// With the limit at 0, the first printed line is refused (EFBIG), not the
// program killed by SIGXFSZ.
TEST_F(PrintedCopy, APrinterFilePastTheFileSizeLimitIsRuntimeError101) {
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);  // the binary inherits it
  const auto run = RunBinary(FlatRace(), {{"TURFOMEX_PRINTER", directory_ + "/lpt1"}});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(run.status, 101);
  EXPECT_TRUE(EndsWith(run.output,
                       " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going\n"
                       "Runtime error 101 at Printer.WriteLine\n"))
      << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
  EXPECT_EQ(run.errors, "");
}

// SIGINT while the program waits for the print command (here the command
// sends it once it has the whole report): the report is in the transcript,
// the command and what it started are ended, and the run ends with "^C".
TEST_F(PrintedCopy, TheBreakWhileThePrintCommandRunsEndsIt) {
  const std::string mark = directory_ + "/survived";
  const auto run = RunBinary(
      FlatRace(),
      {{"TURFOMEX_PRINTER", "|cat > /dev/null; kill -INT $PPID; sleep 60; touch '" + mark + "'"}});
  EXPECT_EQ(run.status, 255);
  EXPECT_TRUE(EndsWith(run.output,
                       "         RIVER DANCE    21   6/4        Soft Going\n"
                       "             NO FORM There is no record of this horse having raced "
                       "before.\n"
                       "^C\n"))
      << run.output.substr(run.output.size() > 400 ? run.output.size() - 400 : 0);
  EXPECT_FALSE(std::filesystem::exists(mark));
}

}  // namespace
