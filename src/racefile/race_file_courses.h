// TakeCourses: the courses of a race file (today's and its past races') read
// by the rule every file's course names are read by (courses/course_name.h),
// so that "plumpton", "LINGFIELD" or "Lingfield (AW)" are the listed
// courses they stand for, and what was taken for what was written. The
// dialogue compares what is typed letter for letter; a file is read as files
// are.
#pragma once

#include <string>
#include <vector>

#include "racecard/typed_race.h"

namespace racefile {

// One course taken for another name than the file wrote.
struct CourseTaken {
  std::string runner;  // the runner whose past race it is; empty for today's race
  int pastRace = 0;    // that past race, from 1 (the most recent); 0 for today's race
  std::string written;
  std::string taken;
  friend bool operator==(const CourseTaken&, const CourseTaken&) = default;
};

// Puts each course of race as the rule reads it, and gives the courses so
// changed: today's first, then the runners' past races in card order. A name
// the rule reads as itself, and one it would make longer than the course
// may be, is kept as written.
std::vector<CourseTaken> TakeCourses(racecard::TypedRace& race);

}  // namespace racefile
