#include "courses/course_name.h"

#include <array>

#include "text/folded.h"

namespace courses {

namespace {

using text::Folded;
using text::Stripped;
using text::UpperCaseWords;

// Racecourses of Ireland, upper case.
constexpr std::array<std::string_view, 26> kIrishCourses = {
    "BALLINROBE",   "BELLEWSTOWN", "CLONMEL",     "CORK",      "CURRAGH",   "DUNDALK",
    "FAIRYHOUSE",   "GALWAY",      "GOWRAN PARK", "KILBEGGAN", "KILLARNEY", "LAYTOWN",
    "LEOPARDSTOWN", "LIMERICK",    "LISTOWEL",    "NAAS",      "NAVAN",     "PUNCHESTOWN",
    "ROSCOMMON",    "SLIGO",       "THE CURRAGH", "THURLES",   "TIPPERARY", "TRAMORE",
    "WEXFORD",      "DOWN ROYAL"};

// The program's names of the listed courses that files write shorter.
struct Alias {
  std::string_view file;
  std::string_view program;
};
constexpr std::array<Alias, 2> kAliases = {{
    {"LINGFIELD", "LINGFIELD PARK"},
    {"FONTWELL", "FONTWELL PARK"},
}};

// The codes of racing countries as results files mark them, upper case.
constexpr std::array<std::string_view, 36> kCountryCodes = {
    "GB", "IRE", "FR",  "USA", "GER", "ITY", "UAE", "JPN", "AUS", "HK",  "SAF", "CAN",
    "NZ", "ARG", "BRZ", "CHI", "SWE", "NOR", "DEN", "SPA", "SWI", "BEL", "HOL", "TUR",
    "QA", "KSA", "BHR", "SIN", "MAL", "KOR", "IND", "CZE", "POL", "HUN", "AUT", "URU"};

// The mark as a country code: upper case; empty when it is not one.
std::string CountryOfMark(std::string_view mark) {
  if (mark.size() < 2 || mark.size() > 4) {
    return {};
  }
  bool capitals = true;
  std::string upper;
  for (const char c : mark) {
    const bool lower = c >= 'a' && c <= 'z';
    if (!lower && (c < 'A' || c > 'Z')) {
      return {};
    }
    capitals = capitals && !lower;
    upper += lower ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (capitals) {
    return upper;
  }
  for (const std::string_view code : kCountryCodes) {
    if (upper == code) {
      return upper;
    }
  }
  return {};
}

// Whether text is a course already as CourseNameOf reads it: without marks,
// in capitals, blanks single and none at either end, and not a name that
// files write shorter. Most files write their courses so, and are read
// without the rule's copies.
bool IsWrittenAsRead(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.back() == ')') {
    return false;
  }
  char before = '\0';
  for (const char c : text) {
    if ((c >= 'a' && c <= 'z') || c == '\t' || (c == ' ' && before == ' ')) {
      return false;
    }
    before = c;
  }
  for (const Alias& alias : kAliases) {
    if (text == alias.file) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<CourseName> CourseNameOf(std::string_view text) {
  CourseName name;
  bool countryMarked = false;
  std::string_view rest = Stripped(text);
  std::string keptMarks;
  while (!rest.empty() && rest.back() == ')') {
    const std::size_t open = rest.rfind('(');
    if (open == std::string_view::npos) {
      break;
    }
    const std::string_view mark = Stripped(rest.substr(open + 1, rest.size() - open - 2));
    const std::string country = CountryOfMark(mark);
    if (Folded(mark) == "aw") {
      name.surface = race::Surface::kAllWeather;
    } else if (!country.empty()) {
      if (!countryMarked) {
        name.country = country;
        countryMarked = true;
      }
    } else {
      keptMarks = " (" + UpperCaseWords(mark) + ")" + keptMarks;
    }
    rest = Stripped(rest.substr(0, open));
  }
  name.course = UpperCaseWords(rest);
  if (name.course.empty()) {
    return std::nullopt;
  }
  for (const Alias& alias : kAliases) {
    if (name.course == alias.file) {
      name.course = alias.program;
    }
  }
  if (!countryMarked) {
    for (const std::string_view irish : kIrishCourses) {
      if (name.course == irish) {
        name.country = "IRE";
      }
    }
  }
  name.course += keptMarks;
  name.british = name.country == "GB";
  return name;
}

std::string CourseOf(std::string_view text) {
  if (IsWrittenAsRead(text)) {
    return std::string(text);
  }
  const std::optional<CourseName> name = CourseNameOf(text);
  return name ? name->course : std::string(text);
}

}  // namespace courses
