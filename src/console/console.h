// The console operations every screen uses: windows, clearing, the cursor,
// colours, writing (optionally right-aligned in a width), reading a typed line
// with echo and Backspace, waiting for a key, pausing, and waiting for the
// printer to finish a job. They act on the screen model and tell the backend;
// a failure throws RuntimeError and the break key throws BreakRequested, at
// the operation where it is seen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/device.h"
#include "console/printer_channel.h"
#include "console/runtime_error.h"
#include "screen/screen.h"

namespace console {

// The line editor keeps at most this many characters; further keys are ignored.
inline constexpr std::size_t kLongestLine = 255;

class Console {
 public:
  explicit Console(Device& device);

  void SetWindow(int left, int top, int right, int bottom);
  // screen::kFullScreen, for one, names the whole screen.
  void SetWindow(const screen::Window& window) {
    SetWindow(window.left, window.top, window.right, window.bottom);
  }
  void ClearWindow();
  void GotoXY(int column, int row);
  // Unconditional colour settings; screens go through the colour rule in
  // dialogue.h, which makes them only when colour is on.
  void SetTextColour(int colour);
  void SetBackground(int colour);

  // Writes text at the cursor; with a width, right-aligned in it: blanks
  // first make up the width (a longer text is written whole). A control
  // character takes one blank cell, on the screen and in the transcript.
  void Write(std::string_view text, int width = 0);
  // Writes a whole number in decimal, "-" first when negative.
  void WriteNumber(int32_t value, int width = 0);
  void LineEnd();
  void WriteLine(std::string_view text = {});

  // Reads one typed line (at most kLongestLine characters, valid UTF-8, each
  // control character a blank), echoed at the cursor; Enter ends it and
  // moves to the next row.
  std::string ReadLine();
  // Waits for one key press, not echoed.
  void WaitKey();
  // Waits the given number of milliseconds.
  void Delay(int milliseconds);
  // Ends the printer's current job with the screen shown first, as at every
  // wait: the printer may take its time, and the break key ends the wait.
  void EndPrintJob(PrinterChannel& printer);
  // Writes the program's closing line (a runtime error, "^C") whatever state
  // the console is in, falling back to the backend's last resort. With
  // ownRow, a line that the cursor is part way along is ended first.
  void WriteClosingLine(std::string_view text, bool ownRow = true);
  // Shows the final state of the screen; called once before the program ends.
  void Finish();

  // Makes the next console write fail with this error (a device that could not
  // be opened at start-up reports itself there).
  void FailAtNextWrite(RuntimeError error);

  const screen::Screen& screen() const { return screen_; }

 private:
  void Check();
  void PutText(std::string_view utf8, bool toTranscript);
  std::string EditLine();
  std::string TakeWholeLine();

  Device& device_;
  screen::Screen screen_;
  std::optional<RuntimeError> pendingError_;
};

}  // namespace console
