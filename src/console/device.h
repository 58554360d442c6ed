// What a console backend provides: the keyboard (key by key or line by line),
// the visible screen, the transcript of what was written, timed pauses, and
// waits on the printer.
// Every failure is thrown as RuntimeError; nothing here returns an error code.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/key.h"
#include "screen/screen.h"

namespace console {

class Device {
 public:
  virtual ~Device() = default;

  // True when the keyboard delivers whole lines (a pipe or a file), false when
  // it delivers single keys for the console's own line editor.
  virtual bool ReadsWholeLines() const = 0;
  // Next key; kBreak for Ctrl-C, kEndOfInput when the keyboard is closed.
  virtual Key ReadKey() = 0;
  // Next whole line without its line end ("\n" or "\r\n"); nullopt at the end
  // of input.
  virtual std::optional<std::string> ReadLine() = 0;
  // True when a line read by ReadLine should be echoed by the console (the
  // keyboard did not already show it).
  virtual bool EchoesLines() const { return true; }

  // Brings the visible screen up to date with the model. Called before every
  // wait (a key, a line, a pause) and before the program ends.
  virtual void Present(const screen::Screen& screen) = 0;
  // Text written at the cursor, and line ends, for a transcript.
  virtual void Text(std::string_view utf8) = 0;
  virtual void LineEnd() = 0;

  virtual void Sleep(int milliseconds) = 0;
  // Waits until one of the descriptors can be read (the printer's command
  // has something to say, or has ended), acting on signals and keys as the
  // other waits do; false when the break key came first. By default a plain
  // wait that no break key ends.
  virtual bool WaitReadable(std::span<const int> fds);
  // True once the break key was pressed outside a read (a signal).
  virtual bool BreakPending() { return false; }
  // Writes the program's last line (a runtime error, "^C") where the user
  // will see it when the console itself can no longer be written.
  virtual void LastResort(std::string_view line);
};

}  // namespace console
