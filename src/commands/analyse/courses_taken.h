// The courses a race file's analysis took for other names than the file
// wrote ("plumpton" taken as PLUMPTON), said in the analysis: as lines of
// text before the printed copy, and as a field of the JSON object. A file
// whose courses are all written as taken is analysed as before, to the byte.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "racefile/race_file_courses.h"

namespace commands::analyse {

// One line for each, ended by "\n": `course "plumpton" taken as PLUMPTON`
// for today's race, `MUDLARK, past race 2: course "Lingfield (AW)" taken as
// LINGFIELD PARK` for a runner's past race. Empty when there are none.
std::string CoursesTakenText(const std::vector<racefile::CourseTaken>& courses);

// The analysis's "coursesTaken": [{"written", "taken"}, {"runner",
// "pastRace", "written", "taken"}, ...].
nlohmann::ordered_json CoursesTakenJson(const std::vector<racefile::CourseTaken>& courses);

}  // namespace commands::analyse
