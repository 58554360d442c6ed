// The one rule by which a course's name in a file is read: the surface and
// country marks of results files, the shorter names files give the listed
// courses, and any spelling of a listed course read as that course.
#include "courses/course_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rating/course_list.h"

namespace courses {
namespace {

// Feeds tables of raw text to two functions and compares their whole answers. CourseNameOf gives
// the course, surface, country and a flag that is true in the GB rows, or nullopt when no name is
// left; CourseOf gives the name alone and hands such text back unchanged. Two of the tests also
// look up CourseOf's answer in rating::kCourseList, which fixes the spellings that reach a listed
// course and the near misses that do not.
TEST(CourseNames, TheMarksOfAResultsFileAreTheSurfaceAndTheCountry) {
  struct Case {
    const char* text;
    std::optional<CourseName> expected;
  };
  const Surface aw = Surface::kAllWeather;
  const Surface turf = Surface::kTurf;
  // The rows fix how marks combine. Dundalk reads the same with (AW) before or after (IRE), a
  // repeated mark comes off whole, and Sha Tin(HK) needs no space before its mark. A bracket that
  // is no mark stays, so (July) ends up in the name. Leopardstown is IRE even without a mark.
  const std::vector<Case> cases = {
      {"Kempton (AW)", CourseName{"KEMPTON", aw, "GB", true}},
      {"Lingfield", CourseName{"LINGFIELD PARK", turf, "GB", true}},
      {"Lingfield (AW)", CourseName{"LINGFIELD PARK", aw, "GB", true}},
      {"Lingfield Park", CourseName{"LINGFIELD PARK", turf, "GB", true}},
      {"Fontwell", CourseName{"FONTWELL PARK", turf, "GB", true}},
      {"cartmel", CourseName{"CARTMEL", turf, "GB", true}},
      {" Catterick  Bridge ", CourseName{"CATTERICK BRIDGE", turf, "GB", true}},
      {"Leopardstown (IRE)", CourseName{"LEOPARDSTOWN", turf, "IRE", false}},
      {"Leopardstown", CourseName{"LEOPARDSTOWN", turf, "IRE", false}},
      {"Dundalk (AW) (IRE)", CourseName{"DUNDALK", aw, "IRE", false}},
      {"Chantilly (FR)", CourseName{"CHANTILLY", turf, "FR", false}},
      {"Belmont Park (USA)", CourseName{"BELMONT PARK", turf, "USA", false}},
      {"Newmarket (July)", CourseName{"NEWMARKET (JULY)", turf, "GB", true}},
      {"Ascot (GB)", CourseName{"ASCOT", turf, "GB", true}},
      // A country's mark in any case is the country, never part of the name.
      {"Chantilly (Fr)", CourseName{"CHANTILLY", turf, "FR", false}},
      {"Leopardstown (ire)", CourseName{"LEOPARDSTOWN", turf, "IRE", false}},
      {"Meydan (Uae)", CourseName{"MEYDAN", turf, "UAE", false}},
      {"Sha Tin(HK)", CourseName{"SHA TIN", turf, "HK", false}},
      {"Curragh (IRE) (IRE)", CourseName{"CURRAGH", turf, "IRE", false}},
      {"Dundalk (IRE) (AW)", CourseName{"DUNDALK", aw, "IRE", false}},
      {"Santa Anita (USA) (Usa)", CourseName{"SANTA ANITA", turf, "USA", false}},
      {"", std::nullopt},
      {"(AW)", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CourseNameOf(c.text), c.expected) << c.text;
  }
}

TEST(CourseNames, EverySpellingOfAListedCourseIsThatCourse) {
  struct Case {
    const char* text;
    const char* course;
  };
  const std::vector<Case> cases = {
      {"plumpton", "PLUMPTON"},
      {"Plumpton", "PLUMPTON"},
      {"Plumpton (AW)", "PLUMPTON"},
      {"LINGFIELD", "LINGFIELD PARK"},
      {"Lingfield", "LINGFIELD PARK"},
      {"Lingfield (AW)", "LINGFIELD PARK"},
      {"lingfield (aw)", "LINGFIELD PARK"},
      {"lingfield park", "LINGFIELD PARK"},
      {" Lingfield   Park ", "LINGFIELD PARK"},
      {"FONTWELL", "FONTWELL PARK"},
      {"fontwell", "FONTWELL PARK"},
      {"Fontwell Park", "FONTWELL PARK"},
      {"cartmel", "CARTMEL"},
      {"Catterick", "CATTERICK"},
      {"Fakenham (GB)", "FAKENHAM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CourseOf(c.text), c.course) << c.text;
    // The answer is itself looked up, so a row whose course leaves kCourseList fails here even
    // while CourseOf still returns it.
    EXPECT_TRUE(rating::IsListedCourse(rating::kCourseList, CourseOf(c.text))) << c.text;
  }
}

TEST(CourseNames, ACourseOffTheListIsReadInUpperCaseAndStaysOffIt) {
  struct Case {
    const char* text;
    const char* course;
  };
  // Near misses must not be pulled onto the list: Fontwel is one letter short, Plumpton Park one
  // word too long. Lingfield (July) has its short name lengthened and its bracket kept, and the
  // result is still not the listed LINGFIELD PARK.
  const std::vector<Case> cases = {
      {"york", "YORK"},
      {"Kempton (AW)", "KEMPTON"},
      {"Catterick Bridge", "CATTERICK BRIDGE"},
      {"Lingfield (July)", "LINGFIELD PARK (JULY)"},
      {"Fontwel", "FONTWEL"},
      {"Plumpton Park", "PLUMPTON PARK"},
      {"Leopardstown (IRE)", "LEOPARDSTOWN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CourseOf(c.text), c.course) << c.text;
    EXPECT_FALSE(rating::IsListedCourse(rating::kCourseList, CourseOf(c.text))) << c.text;
  }
}

TEST(CourseNames, AListedNameAndANameOfNoCourseAreKeptAsTheyAre) {
  // A listed name must come back as itself, or reading a name twice could change it. Entries 1 to
  // 6 are picked by number, so a change in the list's length means changing these bounds too.
  for (std::size_t entry = 1; entry <= 6; ++entry) {
    const std::string_view listed = rating::kCourseList.names[entry];
    EXPECT_EQ(CourseOf(listed), listed);
  }
  EXPECT_EQ(CourseOf("YORK"), "YORK");
  EXPECT_EQ(CourseOf(""), "");
  EXPECT_EQ(CourseOf("(AW)"), "(AW)");
  EXPECT_EQ(CourseOf("  "), "  ");
}

TEST(CourseNames, ANameACharacterFromHowTheRuleWritesItIsStillRead) {
  struct Case {
    const char* text;
    const char* course;
  };
  // Some rows are one space, tab or small letter away from finished text, while NEWTON ABBOT and
  // CORK are finished already; both kinds must come out right.
  const std::vector<Case> cases = {
      {"YORK ", "YORK"},
      {" YORK", "YORK"},
      {"YORk", "YORK"},
      {"CATTERICK  BRIDGE", "CATTERICK BRIDGE"},
      {"CATTERICK\tBRIDGE", "CATTERICK BRIDGE"},
      {"YORK (AW)", "YORK"},
      {"CORK (IRE)", "CORK"},
      {"LINGFIELD", "LINGFIELD PARK"},
      {"LINGFIELD PARK (July)", "LINGFIELD PARK (JULY)"},
      {"NEWTON ABBOT", "NEWTON ABBOT"},
      {"ST. MORITZ", "ST. MORITZ"},
      {"CORK", "CORK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CourseOf(c.text), c.course) << c.text;
    const std::optional<CourseName> name = CourseNameOf(c.text);
    // An empty optional has to stop the test here, since the next line reads through it.
    ASSERT_TRUE(name.has_value()) << c.text;
    EXPECT_EQ(name->course, c.course) << c.text;
  }
}

}  // namespace
}  // namespace courses
