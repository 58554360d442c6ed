#include "rating/course_list.h"

namespace rating {

void BuildCourseList(CourseList& list) {
  list.names = {"",         "CARTMEL", "CATTERICK", "FONTWELL PARK", "LINGFIELD PARK",
                "PLUMPTON", "FAKENHAM"};
}

bool IsListedCourse(const CourseList& list, std::string_view name) {
  bool listed = false;
  for (std::size_t entry = 1; entry <= 6; ++entry) {
    if (list.names[entry] == name) {
      listed = true;
    }
  }
  return listed;
}

}  // namespace rating
