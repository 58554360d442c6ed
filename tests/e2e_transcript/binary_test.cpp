// The real binary in transcript mode: what a user sees with
// `turfomex < answers.txt`, its exit statuses and its arguments.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;

// Runs the built program with scripted standard input and checks its exit status, standard output
// and standard error. Each test starts its own process through RunBinary, so no test depends on
// another. kIntroduction is matched byte for byte and includes the N and Y echoed as answers, so
// it holds only for input that goes N, a key, Y.
const std::string kIntroduction =
    "\n"
    "Is your monitor colour? ... y/n N\n"
    "\n"
    "                           WELCOME TO TURFOMEX\n"
    "\n"
    "                You can analyse UP TO 14 RUNNERS in any one race.\n"
    "\n"
    "The program will assess the relative form of the horses taking many factors\n"
    "into consideration. It is designed to top rate less \"obvious\" horses if they\n"
    "have a realistic chance of winning\n"
    "\n"
    "If you decide to bet on any race it is wise advice that you should only stake\n"
    "money that you can afford to lose. Any horse no matter how well fancied can\n"
    "always lose.\n"
    "\n"
    "You will need a racing paper to get all the information for analysis of a race.\n"
    "\n"
    "                                           Press any key to continue ...\n"
    "\n"
    "                    Please follow the instructions carefully.\n"
    "\n"
    "The first thing to do is to make sure your data is typed in in CAPITALS.\n"
    "\n"
    "Please switch on the \"caps lock\" on your keyboard\n"
    "and keep it on while you are using TURFOMEX.\n"
    "\n"
    "Have you done this? ... y/n? Y\n";

TEST(Binary, ANoToTheFirstQuestionEndsWithTheFarewellAndStatusZero) {
  // The answers are N to the colour question, an empty line for the key, Y for the capitals and N
  // to the race question. The first line ends in "\r\n" but the expected echo is a plain "N\n", so
  // the carriage return must not reach the output.
  const auto run = RunBinary("N\r\n\nY\nN\n", {{"TURFOMEX_PRINTER", "/dev/null"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kIntroduction +
                            "\n"
                            "Would you like to analyse a race? ... y/n  N\n"
                            "\n"
                            "You are now about to exit from the program.\n"
                            "\n"
                            "\n"
                            "GOOD LUCK!\n");
  EXPECT_EQ(run.errors, "");
}

TEST(Binary, EndOfInputAtAnyReadIsRuntimeError100) {
  // The input runs out at the first question, at the wait for a key and at the race question in
  // turn.
  for (const char* input : {"", "N\n", "N\n\nY\n"}) {
    const auto run = RunBinary(input, {{"TURFOMEX_PRINTER", "/dev/null"}});
    EXPECT_EQ(run.status, 100) << input;
    EXPECT_NE(run.output.find("Runtime error 100 at Console."), std::string::npos) << input;
    EXPECT_EQ(run.output.back(), '\n');
  }
}

TEST(Binary, APrinterThatCannotBeOpenedEndsTheRunBeforeAnyText) {
  const TempDir dir;
  const std::string& directory = dir.path();
  struct Case {
    std::string path;
    int status;
  };
  // The first path lies in folders that do not exist and the second is itself a folder; the status
  // tells the two failures apart.
  for (const Case& c : {Case{directory + "/no/such/lpt1", 3}, Case{directory, 5}}) {
    const auto run = RunBinary("N\n\nY\nN\n", {{"TURFOMEX_PRINTER", c.path}});
    EXPECT_EQ(run.status, c.status) << c.path;
    char expected[64];
    // The status is padded to three digits, so 3 is expected as "003".
    std::snprintf(expected, sizeof expected, "Runtime error %03d at Printer.Open\n", c.status);
    // Equality, not a search, shows that no part of the introduction came before the error.
    EXPECT_EQ(run.output, expected) << c.path;
  }
}

TEST(Binary, HelpVersionAndUsage) {
  const auto help = RunBinary("", {}, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Usage: turfomex"), std::string::npos);
  const auto version = RunBinary("", {}, {"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(version.output.rfind("turfomex ", 0), 0u);
  const auto wrong = RunBinary("", {}, {"--colour"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.output, "");
  EXPECT_NE(wrong.errors.find("usage: turfomex"), std::string::npos);
}

}  // namespace

namespace {

// The version is set once, in the build: --version and the manual page
// both give it.
TEST(Binary, VersionAndManualPageGiveTheBuildsVersion) {
  const auto version = RunBinary("", {}, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, std::string("turfomex ") + TURFOMEX_VERSION + "\n");
  const std::string manual = ReadFile(TURFOMEX_MAN_PAGE);
  const std::string title = manual.substr(0, manual.find('\n'));
  EXPECT_EQ(title.rfind(".TH TURFOMEX 1 ", 0), 0u) << title;
  // The closing quote is part of the search, so a build version of 1.2 would not match a page that
  // gives 1.20.
  EXPECT_NE(title.find(std::string(" \"turfomex ") + TURFOMEX_VERSION + "\" "), std::string::npos)
      << title;
}

}  // namespace
