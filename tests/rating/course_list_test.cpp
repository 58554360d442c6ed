/*
 * Checks that a course counts as listed only when the typed text equals a listed name exactly,
 * with case, spaces and length all counting. BuildCourseList has to fill the list before the
 * lookups.
 */
#include "rating/course_list.h"

#include <gtest/gtest.h>

#include <string>

namespace rating {
namespace {

TEST(IsListedCourse, MatchesOnlyTheExactName) {
  CourseList list;
  BuildCourseList(list);
  const struct {
    // A std::string, because the last case has a NUL as its eighth character; a C string would end
    // before it and match CARTMEL.
    std::string typed;
    bool listed;
  } cases[] = {
      {"CARTMEL", true},
      {"CATTERICK", true},
      {"FONTWELL PARK", true},
      {"LINGFIELD PARK", true},
      {"PLUMPTON", true},
      {"FAKENHAM", true},
      {"cartmel", false},
      {"Cartmel", false},
      {"CARTMEL ", false},
      {" CARTMEL", false},
      {"LINGFIELD", false},
      {"FONTWELL  PARK", false},
      {"FAKENHAMS", false},
      {"ASCOT", false},
      {"", false},
      {std::string("CARTMEL\0", 8), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsListedCourse(list, c.typed), c.listed) << '"' << c.typed << '"';
  }
}

}  // namespace
}  // namespace rating
