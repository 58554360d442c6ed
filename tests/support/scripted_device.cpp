/*
 * Plays the part of a console device from a queue: typed keys join at the back and ReadKey takes
 * them from the front. Presented screens and pauses are recorded for the tests, and Sleep returns
 * without waiting.
 */
#include "support/scripted_device.h"

#include "support/lines.h"
#include "text/utf8.h"

namespace testing_support {

void ScriptedDevice::Type(std::string_view utf8) {
  // NextCharacter moves pos past the character it decodes.
  for (std::size_t pos = 0; pos < utf8.size();) {
    keys_.push_back(console::Key::Character(text::NextCharacter(utf8, pos)));
  }
}

void ScriptedDevice::TypeLine(std::string_view utf8) {
  Type(utf8);
  keys_.push_back(console::Key::Of(console::Key::Kind::kEnter));
}

void ScriptedDevice::TypeLines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    TypeLine(line);
  }
}

void ScriptedDevice::TypeLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    TypeLine(line);
  }
}

void ScriptedDevice::Present(const screen::Screen& screen) {
  if (watcher_) {
    watcher_(screen);
  }
  presented_ = &screen;
}

std::vector<std::string> ScriptedDevice::TranscriptLines() const {
  return SplitLines(transcript_);
}

void ScriptedDevice::Press(console::Key key) {
  keys_.push_back(key);
}

void ScriptedDevice::Sleep(int milliseconds) {
  pauses_.push_back(milliseconds);
  // A copy is taken because presented_ points at a screen that may change later; before the first
  // Present it is a default screen.
  screensAtPauses_.push_back(presented_ != nullptr ? *presented_ : screen::Screen{});
}

console::Key ScriptedDevice::ReadKey() {
  // An exhausted script reports end of input instead of blocking.
  if (keys_.empty()) {
    return console::Key::Of(console::Key::Kind::kEndOfInput);
  }
  const console::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace testing_support
