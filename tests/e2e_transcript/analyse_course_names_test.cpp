// A race file's course names as a punter writes them ("plumpton",
// "LINGFIELD", "Lingfield (AW)"), read as the listed courses they stand for
// by analyse, which says what it took; and a file loaded into the dialogue
// read the same way. Through the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// Today's course and the courses of three past races: MUDLARK's last win
// and its second before it, and TIDEWAY's last win.
struct Courses {
  std::string today;
  std::string mudlarkWin;
  std::string mudlarkSecond;
  std::string tidewayWin;
};

std::string RaceFile(const Courses& c) {
  return "turfomex = 1\n"
         "[race]\ntype = \"hurdle\"\ncourse = \"" +
         c.today +
         "\"\nday = 12\nmonth = 3\ntime = \"2.10\"\nfurlongs = 16\n"
         "[[runners]]\nname = \"MUDLARK\"\nage = 6\nweight = \"11-4\"\n"
         "[[runners.form]]\nday = 20\nmonth = 2\ncourse = \"" +
         c.mudlarkWin +
         "\"\nfurlongs = 17\nprize = 4200\ngoing = \"Soft\"\nplacing = 1\nsp = \"3/1\"\n"
         "[[runners.form]]\ncourse = \"" +
         c.mudlarkSecond +
         "\"\nfurlongs = 18\nprize = 3100\ngoing = \"Good/Soft\"\nplacing = 2\nsp = \"5/1\"\n"
         "[[runners]]\nname = \"TIDEWAY\"\nage = 7\nweight = \"11-0\"\n"
         "[[runners.form]]\nday = 1\nmonth = 3\ncourse = \"" +
         c.tidewayWin +
         "\"\nfurlongs = 16\nprize = 3900\ngoing = \"Good\"\nplacing = 1\nsp = \"7/2\"\n";
}

struct AnalyseCourseNames : ::testing::Test {
  TempDir dir;

  testing_support::BinaryRun Analyse(const std::string& name, const Courses& courses,
                                     const std::vector<std::string>& options = {}) {
    const std::string file = dir.Path(name);
    WriteFile(file, RaceFile(courses));
    std::vector<std::string> arguments = {"analyse"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(file);
    return RunBinary("", {}, arguments);
  }
};

TEST_F(AnalyseCourseNames, ACourseWrittenAsResultsFilesWriteItIsTheListedCourseAndIsSaid) {
  struct Case {
    Courses written;
    Courses listed;  // the same race with every course written as listed
    std::string said;
  };
  const std::vector<Case> cases = {
      {{"plumpton", "Plumpton", "FONTWELL", "Lingfield (AW)"},
       {"PLUMPTON", "PLUMPTON", "FONTWELL PARK", "LINGFIELD PARK"},
       "course \"plumpton\" taken as PLUMPTON\n"
       "MUDLARK, past race 1: course \"Plumpton\" taken as PLUMPTON\n"
       "MUDLARK, past race 2: course \"FONTWELL\" taken as FONTWELL PARK\n"
       "TIDEWAY, past race 1: course \"Lingfield (AW)\" taken as LINGFIELD PARK\n"},
      {{"LINGFIELD", "lingfield park", "York", "Lingfield  Park"},
       {"LINGFIELD PARK", "LINGFIELD PARK", "YORK", "LINGFIELD PARK"},
       "course \"LINGFIELD\" taken as LINGFIELD PARK\n"
       "MUDLARK, past race 1: course \"lingfield park\" taken as LINGFIELD PARK\n"
       "MUDLARK, past race 2: course \"York\" taken as YORK\n"
       "TIDEWAY, past race 1: course \"Lingfield  Park\" taken as LINGFIELD PARK\n"},
      {{"Lingfield (AW)", "CARTMEL", "CARTMEL", "Fontwell"},
       {"LINGFIELD PARK", "CARTMEL", "CARTMEL", "FONTWELL PARK"},
       "course \"Lingfield (AW)\" taken as LINGFIELD PARK\n"
       "TIDEWAY, past race 1: course \"Fontwell\" taken as FONTWELL PARK\n"},
      // Off the list, in upper case as the dialogue's caps lock gives it.
      {{"york", "Plumpton", "YORK", "FONTWELL PARK"},
       {"YORK", "PLUMPTON", "YORK", "FONTWELL PARK"},
       "course \"york\" taken as YORK\n"
       "MUDLARK, past race 1: course \"Plumpton\" taken as PLUMPTON\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written.today);
    const auto listed = Analyse("listed.toml", c.listed, {"--explain"});
    ASSERT_EQ(listed.status, 0) << listed.errors;
    EXPECT_EQ(listed.output.find("taken as"), std::string::npos) << listed.output;
    const auto written = Analyse("written.toml", c.written, {"--explain"});
    EXPECT_EQ(written.status, 0) << written.errors;
    EXPECT_EQ(written.errors, "");
    // What was taken, then the analysis of the race as listed, to the byte.
    EXPECT_EQ(written.output, c.said + listed.output);

    const auto listedJson = Analyse("listed.toml", c.listed, {"--json"});
    const auto writtenJson = Analyse("written.toml", c.written, {"--json"});
    EXPECT_EQ(listedJson.output.find("coursesTaken"), std::string::npos) << listedJson.output;
    nlohmann::json got = nlohmann::json::parse(writtenJson.output);
    nlohmann::json expected = nlohmann::json::parse(listedJson.output);
    ASSERT_TRUE(got.contains("coursesTaken")) << writtenJson.output;
    const nlohmann::json taken = got["coursesTaken"];
    got.erase("coursesTaken");
    got.erase("file");
    expected.erase("file");
    EXPECT_EQ(got, expected);
    EXPECT_EQ(taken.size(),
              static_cast<std::size_t>(std::count(c.said.begin(), c.said.end(), '\n')));
    EXPECT_EQ(taken.back()["taken"], c.listed.tidewayWin == c.written.tidewayWin
                                         ? c.listed.mudlarkWin
                                         : c.listed.tidewayWin);
  }
}

TEST_F(AnalyseCourseNames, AListedCourseInAnyCaseGivesTheListedCoursePoints) {
  // MUDLARK's last win was at Plumpton, today's race is there: the bonus,
  // where the name read letter for letter would cost it the penalty.
  const auto run =
      Analyse("race.toml", {"plumpton", "Plumpton", "Fontwell", "lingfield (AW)"}, {"--explain"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("            PLUMPTON                2.10\n"
                            "THE TOP-RATED HORSE IS:-               MUDLARK\n"
                            " RATING:- 54 "),
            std::string::npos)
      << run.output;
  const std::size_t tideway = run.output.find(" 2 TIDEWAY ");
  ASSERT_NE(tideway, std::string::npos) << run.output;
  const std::string bonus = "  course      +10  last win on a listed course, as today's is\n";
  EXPECT_LT(run.output.find(bonus), tideway) << run.output;
  EXPECT_NE(run.output.find(bonus, tideway), std::string::npos) << run.output;

  const auto json =
      Analyse("race.toml", {"plumpton", "Plumpton", "Fontwell", "lingfield (AW)"}, {"--json"});
  const nlohmann::json object = nlohmann::json::parse(json.output);
  EXPECT_EQ(object["course"], "PLUMPTON");
  EXPECT_EQ(object["runners"][0]["name"], "MUDLARK");
  EXPECT_EQ(object["runners"][0]["rating"], 54);
  EXPECT_EQ(object["coursesTaken"][0],
            nlohmann::json({{"written", "plumpton"}, {"taken", "PLUMPTON"}}));
  EXPECT_EQ(object["coursesTaken"][3], nlohmann::json({{"runner", "TIDEWAY"},
                                                       {"pastRace", 1},
                                                       {"written", "lingfield (AW)"},
                                                       {"taken", "LINGFIELD PARK"}}));
}

TEST_F(AnalyseCourseNames, ALoadedFilesCoursesAreReadAsAnalyseReadsThem) {
  std::string example =
      ReadFile(std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.toml");
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"course = \"CATTERICK\"", "course = \"catterick\""},
           {"course = \"REDCAR\"", "course = \"Redcar\""}}) {
    ASSERT_NE(example.find(from), std::string::npos);
    example.replace(example.find(from), from.size(), to);
  }
  const std::string file = dir.Path("race.toml");
  WriteFile(file, example);
  const std::string races = dir.Path("races");
  // Colour off, the first race; both reviews, each past race's review and
  // the further-race question declined; NO FORM without a race; printed;
  // no more races.
  const auto run =
      RunBinary("N\n\nY\nY\nN\nN\nN\nN\nN\nN\nN\nY\nY\n\nN\n",
                {{"TURFOMEX_PRINTER", dir.Path("printed.txt")}}, {"--load", file, "--save", races});
  ASSERT_EQ(run.status, 0) << run.output << run.errors;
  const std::string saved = ReadFile(races + "/CATTERICK-15-06-2.30.toml");
  EXPECT_NE(saved.find("course = \"CATTERICK\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("course = \"REDCAR\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("catterick"), std::string::npos) << saved;
}

}  // namespace
