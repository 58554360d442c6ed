/*
 * Takes the bracketed marks off the end of a course name one at a time, sorting each into surface,
 * country or kept text. What remains is upper-cased and looked up among the aliases and the Irish
 * courses. The kept marks go back on last, so that both lookups compare the bare name.
 */
#include "resultsfile/course_name.h"

#include <array>

#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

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

bool IsCountryMark(std::string_view mark) {
  if (mark.size() < 2 || mark.size() > 4) {
    return false;
  }
  for (const char c : mark) {
    if (c < 'A' || c > 'Z') {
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
    // The 2 leaves out both brackets: "CORK (IRE)" has its bracket at 5 and size 10, which gives
    // the 3 characters of IRE.
    const std::string_view mark = Stripped(rest.substr(open + 1, rest.size() - open - 2));
    // This test must come first, since "AW" would also pass as a two-letter country mark.
    if (Folded(mark) == "aw") {
      name.surface = Surface::kAllWeather;
    } else if (IsCountryMark(mark) && !countryMarked) {
      name.country = std::string(mark);
      countryMarked = true;
    } else {
      // Marks come off last to first, so each is put in front to restore their order. A second
      // country mark also lands here, because the one nearest the end has already set the country.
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
  // A country written in the file wins over the list; "Cork" alone becomes IRE.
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

}  // namespace resultsfile
