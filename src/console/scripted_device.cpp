/*
 * Plays queued keys back in the order they were typed, then reports a closed keyboard once the
 * queue is empty, and logs pauses instead of waiting.
 */
#include "console/scripted_device.h"

#include "console/utf8.h"

namespace console {

void ScriptedDevice::Type(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    keys_.push_back(Key::Character(NextCharacter(utf8, pos)));
  }
}

void ScriptedDevice::TypeLine(std::string_view utf8) {
  Type(utf8);
  keys_.push_back(Key::Of(Key::Kind::kEnter));
}

void ScriptedDevice::Press(Key key) {
  keys_.push_back(key);
}

void ScriptedDevice::Sleep(int milliseconds) {
  pauses_.push_back(milliseconds);
  // Copied, since the presented screen may change after the pause.
  screensAtPauses_.push_back(presented_ != nullptr ? *presented_ : Screen{});
}

Key ScriptedDevice::ReadKey() {
  if (keys_.empty()) {
    return Key::Of(Key::Kind::kEndOfInput);
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace console
