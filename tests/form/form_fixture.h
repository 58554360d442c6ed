// A scripted console with today's race, one runner, the course list and the
// form entry, for driving the past-race dialogue in tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/runtime_error.h"
#include "form/screens/form_entry.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/course_list.h"
#include "screen/screen.h"
#include "support/scripted_device.h"

namespace form {

// A scripted device that also keeps the screen as it stood at each pause.
class PauseCameraDevice : public testing_support::ScriptedDevice {
 public:
  void Present(const screen::Screen& screen) override {
    lastPresented_ = screen.Text();
    ScriptedDevice::Present(screen);
  }
  void Sleep(int milliseconds) override {
    screensAtPauses_.push_back(lastPresented_);
    ScriptedDevice::Sleep(milliseconds);
  }
  const std::vector<std::string>& screensAtPauses() const { return screensAtPauses_; }

 private:
  std::string lastPresented_;
  std::vector<std::string> screensAtPauses_;
};

struct FormFixture {
  PauseCameraDevice device;
  console::Console con{device};
  racecard::RaceCard card;
  racecard::RunnerTable runners;
  rating::CourseList courses;
  FormEntry entry;
  char colour = 'Y';

  FormFixture() {
    rating::BuildCourseList(courses);
    card.flatAnswer = 'Y';
    runners.runnerCount = 1;
    runners.name[1] = "DESERT ORCHID";
  }

  void Type(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
      device.TypeLine(line);
    }
  }

  std::string Row(int row) const { return con.screen().RowText(row); }
  int TextColourAt(int column, int row) const {
    return con.screen().At(column, row).attributes.text;
  }
  int BackgroundAt(int column, int row) const {
    return con.screen().At(column, row).attributes.background;
  }

  // Everything written and typed so far, one entry per line.
  std::vector<std::string> TranscriptLines() const {
    std::vector<std::string> lines;
    std::string current;
    for (char c : device.transcript()) {
      if (c == '\n') {
        lines.push_back(current);
        current.clear();
      } else {
        current.push_back(c);
      }
    }
    if (!current.empty()) {
      lines.push_back(current);
    }
    return lines;
  }
};

// Runs the dialogue until the typed lines run out, which leaves the screen as
// it stood at the next question; true when that is how it ended.
template <typename Dialogue>
bool RunsOutOfInput(Dialogue dialogue) {
  try {
    dialogue();
  } catch (const console::RuntimeError& error) {
    return error.number == console::kReadFault;
  }
  return false;
}

}  // namespace form
