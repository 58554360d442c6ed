/*
 * Rewrites the course names of a typed race in place and records each change. TakeCourses passes
 * today's course and then the past ones through Take, which changes a name only when CourseOf
 * reads it differently and the new name fits.
 */
#include "racefile/race_file_courses.h"

#include "courses/course_name.h"
#include "form/past_race.h"
#include "racecard/race_card.h"
#include "text/utf8.h"

namespace racefile {

namespace {

// course as the rule reads it, when that differs from what is written and
// fits in most characters.
bool Take(std::string& course, std::size_t most, std::string& written) {
  std::string taken = courses::CourseOf(course);
  if (taken == course || text::CharacterCount(taken) > most) {
    return false;
  }
  // The old name is moved out before course is overwritten, or the record would lose what the file
  // wrote.
  written = std::move(course);
  course = std::move(taken);
  return true;
}

}  // namespace

std::vector<CourseTaken> TakeCourses(racecard::TypedRace& race) {
  std::vector<CourseTaken> taken;
  CourseTaken today;
  if (Take(race.course, racecard::kCourseLength, today.written)) {
    today.taken = race.course;
    taken.push_back(std::move(today));
  }
  for (racecard::TypedRunner& runner : race.runners) {
    for (std::size_t r = 0; r < runner.form.size(); ++r) {
      CourseTaken past;
      if (Take(runner.form[r].course, form::kPastCourseLength, past.written)) {
        past.runner = runner.name;
        // Counted from 1, as 0 stands for today's race.
        past.pastRace = static_cast<int>(r + 1);
        past.taken = runner.form[r].course;
        taken.push_back(std::move(past));
      }
    }
  }
  return taken;
}

}  // namespace racefile
