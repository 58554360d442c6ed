// The analyse command's text keeps its columns whatever the names hold: a
// name of wide CJK characters or with a combining accent is right-aligned in
// the table, the top-rated line and the price lines by the columns it takes,
// and the explanation's RATING column stays at the right edge.
#include "commands/analyse/analysis_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "report/explanation.h"
#include "report/report_lines.h"
#include "text/character_width.h"

namespace commands::analyse {
namespace {

const std::string kWide = "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x83\xAD\xE3\x83\xBC\xE3\x82\xBA";
const std::string kAccented =
    "RENE\xCC\x81"
    "E";

racecard::TypedRunner Runner(const std::string& name, int16_t placing, int16_t price) {
  racecard::TypedRunner runner;
  runner.name = name;
  runner.age = 4;
  runner.weightPounds = 126;
  runner.draw = 1;
  runner.price = race::Price{price, 1};
  racecard::TypedPastRace past;
  past.day = 1;
  past.month = 6;
  past.course = "YORK";
  past.furlongs = 8;
  past.prize = 4000;
  past.going = 3;
  past.placing = placing;
  past.startingPrice = {3, 1};
  runner.form.push_back(past);
  return runner;
}

racecard::TypedRace Race() {
  racecard::TypedRace race{racecard::kFlat, "CATTERICK", 15, 6, "2.30", 8, {}};
  race.runners = {Runner(kWide, 1, 8), Runner(kAccented, 2, 12), Runner("SEA BIRD", 3, 20)};
  return race;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The columns up to the end of the name in line, or 0 without it.
std::size_t ColumnsThrough(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(name);
  return at == std::string::npos ? 0 : text::ColumnCount(line.substr(0, at + name.size()));
}

TEST(AnalysisText, RightAlignsEveryNameByTheColumnsItTakes) {
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(Race());
  const std::vector<std::string> lines = LinesOf(AnalysisText(analysis));
  const std::size_t labelColumns = report::kTopRatedLabel.size();
  for (const std::string& name : {kWide, kAccented, std::string("SEA BIRD")}) {
    SCOPED_TRACE(name);
    int seen = 0;
    for (const std::string& line : lines) {
      const std::size_t columns = ColumnsThrough(line, name);
      if (columns == 0) {
        continue;
      }
      ++seen;
      const bool top = line.rfind(report::kTopRatedLabel, 0) == 0;
      EXPECT_EQ(columns, top ? labelColumns + 20 : 20) << line;
    }
    // Its table or top-rated line, and its price line.
    EXPECT_EQ(seen, 2);
  }
}

TEST(ExplanationText, KeepsTheRatingColumnAtTheRightEdge) {
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(Race());
  int headers = 0;
  for (const std::string& line : LinesOf(ExplanationText(analysis))) {
    if (line.find("RATING ") != std::string::npos) {
      ++headers;
      EXPECT_EQ(text::ColumnCount(line), report::kExplanationWidth) << line;
    }
  }
  EXPECT_EQ(headers, 3);
}

}  // namespace
}  // namespace commands::analyse
