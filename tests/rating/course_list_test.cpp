#include "rating/course_list.h"

#include <gtest/gtest.h>

#include <string>

namespace rating {
namespace {

TEST(CourseList, HoldsTheSixCoursesInOrder) {
  CourseList list;
  BuildCourseList(list);
  EXPECT_EQ(list.names[1], "CARTMEL");
  EXPECT_EQ(list.names[2], "CATTERICK");
  EXPECT_EQ(list.names[3], "FONTWELL PARK");
  EXPECT_EQ(list.names[4], "LINGFIELD PARK");
  EXPECT_EQ(list.names[5], "PLUMPTON");
  EXPECT_EQ(list.names[6], "FAKENHAM");
}

TEST(IsListedCourse, MatchesOnlyTheExactName) {
  CourseList list;
  BuildCourseList(list);
  const struct {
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
