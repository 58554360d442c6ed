// A scripted console with today's race, one runner, the course list and the
// form entry, for driving the past-race dialogue in tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/runtime_error.h"
#include "racecard/race_card.h"
#include "racecard/runner_table.h"
#include "rating/course_list.h"
#include "screen/screen.h"
#include "screens/form/form_entry.h"
#include "support/scripted_device.h"

namespace form {

struct FormFixture {
  testing_support::ScriptedDevice device;
  console::Console con{device};
  racecard::RaceCard card;
  racecard::RunnerTable runners;
  rating::CourseList courses;
  screens::form::FormEntry entry;
  char colour = 'Y';

  FormFixture() {
    rating::BuildCourseList(courses);
    card.flatAnswer = 'Y';
    runners.runnerCount = 1;
    runners.name[1] = "DESERT ORCHID";
  }

  void Type(std::initializer_list<std::string_view> lines) { device.TypeLines(lines); }

  std::string Row(int row) const { return con.screen().RowText(row); }
  int TextColourAt(int column, int row) const {
    return con.screen().At(column, row).attributes.text;
  }
  int BackgroundAt(int column, int row) const {
    return con.screen().At(column, row).attributes.background;
  }

  // Everything written and typed so far, one entry per line.
  std::vector<std::string> TranscriptLines() const { return device.TranscriptLines(); }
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
