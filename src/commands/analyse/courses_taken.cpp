/*
 * Turns the list of courses taken under another name into lines of text and into a JSON array,
 * both walking the list in its given order and naming the runner and past race just where a runner
 * is set.
 */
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

nlohmann::ordered_json CoursesTakenJson(const std::vector<racefile::CourseTaken>& courses) {
  // Started as an array so that an empty list gives [] and not null.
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
  return taken;
}

}  // namespace commands::analyse
