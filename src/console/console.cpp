#include "console/console.h"

#include <utility>
#include <vector>

#include "text/right_aligned.h"
#include "text/utf8.h"

namespace console {

Console::Console(Device& device) : device_(device) {}

void Console::Check() {
  if (pendingError_) {
    RuntimeError error = std::move(*pendingError_);
    pendingError_.reset();
    throw error;
  }
  if (device_.BreakPending()) {
    throw BreakRequested{};
  }
}

void Console::FailAtNextWrite(RuntimeError error) {
  pendingError_ = std::move(error);
}

void Console::SetWindow(int left, int top, int right, int bottom) {
  Check();
  screen_.SetWindow(left, top, right, bottom);
}

void Console::ClearWindow() {
  Check();
  screen_.ClearWindow();
}

void Console::GotoXY(int column, int row) {
  Check();
  screen_.GotoXY(column, row);
}

void Console::SetTextColour(int colour) {
  Check();
  screen_.SetTextColour(colour);
}

void Console::SetBackground(int colour) {
  Check();
  screen_.SetBackground(colour);
}

void Console::PutText(std::string_view utf8, bool toTranscript) {
  // A typed line holds no control character: it became a blank where the
  // line was read. Text from elsewhere (a race file) may still hold one; the
  // screen and the transcript show it as a blank too, so that no escape
  // sequence or bell reaches the terminal that shows a transcript.
  std::string shown;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = text::NextCharacter(utf8, pos);
    if (text::IsControl(c)) {
      c = U' ';
    }
    screen_.Put(c);
    if (toTranscript) {
      text::AppendUtf8(shown, c);
    }
  }
  if (toTranscript) {
    device_.Text(shown);
  }
}

void Console::Write(std::string_view text, int width) {
  Check();
  PutText(text::RightAligned(text, width), true);
}

void Console::WriteNumber(int32_t value, int width) {
  Write(std::to_string(value), width);
}

void Console::LineEnd() {
  Check();
  screen_.LineEnd();
  device_.LineEnd();
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

std::string Console::ReadLine() {
  Check();
  device_.Present(screen_);
  return device_.ReadsWholeLines() ? TakeWholeLine() : EditLine();
}

std::string Console::TakeWholeLine() {
  std::optional<std::string> typed = device_.ReadLine();
  if (!typed) {
    throw RuntimeError(kReadFault, "Console.ReadLine");
  }
  // Controls become blanks here, where the line enters the program, so that
  // the screen, the transcript and the printer all get what the screen shows.
  std::string line = text::FirstCharacters(text::BlankControls(*typed), kLongestLine);
  if (device_.EchoesLines()) {
    PutText(line, true);
    screen_.LineEnd();
    device_.LineEnd();
  } else {
    // The keyboard showed the line itself; keep the model in step only.
    PutText(line, false);
    screen_.LineEnd();
  }
  return line;
}

std::string Console::EditLine() {
  std::string line;
  // Where each typed character was echoed, and how far the screen had
  // scrolled then, so Backspace finds it even after a scroll.
  struct Echo {
    int column;
    int row;
    uint64_t scrolls;
    std::size_t bytes;
  };
  std::vector<Echo> echoes;
  for (;;) {
    const Key key = device_.ReadKey();
    // Keys that change nothing (past the longest line, arrows) are not
    // followed by a repaint.
    bool changed = false;
    switch (key.kind) {
      case Key::Kind::kEndOfInput:
        throw RuntimeError(kReadFault, "Console.ReadLine");
      case Key::Kind::kBreak:
        throw BreakRequested{};
      case Key::Kind::kEnter:
        device_.Text(line);
        screen_.LineEnd();
        device_.LineEnd();
        return line;
      case Key::Kind::kBackspace:
        if (!echoes.empty()) {
          const Echo echo = echoes.back();
          echoes.pop_back();
          line.resize(line.size() - echo.bytes);
          const uint64_t scrolled = screen_.scrollCount() - echo.scrolls;
          const int row = echo.row - static_cast<int>(scrolled > 1000 ? 1000 : scrolled);
          if (row >= 1) {
            screen_.GotoXY(echo.column, row);
            screen_.EraseAtCursor();
          }
          changed = true;
        }
        break;
      case Key::Kind::kCharacter: {
        if (echoes.size() >= kLongestLine || (key.character < 0x20 && key.character != U'\t')) {
          break;
        }
        // A tab or a C1 control is taken as a blank, the one way it shows.
        std::string encoded;
        text::AppendUtf8(encoded, text::IsControl(key.character) ? U' ' : key.character);
        echoes.push_back(Echo{screen_.CursorColumn(), screen_.CursorRow(), screen_.scrollCount(),
                              encoded.size()});
        line += encoded;
        PutText(encoded, false);
        changed = true;
        break;
      }
      case Key::Kind::kOther:
        break;
    }
    if (changed) {
      device_.Present(screen_);
    }
  }
}

void Console::WaitKey() {
  Check();
  device_.Present(screen_);
  if (device_.ReadsWholeLines()) {
    if (!device_.ReadLine()) {
      throw RuntimeError(kReadFault, "Console.WaitKey");
    }
    return;
  }
  const Key key = device_.ReadKey();
  if (key.kind == Key::Kind::kEndOfInput) {
    throw RuntimeError(kReadFault, "Console.WaitKey");
  }
  if (key.kind == Key::Kind::kBreak) {
    throw BreakRequested{};
  }
}

void Console::Delay(int milliseconds) {
  Check();
  device_.Present(screen_);
  device_.Sleep(milliseconds);
}

namespace {

// The printer's wait, done by the device.
class DeviceWait : public PrinterWait {
 public:
  explicit DeviceWait(Device& device) : device_(device) {}
  bool UntilReadable(std::span<const int> fds) override { return device_.WaitReadable(fds); }

 private:
  Device& device_;
};

}  // namespace

void Console::EndPrintJob(PrinterChannel& printer) {
  Check();
  device_.Present(screen_);
  DeviceWait wait(device_);
  printer.EndJob(wait);
}

void Console::WriteClosingLine(std::string_view text, bool ownRow) {
  pendingError_.reset();
  try {
    if (ownRow && screen_.CursorColumn() != 1) {
      screen_.LineEnd();
      device_.LineEnd();
    }
    PutText(text, true);
    screen_.LineEnd();
    device_.LineEnd();
    device_.Present(screen_);
  } catch (const RuntimeError&) {
    device_.LastResort(text);
  }
}

void Console::Finish() {
  try {
    device_.Present(screen_);
  } catch (const RuntimeError&) {
    // Nothing is left to tell: the closing line, if any, was already written.
  }
}

}  // namespace console
