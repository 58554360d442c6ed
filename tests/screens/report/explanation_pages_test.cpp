#include "screens/report/explanation_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/explanation.h"
#include "screens/report/analysis_report.h"
#include "support/explanation_text.h"
#include "support/page_device.h"
#include "support/rated_field.h"
#include "support/recording_printer.h"
#include "support/scripted_device.h"

namespace report {
namespace {

using testing_support::PastRaceSpec;
using testing_support::RaceSpec;
using testing_support::RatedField;
using testing_support::RateField;
using testing_support::RunnerSpec;

constexpr char kColourOn = 'Y';
constexpr char kColourOff = 'N';

const screen::Attributes kBand{4, 7, false};  // red on white, which shows as light grey
const screen::Attributes kBody{15, 0, false};
const screen::Attributes kDefault{};

using testing_support::PageDevice;

// The sample race of the README: SEA BIRD, RIVER DANCE and NO FORM at
// Catterick, a listed course, over a mile on 15 June.
RaceSpec ReadmeRace() {
  return {.distance = 8,
          .month = 6,
          .dayNumber = 165,
          .listed = true,
          .runners = {{.name = "SEA BIRD",
                       .age = 3,
                       .weightPounds = 126,
                       .races = {{.spChance = 33, .placing = 1, .prizeValue = 5000}},
                       .lastRaceDay = 151},
                      {.name = "RIVER DANCE",
                       .races = {{.spChance = 20,
                                  .placing = 2,
                                  .distance = 7,
                                  .goingScore = 140,
                                  .prizeValue = 3000}},
                       .lastRaceDay = 130},
                      {.name = "NO FORM", .age = 3, .weightPounds = 122}}};
}

// Fourteen runners with three races each and a long name among them: more
// than one page.
RaceSpec FullField() {
  RaceSpec race;
  for (int i = 1; i <= 14; ++i) {
    RunnerSpec runner;
    runner.name = i == 5 ? std::string(120, 'W') + " OF THE WEST" : "RUNNER " + std::to_string(i);
    runner.age = static_cast<int16_t>(2 + i % 5);
    runner.weightPounds = static_cast<int16_t>(120 + i * 2);
    for (int k = 1; k <= 3; ++k) {
      runner.races.push_back({.spChance = static_cast<int16_t>((i * 7 + k * 13) % 60),
                              .placing = static_cast<int16_t>((i + k) % 5),
                              .distance = static_cast<int16_t>(6 + (i + k) % 5),
                              .prizeValue = 1000 * ((i * k) % 7),
                              .listed = (i + k) % 3 == 0});
    }
    runner.lastRaceDay = static_cast<int16_t>(100 + i * 5);
    race.runners.push_back(runner);
  }
  return race;
}

struct PagesFixture {
  PageDevice device;
  console::Console con{device};
  testing_support::RecordingPrinter printer;
  RatedField rated;

  explicit PagesFixture(const RaceSpec& race) : rated(RateField(race)) {
    rated.card.course = "CATTERICK";
  }

  // The report, the explanation and the driver's end-of-race lines; every
  // key wait is answered by one key.
  void Run(char colourMonitor, bool printOut) {
    device.TypeLine(printOut ? "Y" : "N");
    if (printOut) {
      device.TypeLine("Y");
    }
    for (int k = 0; k < 20; ++k) {
      device.Type(" ");
    }
    const analysis::Analysis analysis =
        analysis::AnalysisOf(rated.card, rated.table, rated.steps, {});
    const bool printRequested =
        screens::report::ShowAnalysisReport(con, analysis, colourMonitor, printer);
    screens::report::ShowExplanation(con, colourMonitor, analysis, printer, printRequested);
    scrollsBeforeTheWarning = con.screen().scrollCount();
    con.LineEnd();
    con.WriteLine("Press any key to clear the screen. ");
    con.WriteLine("It will not be possible to retrieve the information on");
    con.WriteLine("this race once you have done this!");
  }

  // The pages as shown: each one waited for a key, and the last is the
  // screen under the end-of-race lines.
  std::vector<screen::Screen> Pages() const {
    std::vector<screen::Screen> pages;
    // The first key waits are the report's two questions' lines (read as
    // keys) and the key under the report.
    for (const screen::Screen& s : device.screensAtKeys) {
      if (s.RowText(2).starts_with(std::string(kExplanationTitle)) &&
          (pages.empty() || pages.back().RowText(2) != s.RowText(2))) {
        pages.push_back(s);
      }
    }
    pages.push_back(con.screen());
    return pages;
  }

  uint64_t scrollsBeforeTheWarning = 0;
};

std::vector<std::string> RowsOf(const screen::Screen& s, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    rows.push_back(s.RowText(row));
  }
  return rows;
}

// A page as shown: the band, then the given lines, then empty rows.
std::vector<std::string> PageRows(int page, int pages, const std::vector<std::string>& lines) {
  std::vector<std::string> rows = {
      "           CATTERICK                2.30",
      "HOW THE RATINGS ARE MADE UP:-                                       PAGE " +
          std::to_string(page) + " OF " + std::to_string(pages)};
  rows.insert(rows.end(), lines.begin(), lines.end());
  rows.resize(25);
  return rows;
}

TEST(ExplanationPages, TheReadmeRaceOnTwoPagesUnderTheirBandWithTheEndOfRaceLinesBelow) {
  PagesFixture f(ReadmeRace());
  f.Run(kColourOn, false);
  const std::vector<std::vector<std::string>>& blocks = testing_support::SampleRaceBlocks();
  // The first two runners fill the first page; the third does not fit under them.
  std::vector<std::string> first = blocks[0];
  first.emplace_back();
  first.insert(first.end(), blocks[1].begin(), blocks[1].end());
  first.emplace_back();
  first.emplace_back("Press any key for the next page.");
  std::vector<std::string> last = blocks[2];
  last.insert(last.end(), {"", "Press any key to clear the screen.",
                           "It will not be possible to retrieve the information on",
                           "this race once you have done this!"});
  const std::vector<screen::Screen> pages = f.Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(RowsOf(pages[0], 1, 25), PageRows(1, 2, first));
  EXPECT_EQ(RowsOf(pages[1], 1, 25), PageRows(2, 2, last));
  EXPECT_EQ(f.con.screen().scrollCount(), f.scrollsBeforeTheWarning);
  // The key under the report, one for the first page, then none until the
  // end-of-race key.
  ASSERT_EQ(f.device.screensAtKeys.size(), 4u);  // the print-out answer, Enter, two keys
  const screen::Screen& report = f.device.screensAtKeys[2];
  EXPECT_EQ(report.RowText(12), "Press any key to see how the ratings are made up.");
  EXPECT_EQ(report.RowText(3), " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going");
}

TEST(ExplanationPages, EveryRunnerOnceInRankedOrderOverPagesThatEachWaitForAKey) {
  PagesFixture f(FullField());
  f.Run(kColourOn, false);
  const std::vector<screen::Screen> pages = f.Pages();
  ASSERT_GE(pages.size(), 3u);
  const std::vector<RunnerExplanation> field = ExplainField(f.rated.table, f.rated.steps);

  std::vector<std::string> shown;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const screen::Screen& page = pages[p];
    EXPECT_TRUE(page.RowText(2).ends_with("PAGE " + std::to_string(p + 1) + " OF " +
                                          std::to_string(pages.size())));
    const bool last = p + 1 == pages.size();
    if (!last) {
      EXPECT_EQ(page.RowText(25), "Press any key for the next page.");
      EXPECT_EQ(page.RowText(24), "");
    }
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(page.At(80, row).character, U' ') << "row " << row;
    }
    for (const std::string& row : RowsOf(page, 3, last ? 20 : 23)) {
      shown.push_back(row);
    }
  }
  const std::vector<testing_support::ShownRunner> runners = testing_support::ReadExplanation(shown);
  ASSERT_EQ(runners.size(), field.size());
  for (std::size_t p = 0; p < runners.size(); ++p) {
    SCOPED_TRACE("position " + std::to_string(p + 1));
    EXPECT_EQ(runners[p].position, static_cast<int>(p + 1));
    EXPECT_EQ(runners[p].rating, f.rated.table.rating[p + 1]);
    EXPECT_EQ(runners[p].pointsShown, runners[p].rating);
  }
  EXPECT_EQ(f.con.screen().scrollCount(), f.scrollsBeforeTheWarning);
}

TEST(ExplanationPages, ColouredAsTheReportWhenColourIsOnAndNotAtAllWhenOff) {
  for (const char colour : {kColourOn, kColourOff}) {
    SCOPED_TRACE(std::string("colour ") + colour);
    PagesFixture f(ReadmeRace());
    f.Run(colour, false);
    const screen::Screen& page = f.con.screen();
    const bool on = colour == kColourOn;
    for (int column = 1; column <= 80; ++column) {
      for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(page.At(column, row).attributes, on ? kBand : kDefault);
      }
    }
    // A runner's header is a bar in the band's colours, its steps white on
    // black, and so is the rest of the lower window.
    for (int column = 1; column <= 79; ++column) {
      EXPECT_EQ(page.At(column, 3).attributes, on ? kBand : kDefault) << column;
      EXPECT_EQ(page.At(column, 4).attributes, on ? kBody : kDefault) << column;
      EXPECT_EQ(page.At(column, 24).attributes, on ? kBody : kDefault) << column;
    }
    EXPECT_EQ(page.At(80, 3).attributes, on ? kBody : kDefault);
  }
}

TEST(ExplanationPages, PrintedAfterTheAnalysisAsAJobOfItsOwnWithCarriageReturnLineFeed) {
  PagesFixture f(ReadmeRace());
  f.Run(kColourOff, true);
  const std::string& bytes = f.printer.bytes();
  const std::string explanation = testing_support::SampleRacePrinted();
  ASSERT_TRUE(bytes.ends_with(explanation)) << bytes;
  // The analysis comes first, whole, and each is its own print job.
  const std::string analysis = bytes.substr(0, bytes.size() - explanation.size());
  EXPECT_TRUE(
      analysis.starts_with("           CATTERICK                2.30\r\n"
                           "THE TOP-RATED HORSE IS:-              SEA BIRD\r\n"));
  EXPECT_TRUE(
      analysis.ends_with("NO FORM There is no record of this horse having raced "
                         "before.\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(f.printer.jobsEnded(), 2);
  EXPECT_EQ(f.printer.titles(),
            (std::vector<std::string>{"CATTERICK 2.30", "CATTERICK 2.30 explained"}));
}

// A key prompt's line is ended once its key is pressed, so that a transcript
// of the session goes on on the next line.
TEST(ExplanationPages, EachKeyPromptIsEndedByALineEndInTheTranscript) {
  PagesFixture f(ReadmeRace());
  f.Run(kColourOff, false);
  const std::string& transcript = f.device.transcript();
  for (const std::string prompt : {"Press any key to see how the ratings are made up. ",
                                   "Press any key for the next page. "}) {
    EXPECT_NE(transcript.find(prompt + "\n"), std::string::npos) << prompt;
  }
}

TEST(ExplanationPages, NothingPrintedWithoutAPrintOutAndNothingAtAllWithoutRunners) {
  {
    PagesFixture f(ReadmeRace());
    f.Run(kColourOn, false);
    EXPECT_EQ(f.printer.bytes(), "");
    EXPECT_EQ(f.printer.jobsEnded(), 0);
  }
  PagesFixture f(RaceSpec{});
  f.Run(kColourOn, true);
  EXPECT_EQ(f.printer.jobsEnded(), 1);  // the analysis only
  EXPECT_EQ(f.con.screen().RowText(2), "No horses were entered for this race.");
  EXPECT_EQ(f.con.screen().Text().find(kExplanationTitle), std::string::npos);
  EXPECT_EQ(f.device.screensAtKeys.size(), 4u);  // the two answers, each with Enter
}

}  // namespace
}  // namespace report
