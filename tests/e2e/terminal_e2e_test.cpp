// The terminal backend in a real terminal: the program in an 80 by 25 tmux
// pane (support/tmux_pane.h), at its first prompt and on the ways it can be
// stopped, hung up, resized and suspended.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "support/lines.h"
#include "support/run_binary.h"
#include "support/tmux_pane.h"

namespace {

using testing_support::Blanks;
using testing_support::PaneRun;
using testing_support::TmuxPane;
using testing_support::WaitFor;
using testing_support::WriteFile;

const std::string kPrompt = "Is your monitor colour? ... y/n";  // capture drops the last blank

class TerminalSession : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  void StartRun(const std::string& name, const PaneRun& run = {}) { pane_.Start(name, run); }
  void StopServer() { pane_.Stop(); }
  std::string Tmux(const std::string& arguments) { return pane_.Tmux(arguments); }
  std::vector<std::string> Rows() { return pane_.Rows(); }
  std::string Row(std::size_t row) { return pane_.Row(row); }
  std::string Cursor() { return pane_.Cursor(); }
  void Keys(const std::string& keys) { pane_.Keys(keys); }
  bool WaitForRow(std::size_t row, const std::string& text) { return pane_.WaitForRow(row, text); }
  std::string File(const std::string& name) { return pane_.File(name); }
  bool WaitForFile(const std::string& name) { return pane_.WaitForFile(name); }
  pid_t ProgramPid() { return pane_.ProgramPid(); }
  std::string PaneModes() { return pane_.PaneModes(); }
  std::string Shown() { return pane_.Shown(); }

  TmuxPane pane_;
};

TEST_F(TerminalSession, FirstPromptThenCtrlCEndsWithCaretCAndTheModesPutBack) {
  StartRun("break");
  ASSERT_TRUE(WaitForRow(2, kPrompt)) << Shown();
  EXPECT_EQ(Cursor(), "32,1\n");  // the visible cursor after the prompt's blank
  ASSERT_TRUE(WaitForFile("before"));
  EXPECT_NE(PaneModes(), File("before")) << "raw mode while the program runs";

  Keys("C-c");
  ASSERT_TRUE(WaitForFile("status")) << Shown();
  EXPECT_EQ(File("status"), "255\n");
  EXPECT_EQ(File("after"), File("before"));
  EXPECT_EQ(Row(2), kPrompt + " ^C");
  // "^C" ends its row 2 and the model cursor stands on row 3; the shell goes
  // on at the start of row 4, so nothing written is overwritten.
  EXPECT_EQ(Cursor(), "0,3\n");
}

TEST_F(TerminalSession, FatalSignalsPutTheModesBackAndStillEndTheProgramBySignal) {
  for (const int signal : {SIGTERM, SIGHUP, SIGQUIT}) {
    const std::string name = "signal" + std::to_string(signal);
    StartRun(name);
    ASSERT_TRUE(WaitForRow(2, kPrompt)) << name << "\n" << Shown();
    ASSERT_EQ(::kill(ProgramPid(), signal), 0);
    ASSERT_TRUE(WaitForFile("status")) << name;
    EXPECT_EQ(File("status"), std::to_string(128 + signal) + "\n") << name;
    EXPECT_EQ(File("after"), File("before")) << name;
    EXPECT_EQ(Row(2), kPrompt) << name << ": the screen stays as it was";
  }
}

TEST_F(TerminalSession, HangupOfTheTerminalEndsWithAReadOrWriteRuntimeError) {
  // With SIGHUP ignored the program sees the hangup itself: at a prompt the
  // read fails; in the banner's pause the next paint of the screen fails.
  const struct {
    const char* name;
    const char* run;
    const char* keys;
    std::size_t row;
    std::string shown;
    const char* status;
    const char* error;
  } cases[] = {
      {"at the prompt", "hangup-prompt", "", 2, kPrompt, "100\n",
       "Runtime error 100 at Console.ReadLine\n"},
      {"in a pause", "hangup-pause", "Y Enter", 1, Blanks(27) + "WELCOME TO TURFOMEX", "101\n",
       "Runtime error 101 at Console.Write\n"},
  };
  for (const auto& c : cases) {
    StartRun(c.run, PaneRun{.ignoreHangup = true, .waitPauses = true});
    ASSERT_TRUE(WaitForRow(2, kPrompt)) << c.name << "\n" << Shown();
    if (*c.keys != '\0') {
      Keys(c.keys);
    }
    ASSERT_TRUE(WaitForRow(c.row, c.shown)) << c.name << "\n" << Shown();
    StopServer();  // closes the pane: the terminal hangs up
    ASSERT_TRUE(WaitForFile("status")) << c.name;
    EXPECT_EQ(File("status"), c.status) << c.name;
    EXPECT_EQ(File("errors"), c.error) << c.name;
  }
}

TEST_F(TerminalSession, AHangupSignalIgnoredAtStartStaysIgnored) {
  // As under nohup: the program keeps the ignore it was started with.
  StartRun("nohup", PaneRun{.ignoreHangup = true});
  ASSERT_TRUE(WaitForRow(2, kPrompt)) << Shown();
  ASSERT_EQ(::kill(ProgramPid(), SIGHUP), 0);
  Keys("Y Enter");
  ASSERT_TRUE(WaitForRow(1, Blanks(27) + "WELCOME TO TURFOMEX")) << Shown();
  Keys("C-c");
  ASSERT_TRUE(WaitForFile("status")) << Shown();
  EXPECT_EQ(File("status"), "255\n");
  EXPECT_EQ(File("after"), File("before"));
}

TEST_F(TerminalSession, KeysTypedAheadAndNeverReadDoNotReachTheShell) {
  // Typed while the shell ran; the program ends at its first write (the
  // printer cannot be opened) without reading them, and drops them.
  PaneRun run;
  run.printer = "/no/such/directory/lpt1";
  run.typedAhead = "echo typed ahead\r";
  StartRun("typed-ahead", run);
  ASSERT_TRUE(WaitForFile("status")) << Shown();
  EXPECT_EQ(File("status"), "3\n");
  EXPECT_EQ(File("after"), File("before"));
  // The script reads what is left once the program has ended.
  EXPECT_EQ(File("left"), "");
}

TEST_F(TerminalSession, SmallTerminalShowsTheTopLeftAndGrowingBackRedrawsEverything) {
  StartRun("resize");
  ASSERT_TRUE(WaitForRow(2, kPrompt)) << Shown();
  Keys("Y Enter");
  ASSERT_TRUE(WaitForRow(16, Blanks(43) + "Press any key to continue ...")) << Shown();

  Tmux("resize-window -t turfomex -x 40 -y 10");
  // The first 10 rows of the model, cut at 40 columns.
  std::vector<std::string> description = {
      Blanks(27) + "WELCOME TO TURFOMEX",
      "",
      "",
      Blanks(16) + "You can analyse UP TO 14 RUNNERS in any one race.",
      "",
      "The program will assess the relative form of the horses taking many factors",
      "into consideration. It is designed to top rate less \"obvious\" horses if they",
      "have a realistic chance of winning",
      "",
      "If you decide to bet on any race it is wise advice that you should only stake",
  };
  for (std::string& row : description) {
    row = row.substr(0, 40);
  }
  ASSERT_TRUE(WaitFor([&] { return Rows() == description; })) << Shown();

  // A new page while small: only its top-left part can be painted now.
  Keys("x");
  ASSERT_TRUE(WaitForRow(2, Blanks(20) + "Please follow the in")) << Shown();

  Tmux("resize-window -t turfomex -x 80 -y 25");
  ASSERT_TRUE(
      WaitForRow(4, "The first thing to do is to make sure your data is typed in in CAPITALS."))
      << Shown();
  EXPECT_EQ(Row(2), Blanks(20) + "Please follow the instructions carefully.");
  EXPECT_EQ(Row(9), "Have you done this? ... y/n?");

  Keys("C-c");
  ASSERT_TRUE(WaitForFile("status")) << Shown();
  EXPECT_EQ(File("status"), "255\n");
  EXPECT_EQ(File("after"), File("before"));
}

TEST_F(TerminalSession, CtrlZStopsWithTheModesPutBackAndResumingRedrawsTheScreen) {
  StartRun("suspend", PaneRun{.jobControl = true});
  ASSERT_TRUE(WaitForRow(2, kPrompt)) << Shown();

  Keys("C-z");
  ASSERT_TRUE(WaitForFile("stopped")) << Shown();
  EXPECT_EQ(File("stopped"), "148\n");  // stopped by SIGTSTP
  EXPECT_EQ(File("during"), File("before"));
  ASSERT_TRUE(WaitFor([&] { return Shown().find("JUNK") != std::string::npos; })) << Shown();

  WriteFile(pane_.Path("go"), "");
  ASSERT_TRUE(WaitFor([&] { return Shown().find("JUNK") == std::string::npos; })) << Shown();
  EXPECT_EQ(Row(2), kPrompt);
  EXPECT_EQ(Cursor(), "32,1\n");
  EXPECT_NE(PaneModes(), File("before")) << "raw mode again";

  Keys("C-c");
  ASSERT_TRUE(WaitForFile("status")) << Shown();
  EXPECT_EQ(File("status"), "255\n");
  EXPECT_EQ(File("after"), File("before"));
}

}  // namespace

namespace {

// A printer path that cannot be opened ends the run at the first write to
// the screen, before the introduction shows any text; the modes come back.
TEST_F(TerminalSession, AnUnopenablePrinterPathEndsTheRunBeforeAnyText) {
  PaneRun run;
  run.printer = "/no/such/directory/lpt1";
  StartRun("printer-path", run);
  ASSERT_TRUE(WaitForFile("status")) << Shown();
  EXPECT_EQ(File("status"), "3\n");
  EXPECT_EQ(File("after"), File("before"));
  EXPECT_EQ(Row(1), "Runtime error 003 at Printer.Open") << Shown();
  EXPECT_EQ(Row(2), "");
}

}  // namespace
