#include "commands/analyse/courses_taken.h"

#include <nlohmann/json.hpp>

namespace commands::analyse {

std::string CoursesTakenText(const std::vector<racefile::CourseTaken>& courses) {
  std::string text;
  for (const racefile::CourseTaken& course : courses) {
    if (!course.runner.empty()) {
      text += course.runner + ", past race " + std::to_string(course.pastRace) + ": ";
    }
    text += "course \"" + course.written + "\" taken as " + course.taken + "\n";
  }
  return text;
}

std::string WithCoursesTakenJson(std::string_view line,
                                 const std::vector<racefile::CourseTaken>& courses) {
  if (courses.empty()) {
    return std::string(line);
  }
  nlohmann::ordered_json object = nlohmann::ordered_json::parse(line, nullptr, false);
  if (!object.is_object()) {
    return std::string(line);
  }
  nlohmann::ordered_json taken = nlohmann::ordered_json::array();
  for (const racefile::CourseTaken& course : courses) {
    nlohmann::ordered_json item;
    if (!course.runner.empty()) {
      item["runner"] = course.runner;
      item["pastRace"] = course.pastRace;
    }
    item["written"] = course.written;
    item["taken"] = course.taken;
    taken.push_back(std::move(item));
  }
  object["coursesTaken"] = std::move(taken);
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace commands::analyse
