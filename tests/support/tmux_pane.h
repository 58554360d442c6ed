// The real binary in a real terminal: a private tmux server (a socket of its
// own for every run) runs build/turfomex in one pane under a small bash
// script, which records the terminal modes (stty -g) before and after the
// program, its exit status and its pid in the run's directory. Tests type
// into the pane and read it back with capture-pane, polling until a deadline.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/files.h"

namespace testing_support {

// Polls condition every 20 ms until it holds (true) or the deadline passes.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds deadline = std::chrono::seconds(30));

// The standard output of a /bin/sh command.
std::string Shell(const std::string& command);

// How one run starts.
struct PaneRun {
  int columns = 80;
  int rows = 25;
  // TURFOMEX_PRINTER; a relative path is in the run's directory.
  std::string printer = "printer";
  bool jobControl = false;    // the script runs the program as a job, resumed by `fg`
  bool ignoreHangup = false;  // the script and the program start with SIGHUP ignored
  // Every byte the program sends to the terminal goes to the file "output"
  // too (tmux pipe-pane); the program starts once the pipe is in place.
  bool recordOutput = false;
  // Typed into the terminal before the program starts (printable characters
  // and carriage returns); after the program, the script reads one line of
  // what is left unread into the file "left".
  std::string typedAhead = "";
  // The program's arguments (no single quotes in them).
  std::vector<std::string> arguments = {};
  // Shell commands run by the program's own shell just before the program,
  // once its pid is recorded (a limit, a PATH); no single quotes in them.
  std::string beforeProgram = {};
  // A command the program runs under (GNU screen, say); then the pid and
  // status recorded are its own.
  std::string wrapper = {};
  // The program's pauses waited out, as a user has them; otherwise each is
  // passed at once (TURFOMEX_TEST_SKIP_PAUSES=1).
  bool waitPauses = false;
};

// One cell of the pane as `capture-pane -e` shows it, as the SGR numbers a
// terminal would use: text 30-37 and 90-97 (bright), 39 default; background
// 40-47, 49 default.
struct CellStyle {
  int text = 39;
  int background = 49;
  bool bold = false;
  bool blink = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};
void PrintTo(const CellStyle& style, std::ostream* out);  // for test messages

// The pane's characters and their styles, from `capture-pane -p -e -N`.
class StyledScreen {
 public:
  explicit StyledScreen(const std::string& capture);

  // Columns and rows counted from 1; a cell the capture does not report has
  // the default style and a blank.
  CellStyle At(int column, int row) const;
  std::string Character(int column, int row) const;
  // True when row, from column `from` to `to`, shows in the style as a
  // person sees it: every character in it, and every blank in its
  // background (a blank shows no text colour and nothing to blink). Only as
  // far as the capture reaches: tmux does not report the blanks that an
  // erase to the end of the line left, whatever their background.
  bool Shows(int row, int from, int to, const CellStyle& style) const;
  // The same for the background alone, characters and blanks alike.
  bool HasBackground(int row, int from, int to, int background) const;
  // How many cells of the row the capture reports.
  int Length(int row) const;
  // Every cell written, with its position, for checks over the whole pane.
  struct Cell {
    int column;
    int row;
    std::string character;
    CellStyle style;
  };
  std::vector<Cell> Cells() const;
  // The SGR parameters met that this reader does not know.
  const std::vector<std::string>& unknown() const { return unknown_; }

 private:
  std::vector<std::vector<std::pair<std::string, CellStyle>>> rows_;
  std::vector<std::string> unknown_;
};

class TmuxPane {
 public:
  TmuxPane();
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  static bool Available();

  // Runs the program in a fresh pane of a fresh server, in a directory of
  // its own named `name`; an earlier run ends.
  void Start(const std::string& name, const PaneRun& run = {});
  // Kills the server: the pane closes and the terminal hangs up.
  void Stop();

  std::string Tmux(const std::string& arguments);
  std::vector<std::string> Rows();  // capture-pane -p: trailing blanks dropped
  std::string Row(std::size_t row);
  StyledScreen Styled();
  std::string Cursor();                // "column,row\n", both from 0
  void Keys(const std::string& keys);  // send-keys, with tmux key names
  // Each line typed followed by Enter (a carriage return), in one paste.
  void Type(const std::vector<std::string>& lines);
  void TypeBytes(const std::string& bytes);  // exactly these bytes

  bool WaitForRow(std::size_t row, const std::string& text);
  // Waits until some row of the pane holds text.
  bool WaitForText(const std::string& text);
  bool Shows(const std::string& text);

  const std::string& Directory() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string File(const std::string& name) const;
  bool WaitForFile(const std::string& name);
  // After the run has ended: waits until "output" holds all the program sent.
  bool WaitForRecordedOutput();
  std::string RecordedOutput() const;
  pid_t ProgramPid() const;
  // The pane's modes as they are now, from outside.
  std::string PaneModes() const;
  // What the pane shows, one "|row" a line, for failure messages.
  std::string Shown();

 private:
  TempDir root_;
  std::string dir_;
  std::string socket_;
};

}  // namespace testing_support
