// An in-process console backend for tests: keys and lines are queued in
// advance, the screen model is read back, pauses are recorded instead of
// slept, and everything written is kept as a transcript. When the queue runs
// dry the keyboard reports the end of input. A break signalled outside a
// read (SIGINT in the real backends) can be set, and every frame presented
// can be watched.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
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
  // Each line in turn, each followed by Enter.
  void TypeLines(std::initializer_list<std::string_view> lines);
  void TypeLines(const std::vector<std::string>& lines);
  // Queues the characters of utf8 without Enter.
  void Type(std::string_view utf8);
  void Press(console::Key key);
  // From now on a break is pending, as after SIGINT.
  void SignalBreak() { breakSignalled_ = true; }
  // Called with the screen at every Present, before it is kept.
  void WatchFrames(std::function<void(const screen::Screen&)> watcher) {
    watcher_ = std::move(watcher);
  }

  bool ReadsWholeLines() const override { return false; }
  console::Key ReadKey() override;
  std::optional<std::string> ReadLine() override { return std::nullopt; }
  void Present(const screen::Screen& screen) override;
  void Text(std::string_view utf8) override { transcript_.append(utf8); }
  void LineEnd() override { transcript_.push_back('\n'); }
  void Sleep(int milliseconds) override;
  bool BreakPending() override { return breakSignalled_; }

  const std::vector<int>& pauses() const { return pauses_; }
  // The screen as it stood during each pause.
  const std::vector<screen::Screen>& screensAtPauses() const { return screensAtPauses_; }
  const std::string& transcript() const { return transcript_; }
  // The transcript cut into its lines.
  std::vector<std::string> TranscriptLines() const;
  std::size_t keysLeft() const { return keys_.size(); }

 private:
  std::deque<console::Key> keys_;
  std::vector<int> pauses_;
  std::string transcript_;
  std::vector<screen::Screen> screensAtPauses_;
  const screen::Screen* presented_ = nullptr;
  bool breakSignalled_ = false;
  std::function<void(const screen::Screen&)> watcher_;
};

}  // namespace testing_support
