// CourseList: the six listed courses, a table fixed when the program is
// compiled, and the exact test of a course name against them.
#pragma once

#include <array>
#include <string_view>

namespace rating {

struct CourseList {
  std::array<std::string_view, 7> names;  // entries 1 to 6
};

// The list, the one table every course is tested against.
extern const CourseList kCourseList;

// Fills list from kCourseList, as the start-up builds its list.
void BuildCourseList(CourseList& list);
// True when name equals one of the six entries: same length, same characters,
// letter case and blanks counting.
bool IsListedCourse(const CourseList& list, std::string_view name);

}  // namespace rating
