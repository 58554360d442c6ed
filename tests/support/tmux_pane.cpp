/*
 * Runs the program in a pane of a private tmux server, so that tests can type at it and read the
 * screen a terminal would show. Start writes a bash script into the run's folder and has tmux run
 * it; from then on script and test talk through files there, such as go, which releases a waiting
 * script, and status, which the script writes near its end. Keys go in through tmux commands, and
 * captured rows come back as plain text or as a StyledScreen. Since the screen changes in its own
 * time, the WaitFor methods poll.
 */
#include "support/tmux_pane.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/pauses.h"
#include "support/run_binary.h"

namespace testing_support {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Written by the script once the program has ended, when its output is
// recorded: a pane title (OSC 2), which changes nothing on the screen.
const std::string kEndMarker = "\x1b]2;turfomex-run-ended\x1b\\";

// Applies the parameters of one SGR sequence (between ESC [ and m).
void ApplySgr(const std::string& parameters, CellStyle& style, std::vector<std::string>& unknown) {
  std::vector<int> numbers;
  std::istringstream in(parameters);
  for (std::string number; std::getline(in, number, ';');) {
    // An empty parameter means 0, the reset. The bare sequence ESC [ m yields no numbers at all
    // and is given its 0 below.
    numbers.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
  }
  if (numbers.empty()) {
    numbers.push_back(0);
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = numbers[i];
    if (n == 0) {
      style = CellStyle{};
    } else if (n == 1) {
      style.bold = true;
    } else if (n == 22) {
      style.bold = false;
    } else if (n == 5) {
      style.blink = true;
    } else if (n == 25) {
      style.blink = false;
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39) {
      style.text = n;
    } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107) || n == 49) {
      style.background = n;
    } else {
      unknown.push_back(parameters);
      // The arguments of 38 and 48 must be skipped or they would be taken for codes: in 38;5;1 the
      // 5 and the 1 would switch on blink and bold.
      if ((n == 38 || n == 48) && i + 1 < numbers.size()) {
        i += numbers[i + 1] == 5 ? 2 : 4;  // 256 colours or RGB: not ours
      }
    }
  }
}

}  // namespace

// The condition is tried before the clock is looked at, so it is tested at least once even with a
// deadline of zero.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Gives the standard output alone. The exit status is dropped, so a command that fails looks like
// one that printed little or nothing.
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

void PrintTo(const CellStyle& style, std::ostream* out) {
  *out << "{text " << style.text << ", background " << style.background
       << (style.bold ? ", bold" : "") << (style.blink ? ", blink" : "") << "}";
}

StyledScreen::StyledScreen(const std::string& capture) {
  CellStyle style;  // capture-pane carries the style from one row to the next
  for (const std::string& line : Lines(capture)) {
    std::vector<std::pair<std::string, CellStyle>> cells;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        const std::size_t end = line.find('m', i + 2);
        // A sequence without its closing m: the rest of the row is kept as unknown and makes no
        // cells.
        if (end == std::string::npos) {
          unknown_.push_back(line.substr(i + 1));
          break;
        }
        ApplySgr(line.substr(i + 2, end - i - 2), style, unknown_);
        i = end + 1;
        continue;
      }
      // A cell is one UTF-8 character: bytes of the form 10xxxxxx join the one before, so the
      // pound sign, C2 A3, has length 2.
      std::size_t length = 1;
      while (i + length < line.size() &&
             (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      cells.emplace_back(line.substr(i, length), style);
      i += length;
    }
    rows_.push_back(std::move(cells));
  }
}

// Columns and rows count from 1. A place outside the capture has the default style, as it has a
// space for its Character.
CellStyle StyledScreen::At(int column, int row) const {
  if (row < 1 || static_cast<std::size_t>(row) > rows_.size() || column < 1 ||
      static_cast<std::size_t>(column) > rows_[row - 1].size()) {
    return CellStyle{};
  }
  return rows_[row - 1][column - 1].second;
}

std::string StyledScreen::Character(int column, int row) const {
  if (row < 1 || static_cast<std::size_t>(row) > rows_.size() || column < 1 ||
      static_cast<std::size_t>(column) > rows_[row - 1].size()) {
    return " ";
  }
  return rows_[row - 1][column - 1].first;
}

int StyledScreen::Length(int row) const {
  return row >= 1 && static_cast<std::size_t>(row) <= rows_.size()
             ? static_cast<int>(rows_[row - 1].size())
             : 0;
}

// Only cells that were captured are compared, so a range beyond the row's end, or on a missing
// row, passes. A blank is judged by its background alone, because its text colour cannot be seen.
bool StyledScreen::Shows(int row, int from, int to, const CellStyle& style) const {
  for (int column = from; column <= std::min(to, Length(row)); ++column) {
    const CellStyle shown = At(column, row);
    const bool blank = Character(column, row) == " ";
    if (blank ? shown.background != style.background : !(shown == style)) {
      return false;
    }
  }
  return true;
}

bool StyledScreen::HasBackground(int row, int from, int to, int background) const {
  for (int column = from; column <= std::min(to, Length(row)); ++column) {
    if (At(column, row).background != background) {
      return false;
    }
  }
  return true;
}

std::vector<StyledScreen::Cell> StyledScreen::Cells() const {
  std::vector<Cell> cells;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    for (std::size_t column = 0; column < rows_[row].size(); ++column) {
      cells.push_back(Cell{static_cast<int>(column + 1), static_cast<int>(row + 1),
                           rows_[row][column].first, rows_[row][column].second});
    }
  }
  return cells;
}

TmuxPane::TmuxPane() = default;

TmuxPane::~TmuxPane() {
  Stop();
}

bool TmuxPane::Available() {
  return std::system("command -v tmux > /dev/null 2>&1") == 0;
}

void TmuxPane::Start(const std::string& name, const PaneRun& run) {
  Stop();
  dir_ = root_.Path(name);
  std::filesystem::create_directory(dir_);
  std::string script = "#!/bin/bash\ncd '" + dir_ + "' || exit 1\nulimit -c 0\n";
  // The program may not start before the recording is on or the early keys are queued, so the
  // script waits for go, which is written as the last step of Start.
  const bool waitForGo = run.recordOutput || !run.typedAhead.empty();
  if (waitForGo) {
    script += "while [ ! -e go ]; do sleep 0.01; done\n";
  }
  // A script has no job control by default; set -m turns it on, which the later fg needs.
  if (run.jobControl) {
    script += "set -m\n";
  }
  // An ignored signal stays ignored across exec, so the program inherits this too.
  if (run.ignoreHangup) {
    script += "trap '' HUP\n";
  }
  script += "stty -g > before\ntty > tty\n";
  std::string arguments;
  for (const std::string& argument : run.arguments) {
    arguments += " '" + argument + "'";
  }
  const std::string pauses =
      std::string(platform::kSkipPausesSetting) + (run.waitPauses ? "" : "=1");
  // Set or unset explicitly, so that the value the pane inherits from the test's environment does
  // not matter.
  script += (run.waitPauses ? "unset " : "export ") + pauses + "\n";
  // The inner bash writes its own process id and then becomes the program through exec, which
  // keeps the id; with a wrapper, the id is the wrapper's. beforeProgram and wrapper stand inside
  // single quotes, so they cannot contain one.
  script += "TURFOMEX_PRINTER='" + run.printer + "' bash -c 'echo $$ > pid; " + run.beforeProgram +
            (run.beforeProgram.empty() ? "" : "; ") + "exec " + run.wrapper +
            " \"$0\" \"$@\"' '" TURFOMEX_BINARY "'" + arguments + " 2> errors\ns=$?\n";
  if (run.jobControl) {
    // Stopped (status 148): record the modes, scribble on the screen, wait
    // for the test, and bring the program back.
    script +=
        "stty -g > during\necho $s > stopped\nprintf 'JUNK\\r\\n'\n"
        "while [ ! -e go ]; do sleep 0.02; done\nfg > /dev/null\ns=$?\n";
  }
  script += "stty -g > after\n";
  // Takes what the program left unread in the terminal's input, waiting at most a second for a
  // line end.
  if (!run.typedAhead.empty()) {
    script += "IFS= read -r -t 1 left; printf '%s' \"$left\" > left\n";
  }
  if (run.recordOutput) {
    script += "printf '";
    for (const char c : kEndMarker) {
      // Each byte is written as an octal escape, ESC as \033, so the script itself holds no
      // control characters.
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
      script += octal;
    }
    script += "'\n";
  }
  // The rename makes status appear in one step with its content, so a test that polls for it
  // cannot catch it half written.
  script += "echo $s > status.new && mv status.new status\n";
  if (!run.ignoreHangup) {
    script += "exec sleep 600\n";  // keeps the pane for capture; ends with the server
  }
  WriteFile(dir_ + "/run.sh", script, true);
  // A server of its own for each run: one being killed may linger a moment.
  static int runs = 0;
  // The process id separates test programs that run at once, and the counter separates the runs
  // within one.
  socket_ = "turfomex-test-" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
  Tmux("new-session -d -x " + std::to_string(run.columns) + " -y " + std::to_string(run.rows) +
       " -s turfomex '" + dir_ + "/run.sh'");
  if (run.recordOutput) {
    Tmux("pipe-pane -O -t turfomex 'cat > \"" + dir_ + "/output\"'");
  }
  if (!run.typedAhead.empty()) {
    // The terminal echoes the keys while the script waits: once they show,
    // they are in its input queue.
    TypeBytes(run.typedAhead);
    std::string shown = run.typedAhead;
    shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
    WaitForText(shown);
  }
  if (waitForGo) {
    WriteFile(dir_ + "/go", "");
  }
}

void TmuxPane::Stop() {
  // An empty socket name means that no server is running, so Stop can be called before the first
  // Start and more than once.
  if (!socket_.empty()) {
    Tmux("kill-server");
    socket_.clear();
  }
}

std::string TmuxPane::Tmux(const std::string& arguments) {
  // The empty configuration keeps the user's own tmux settings out. Errors are discarded, so a
  // server that has gone gives empty text.
  return Shell("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2> /dev/null");
}

std::vector<std::string> TmuxPane::Rows() {
  return Lines(Tmux("capture-pane -p -t turfomex"));
}

std::string TmuxPane::Row(std::size_t row) {
  const std::vector<std::string> rows = Rows();
  return row >= 1 && row <= rows.size() ? rows[row - 1] : "";
}

StyledScreen TmuxPane::Styled() {
  // -e keeps the style sequences and -N the trailing spaces, so coloured blanks at the end of a
  // row become cells too.
  return StyledScreen(Tmux("capture-pane -p -e -N -t turfomex"));
}

std::string TmuxPane::Cursor() {
  return Tmux("display-message -p -t turfomex '#{cursor_x},#{cursor_y}'");
}

void TmuxPane::Keys(const std::string& keys) {
  // keys reaches the shell unquoted, as tmux key names separated by spaces; arbitrary text goes
  // through TypeBytes.
  Tmux("send-keys -t turfomex " + keys);
}

void TmuxPane::Type(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += '\r';
  }
  TypeBytes(bytes);
}

void TmuxPane::TypeBytes(const std::string& bytes) {
  // Through a paste buffer, which takes any bytes and no shell quoting; -r
  // keeps line feeds as they are.
  const std::string keys = dir_ + "/keys";
  WriteFile(keys, bytes);
  Tmux("load-buffer -b keys '" + keys + "'");
  Tmux("paste-buffer -r -d -b keys -t turfomex");
}

bool TmuxPane::WaitForRow(std::size_t row, const std::string& text) {
  // The whole row has to equal text, whereas Shows accepts it anywhere within a single row and
  // does not find text that wraps onto the next.
  return WaitFor([&] { return Row(row) == text; });
}

bool TmuxPane::Shows(const std::string& text) {
  for (const std::string& row : Rows()) {
    if (row.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

bool TmuxPane::WaitForText(const std::string& text) {
  return WaitFor([&] { return Shows(text); });
}

std::string TmuxPane::File(const std::string& name) const {
  return ReadFile(Path(name));
}

bool TmuxPane::WaitForFile(const std::string& name) {
  // An empty file counts as not yet written, so waiting for one that stays empty, such as errors
  // after a quiet run, lasts until the deadline.
  return WaitFor([&] { return !File(name).empty(); });
}

bool TmuxPane::WaitForRecordedOutput() {
  // The output passes through a separate cat, which may lag behind the script, so only the marker
  // at the very end shows that the recording is complete.
  return WaitFor([&] {
    const std::string output = File("output");
    return output.size() >= kEndMarker.size() &&
           output.compare(output.size() - kEndMarker.size(), kEndMarker.size(), kEndMarker) == 0;
  });
}

std::string TmuxPane::RecordedOutput() const {
  std::string output = File("output");
  // Without the marker the text is returned as it stands, so this also works while the program is
  // still running.
  if (output.size() >= kEndMarker.size() &&
      output.compare(output.size() - kEndMarker.size(), kEndMarker.size(), kEndMarker) == 0) {
    output.resize(output.size() - kEndMarker.size());
  }
  return output;
}

pid_t TmuxPane::ProgramPid() const {
  // std::stol throws on empty text, so wait for the pid file first.
  return static_cast<pid_t>(std::stol(File("pid")));
}

std::string TmuxPane::PaneModes() const {
  std::string tty = File("tty");
  // The line end would become part of the quoted device path. For empty text find_last_not_of
  // gives npos, and npos + 1 wraps to 0, which erase accepts.
  tty.erase(tty.find_last_not_of('\n') + 1);
  return Shell("stty -F '" + tty + "' -g");
}

std::string TmuxPane::Shown() {
  std::string text;
  for (const std::string& row : Rows()) {
    // The bar makes leading spaces and empty rows visible.
    text += "|" + row + "\n";
  }
  return text;
}

}  // namespace testing_support
