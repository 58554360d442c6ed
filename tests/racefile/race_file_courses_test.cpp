// A race file's courses taken as the course-name rule reads them: which
// names change, in what order they are told, and a name the rule would make
// longer than a course may be.
#include "racefile/race_file_courses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace racefile {
namespace {

racecard::TypedPastRace PastRaceAt(const std::string& course) {
  racecard::TypedPastRace race;
  race.course = course;
  return race;
}

TEST(TakeCourses, TodaysCourseFirstThenThePastRacesInCardOrder) {
  racecard::TypedRace race;
  race.course = "Lingfield";
  race.runners.push_back({"FIRST", 5, 150, 0, std::nullopt, {PastRaceAt("CARTMEL")}});
  race.runners.push_back(
      {"SECOND", 5, 150, 0, std::nullopt, {PastRaceAt("YORK"), PastRaceAt("fontwell (AW)")}});
  race.runners.push_back({"THIRD", 5, 150, 0, std::nullopt, {PastRaceAt("plumpton")}});
  const std::vector<CourseTaken> taken = TakeCourses(race);
  const std::vector<CourseTaken> expected = {
      {"", 0, "Lingfield", "LINGFIELD PARK"},
      {"SECOND", 2, "fontwell (AW)", "FONTWELL PARK"},
      {"THIRD", 1, "plumpton", "PLUMPTON"},
  };
  EXPECT_EQ(taken, expected);
  EXPECT_EQ(race.course, "LINGFIELD PARK");
  EXPECT_EQ(race.runners[0].form[0].course, "CARTMEL");
  EXPECT_EQ(race.runners[1].form[0].course, "YORK");
  EXPECT_EQ(race.runners[1].form[1].course, "FONTWELL PARK");
  EXPECT_EQ(race.runners[2].form[0].course, "PLUMPTON");
}

TEST(TakeCourses, ANameTheRuleWouldMakeTooLongIsKeptAsWritten) {
  racecard::TypedRace race;
  race.course = "Lingfield (July)";  // LINGFIELD PARK (JULY): 21 characters
  race.runners.push_back({"ONE", 5, 150, 0, std::nullopt, {PastRaceAt("Lingfield (July)")}});
  const std::vector<CourseTaken> taken = TakeCourses(race);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(race.course, "Lingfield (July)");
  EXPECT_EQ(race.runners[0].form[0].course, "LINGFIELD PARK (JULY)");
  EXPECT_EQ(taken[0].runner, "ONE");
}

}  // namespace
}  // namespace racefile
