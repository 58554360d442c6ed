/*
 * Holds the course names in one compile-time table, copies it out on request and searches a given
 * list by exact comparison.
 */
#include "rating/course_list.h"

namespace rating {

constexpr CourseList kCourseList = {
    {"", "CARTMEL", "CATTERICK", "FONTWELL PARK", "LINGFIELD PARK", "PLUMPTON", "FAKENHAM"}};

void BuildCourseList(CourseList& list) {
  list = kCourseList;
}

bool IsListedCourse(const CourseList& list, std::string_view name) {
  bool listed = false;
  // Slot 0 is never compared.
  for (std::size_t entry = 1; entry <= 6; ++entry) {
    if (list.names[entry] == name) {
      listed = true;
    }
  }
  return listed;
}

}  // namespace rating
