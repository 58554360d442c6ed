// An in-process console backend for tests: keys and lines are queued in
// advance, the screen model is read back, pauses are recorded instead of
// slept, and everything written is kept as a transcript. When the queue runs
// dry the keyboard reports the end of input.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"

namespace testing_support {

class ScriptedDevice : public console::Device {
 public:
  // Queues the characters of utf8 then Enter.
  void TypeLine(std::string_view utf8);
  // Queues the characters of utf8 without Enter.
  void Type(std::string_view utf8);
  void Press(console::Key key);

  bool ReadsWholeLines() const override { return false; }
  console::Key ReadKey() override;
  std::optional<std::string> ReadLine() override { return std::nullopt; }
  void Present(const screen::Screen& screen) override { presented_ = &screen; }
  void Text(std::string_view utf8) override { transcript_.append(utf8); }
  void LineEnd() override { transcript_.push_back('\n'); }
  void Sleep(int milliseconds) override;

  const std::vector<int>& pauses() const { return pauses_; }
  // The screen as it stood during each pause.
  const std::vector<screen::Screen>& screensAtPauses() const { return screensAtPauses_; }
  const std::string& transcript() const { return transcript_; }
  std::size_t keysLeft() const { return keys_.size(); }

 private:
  std::deque<console::Key> keys_;
  std::vector<int> pauses_;
  std::string transcript_;
  std::vector<screen::Screen> screensAtPauses_;
  const screen::Screen* presented_ = nullptr;
};

}  // namespace testing_support
