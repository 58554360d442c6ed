// The real binary in a real terminal: a private tmux server runs it in an 80
// by 25 pane under a small bash script, which records the terminal modes
// (stty -g) before and after the program, its exit status, and its pid. The
// tests read the pane with capture-pane, polling until a deadline.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_binary.h"

namespace {

using namespace std::chrono_literals;
using testing_support::MakeTempDirectory;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr auto kDeadline = 10s;

std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      output.append(buffer, got);
    }
    ::pclose(pipe);
  }
  return output;
}

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

const std::string kPrompt = "Is your monitor colour? ... y/n";  // capture drops the last blank

struct Options {
  bool jobControl = false;    // the script runs the program as a job, resumed by `fg`
  bool ignoreHangup = false;  // the script and the program start with SIGHUP ignored
};

class TerminalSession : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "tmux is not installed";
    }
    root_ = MakeTempDirectory();
  }

  void TearDown() override {
    StopServer();
    if (!root_.empty()) {
      std::filesystem::remove_all(root_);
    }
  }

  // Runs the program in a fresh pane of a fresh server; earlier runs end.
  void StartRun(const std::string& name, Options options = {}) {
    StopServer();
    dir_ = root_ + "/" + name;
    std::filesystem::create_directory(dir_);
    std::string script = "#!/bin/bash\ncd '" + dir_ + "' || exit 1\nulimit -c 0\n";
    if (options.jobControl) {
      script += "set -m\n";
    }
    if (options.ignoreHangup) {
      script += "trap '' HUP\n";
    }
    script += "stty -g > before\ntty > tty\n";
    script += "TURFOMEX_PRINTER=printer bash -c 'echo $$ > pid; exec \"$0\"' '" TURFOMEX_BINARY
              "' 2> errors\ns=$?\n";
    if (options.jobControl) {
      // Stopped (status 148): record the modes, scribble on the screen, wait
      // for the test, and bring the program back.
      script +=
          "stty -g > during\necho $s > stopped\nprintf 'JUNK\\r\\n'\n"
          "while [ ! -e go ]; do sleep 0.02; done\nfg > /dev/null\ns=$?\n";
    }
    script += "stty -g > after\necho $s > status.new && mv status.new status\n";
    if (!options.ignoreHangup) {
      script += "exec sleep 600\n";  // keeps the pane for capture; ends with the server
    }
    WriteFile(dir_ + "/run.sh", script, true);
    // A server of its own for each run: one being killed may linger a moment.
    socket_ = "turfomex-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs_);
    Tmux("new-session -d -x 80 -y 25 -s turfomex '" + dir_ + "/run.sh'");
  }

  void StopServer() {
    if (!socket_.empty()) {
      Tmux("kill-server");
      socket_.clear();
    }
  }

  std::string Tmux(const std::string& arguments) {
    return Shell("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2> /dev/null");
  }
  std::vector<std::string> Rows() { return Lines(Tmux("capture-pane -p -t turfomex")); }
  std::string Row(std::size_t row) {
    const std::vector<std::string> rows = Rows();
    return row <= rows.size() ? rows[row - 1] : "";
  }
  std::string Cursor() { return Tmux("display-message -p -t turfomex '#{cursor_x},#{cursor_y}'"); }
  void Keys(const std::string& keys) { Tmux("send-keys -t turfomex " + keys); }
  bool WaitForRow(std::size_t row, const std::string& text) {
    return WaitFor([&] { return Row(row) == text; });
  }

  std::string File(const std::string& name) { return ReadFile(dir_ + "/" + name); }
  bool WaitForFile(const std::string& name) {
    return WaitFor([&] { return !File(name).empty(); });
  }
  pid_t ProgramPid() { return static_cast<pid_t>(std::stol(File("pid"))); }
  // The pane's modes as they are now, from outside.
  std::string PaneModes() {
    std::string tty = File("tty");
    tty.erase(tty.find_last_not_of('\n') + 1);
    return Shell("stty -F '" + tty + "' -g");
  }

  // What the pane shows, for failure messages.
  std::string Shown() {
    std::string text;
    for (const std::string& row : Rows()) {
      text += "|" + row + "\n";
    }
    return text;
  }

  std::string root_;
  std::string dir_;
  std::string socket_;
  int runs_ = 0;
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
    StartRun(c.run, Options{.ignoreHangup = true});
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
  StartRun("suspend", Options{.jobControl = true});
  ASSERT_TRUE(WaitForRow(2, kPrompt)) << Shown();

  Keys("C-z");
  ASSERT_TRUE(WaitForFile("stopped")) << Shown();
  EXPECT_EQ(File("stopped"), "148\n");  // stopped by SIGTSTP
  EXPECT_EQ(File("during"), File("before"));
  ASSERT_TRUE(WaitFor([&] { return Shown().find("JUNK") != std::string::npos; })) << Shown();

  WriteFile(dir_ + "/go", "");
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
