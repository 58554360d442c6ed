// Printing from a real terminal: the binary in an 80 by 25 tmux pane
// (support/tmux_pane.h), a race typed through to its printed copy. What the
// printer gets is what the screen showed; a slow print command leaves the
// report on the screen and gives way to the break key; a failing spooler
// says why; a printer file past the file-size limit is a runtime error with
// the terminal put back.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/race_script.h"
#include "support/run_binary.h"
#include "support/tmux_pane.h"

namespace {

using testing_support::PaneRun;
using testing_support::RaceScript;
using testing_support::SessionAnswers;
using testing_support::TmuxPane;
using testing_support::WaitFor;
using testing_support::WriteFile;

using Lines = std::vector<std::string>;

const std::string kColourPrompt = "Is your monitor colour? ... y/n";
const std::string kEndOfRace = "Press any key to clear the screen.";

// Two runners with a past race each, printed; the session's last two answers
// (the end-of-race key and "no more races") left off.
Lines UpToTheEndOfTheRace(const std::string& firstName = "ARKLE") {
  Lines answers = SessionAnswers(RaceScript{.runners = 2, .racesEach = 1, .printOut = true});
  for (std::string& answer : answers) {
    if (answer == "ARKLE") {
      answer = firstName;
    }
  }
  answers.resize(answers.size() - 2);
  return answers;
}

std::string WithoutTrailingBlanks(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

Lines PrintedLines(const std::string& bytes) {
  Lines lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class Printing : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  bool WaitForStatus(const std::string& status) {
    return pane_.WaitForFile("status") && pane_.File("status") == status + "\n";
  }

  // The row that holds text, or "" when none does.
  std::string RowWith(const std::string& text) {
    for (const std::string& row : pane_.Rows()) {
      if (row.find(text) != std::string::npos) {
        return row;
      }
    }
    return "";
  }

  TmuxPane pane_;
};

// Typed in a terminal, an escape sequence and control keys inside a name are
// not taken (as the screen shows), a tab and a C1 control are taken as the
// blanks the screen shows; the printed copy is the screen's text, without a
// control code anywhere.
TEST_F(Printing, APrintedNameIsWhatTheScreenShowedWithoutAControlCode) {
  pane_.Start("controls");
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
  pane_.Type(
      UpToTheEndOfTheRace("RIVER\x1b[31m\x0c\x07"
                          "DANCE\t\xC2\x9BX"));
  ASSERT_TRUE(pane_.WaitForText(kEndOfRace)) << pane_.Shown();
  const std::string shown = WithoutTrailingBlanks(RowWith("RIVERDANCE"));
  ASSERT_NE(shown.find("RIVERDANCE  X"), std::string::npos) << pane_.Shown();
  pane_.Type({"", "N"});
  ASSERT_TRUE(WaitForStatus("0")) << pane_.File("status") << pane_.Shown();

  const std::string printed = pane_.File("printer");
  bool found = false;
  for (const std::string& line : PrintedLines(printed)) {
    found = found || line == shown;
  }
  EXPECT_TRUE(found) << "the screen showed: " << shown << "\nprinted:\n" << printed;
  for (std::size_t at = 0; at < printed.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(printed[at]);
    const bool lineEnd = (byte == '\r' && at + 1 < printed.size() && printed[at + 1] == '\n') ||
                         (byte == '\n' && at > 0 && printed[at - 1] == '\r');
    EXPECT_TRUE(lineEnd || (byte >= 0x20 && byte != 0x7F)) << "byte " << int{byte} << " at " << at;
    EXPECT_FALSE(byte == 0xC2 && at + 1 < printed.size() &&
                 static_cast<unsigned char>(printed[at + 1]) < 0xA0)
        << "a C1 control at " << at;
  }
}

// The report is on the screen while the print command runs; Ctrl-C then ends
// the command, puts the terminal back and ends the program with "^C".
TEST_F(Printing, ASlowPrintCommandLeavesTheReportShownAndCtrlCEndsIt) {
  pane_.Start("slow", PaneRun{.printer = "|echo $$ > job; sleep 60; cat > copy"});
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
  pane_.Type(UpToTheEndOfTheRace());
  ASSERT_TRUE(pane_.WaitForRow(6, "The other horses are rated as follows:-")) << pane_.Shown();
  ASSERT_TRUE(pane_.WaitForFile("job"));
  EXPECT_TRUE(pane_.Shows("THE TOP-RATED HORSE IS:-")) << pane_.Shown();
  EXPECT_NE(pane_.Row(9), "") << "the table's line is shown too\n" << pane_.Shown();
  EXPECT_FALSE(pane_.Shows(kEndOfRace)) << "the report waits for the printer";

  pane_.Keys("C-c");
  ASSERT_TRUE(WaitForStatus("255")) << pane_.File("status") << pane_.Shown();
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  EXPECT_TRUE(pane_.Shows("^C")) << pane_.Shown();
  const pid_t job = static_cast<pid_t>(std::stol(pane_.File("job")));
  EXPECT_TRUE(WaitFor([&] { return ::kill(job, 0) != 0 && errno == ESRCH; }))
      << "the print command still runs";
  EXPECT_FALSE(std::filesystem::exists(pane_.Path("copy")));
}

// The default spooler, here a stand-in on PATH that records its arguments
// and fails as lp does without a default destination.
TEST_F(Printing, AFailingSpoolerSaysWhyOnTheLineAfterTheRuntimeError) {
  pane_.Start("spooler", PaneRun{.printer = "", .beforeProgram = "PATH=$PWD/bin:$PATH"});
  std::filesystem::create_directory(pane_.Path("bin"));
  WriteFile(pane_.Path("bin/lp"),
            "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > argv\ncat > /dev/null\n"
            "echo 'lp: Error - no default destination available.' >&2\nexit 1\n",
            true);
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
  pane_.Type(UpToTheEndOfTheRace());
  ASSERT_TRUE(WaitForStatus("101")) << pane_.File("status") << pane_.Shown();
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  EXPECT_EQ(pane_.File("argv"), "[-t]\n[CARTMEL 2.30]\n");
  const Lines rows = pane_.Rows();
  std::size_t error = 0;
  while (error < rows.size() && rows[error] != "Runtime error 101 at Printer.EndJob") {
    ++error;
  }
  ASSERT_LT(error + 1, rows.size()) << pane_.Shown();
  EXPECT_EQ(rows[error + 1], "lp: Error - no default destination available.") << pane_.Shown();
}

// A write refused by the file-size limit is a failed write, not SIGXFSZ.
TEST_F(Printing, APrinterFilePastTheFileSizeLimitIsRuntimeError101WithTheTerminalPutBack) {
  pane_.Start("limit", PaneRun{.printer = "copy", .beforeProgram = "ulimit -f 0"});
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
  pane_.Type(UpToTheEndOfTheRace());
  ASSERT_TRUE(WaitForStatus("101")) << pane_.File("status") << pane_.Shown();
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  EXPECT_TRUE(pane_.Shows("Runtime error 101 at Printer.WriteLine")) << pane_.Shown();
}

}  // namespace
