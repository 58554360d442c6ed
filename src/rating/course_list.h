// CourseList: the six listed courses, and the exact test of a course name
// against them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rating {

struct CourseList {
  std::array<std::string, 7> names;  // entries 1 to 6
};

void BuildCourseList(CourseList& list);
// True when name equals one of the six entries: same length, same characters,
// letter case and blanks counting.
bool IsListedCourse(const CourseList& list, std::string_view name);

}  // namespace rating
