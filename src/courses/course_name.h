// CourseName: the one rule by which a course's name in a file (a results
// file, a race file, a racecard) is read: the course as a punter types it,
// with the surface and the country that the file marks on the name.
// "Kempton (AW)" is KEMPTON on the all-weather in GB; "Leopardstown (IRE)" is
// LEOPARDSTOWN in IRE; "Lingfield (AW)" is LINGFIELD PARK and "Fontwell"
// FONTWELL PARK, the names of the program's course list; "plumpton" is
// PLUMPTON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "race/race_kind.h"

namespace courses {

using race::Surface;

struct CourseName {
  std::string course;  // upper case, blanks single, without surface and country marks
  race::Surface surface = race::Surface::kTurf;
  std::string country = "GB";
  bool british = true;
  friend bool operator==(const CourseName&, const CourseName&) = default;
};

// The marks at the end of the name, each in brackets: "(AW)" (any case) is the
// all-weather; two to four capital letters ("(IRE)", "(FR)", "(USA)"), or a
// racing country's code in any case ("(Ire)", "(fr)"), are the country, and
// never part of the name (of two, the last is taken); any other mark
// ("(July)") stays part of the name. A name with no
// country mark is in GB, except the courses of Ireland, which results files
// often write without one. None for a name that is empty without its marks.
std::optional<CourseName> CourseNameOf(std::string_view text);

// The course a file's text names, as CourseNameOf reads it; the text itself
// when it names none (it is empty without its marks).
std::string CourseOf(std::string_view text);

}  // namespace courses
