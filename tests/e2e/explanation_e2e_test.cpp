// What a person sees with --explain: after the report, a key, then the pages
// that explain every rating, in an 80 by 25 tmux pane, in colour and
// without; and the explanation printed after the analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/explanation_text.h"
#include "support/lines.h"
#include "support/race_script.h"
#include "support/run_binary.h"
#include "support/sample_race.h"
#include "support/tmux_pane.h"

namespace {

using testing_support::CellStyle;
using testing_support::PaneRun;
using testing_support::StyledScreen;
using testing_support::TmuxPane;
using testing_support::WaitFor;

using Lines = std::vector<std::string>;

const std::string kFirstPrompt = "Press any key to see how the ratings are made up.";
const std::string kNextPrompt = "Press any key for the next page.";
const std::string kEndOfRace[] = {"Press any key to clear the screen.",
                                  "It will not be possible to retrieve the information on",
                                  "this race once you have done this!"};

// The terminal's SGR numbers: red text on the light grey that the band's
// white background shows as, and bright white on black.
const CellStyle kBand{.text = 31, .background = 47};
const CellStyle kBody{.text = 97, .background = 40};

// The README's sample race as typed, colour on or off, up to and including
// the printer's answers; the end-of-race key and what follows are left out.
Lines ReadmeRaceAnswers(const std::string& colour) {
  Lines lines = testing_support::SplitLines(testing_support::ReadFile(
      std::string(TURFOMEX_TEST_DIR) + "/../examples/catterick-flat-race.txt"));
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  lines.resize(lines.size() - 2);  // the end-of-race key and the no to another race
  lines[0] = colour;
  return lines;
}

// The README race's pages as shown: its band, then the lines, then empty
// rows; the first two runners fill the first page.
Lines ReadmePage(int page) {
  const std::vector<Lines>& blocks = testing_support::SampleRaceBlocks();
  Lines rows = {"           CATTERICK                2.30",
                "HOW THE RATINGS ARE MADE UP:-                                       PAGE " +
                    std::to_string(page) + " OF 2"};
  if (page == 1) {
    rows.insert(rows.end(), blocks[0].begin(), blocks[0].end());
    rows.emplace_back();
    rows.insert(rows.end(), blocks[1].begin(), blocks[1].end());
    rows.emplace_back();
    rows.push_back(kNextPrompt);
  } else {
    rows.insert(rows.end(), blocks[2].begin(), blocks[2].end());
    rows.emplace_back();
    rows.insert(rows.end(), std::begin(kEndOfRace), std::end(kEndOfRace));
  }
  rows.resize(25);
  return rows;
}

class PersonSeesTheExplanation : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  bool WaitForStatus(const std::string& status) {
    return pane_.WaitForFile("status") && pane_.File("status") == status + "\n";
  }

  // The rows now shown, all 25.
  Lines Page() {
    Lines rows = pane_.Rows();
    rows.resize(25);
    return rows;
  }

  TmuxPane pane_;
};

TEST_F(PersonSeesTheExplanation, InColourAfterTheReportThenPrintedAfterTheAnalysis) {
  pane_.Start("colour", PaneRun{.arguments = {"--explain"}});
  pane_.Type(ReadmeRaceAnswers("Y"));
  ASSERT_TRUE(pane_.WaitForRow(12, kFirstPrompt)) << pane_.Shown();
  // The report stands as it always does, the prompt under it.
  EXPECT_EQ(pane_.Row(2), "THE TOP-RATED HORSE IS:-              SEA BIRD");
  EXPECT_EQ(pane_.Row(3), " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going");
  EXPECT_EQ(pane_.Row(10),
            "             NO FORM There is no record of this horse having raced "
            "before.");
  EXPECT_TRUE(pane_.Styled().Shows(12, 1, 80, kBody));

  // Each page under its band, a header bar for each runner and its steps
  // white on black.
  const struct {
    int page;
    int lastRow;
    std::vector<int> headers;
    std::vector<int> steps;
  } pages[] = {{1, 25, {3, 13}, {4, 5, 6, 14, 15}}, {2, 10, {3}, {4, 5}}};
  for (const auto& page : pages) {
    SCOPED_TRACE("page " + std::to_string(page.page));
    pane_.Type({""});
    const Lines want = ReadmePage(page.page);
    ASSERT_TRUE(pane_.WaitForRow(page.lastRow, want[static_cast<std::size_t>(page.lastRow - 1)]))
        << pane_.Shown();
    ASSERT_TRUE(WaitFor([&] { return Page() == want; })) << pane_.Shown();
    const StyledScreen shown = pane_.Styled();
    EXPECT_TRUE(shown.Shows(1, 1, 80, kBand));
    EXPECT_TRUE(shown.Shows(2, 1, 80, kBand));
    for (const int header : page.headers) {
      EXPECT_TRUE(shown.Shows(header, 1, 79, kBand)) << "header bar, row " << header;
      EXPECT_TRUE(shown.Shows(header, 80, 80, kBody)) << "row " << header;
    }
    for (const int step : page.steps) {
      EXPECT_TRUE(shown.Shows(step, 1, 80, kBody)) << "step, row " << step;
    }
    for (const auto& cell : shown.Cells()) {
      EXPECT_FALSE(cell.style.blink || cell.style.bold) << cell.column << "," << cell.row;
    }
  }

  pane_.Type({"", "N"});
  ASSERT_TRUE(WaitForStatus("0")) << pane_.File("status") << pane_.File("errors");
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  EXPECT_EQ(pane_.File("printer"),
            testing_support::SamplePrintJob() + testing_support::SampleRacePrinted());
}

TEST_F(PersonSeesTheExplanation, WithoutColourAFieldOf14OverPagesThatEachWaitForAKey) {
  pane_.Start("plain", PaneRun{.arguments = {"--explain"}});
  Lines answers = testing_support::SessionAnswers({.runners = 14, .racesEach = 3});
  answers[0] = "N";                    // no colour
  answers.resize(answers.size() - 2);  // up to the end-of-race key
  pane_.Type(answers);
  ASSERT_TRUE(pane_.WaitForText(kFirstPrompt)) << pane_.Shown();

  Lines shown;  // the runners' rows of every page
  int pages = 0;
  for (int page = 1;; ++page) {
    pane_.Type({""});
    const std::string number = " PAGE " + std::to_string(page) + " OF ";
    // The last page ends with the end-of-race lines, wherever its runners end.
    const auto endOfRace = [](const Lines& rows) {
      return std::find(rows.begin(), rows.end(), kEndOfRace[0]);
    };
    ASSERT_TRUE(WaitFor([&] {
      const Lines rows = Page();
      return rows[1].find(number) != std::string::npos &&
             (rows[24] == kNextPrompt ||
              (endOfRace(rows) + 2 < rows.end() && *(endOfRace(rows) + 2) == kEndOfRace[2]));
    })) << pane_.Shown();
    const Lines rows = Page();
    for (const auto& cell : pane_.Styled().Cells()) {
      ASSERT_EQ(cell.style, CellStyle{}) << "no colour at " << cell.column << "," << cell.row;
    }
    for (const std::string& row : rows) {
      EXPECT_LE(row.size(), 79u) << row;
    }
    EXPECT_EQ(rows[0], "             CARTMEL                2.30");
    ++pages;
    if (rows[24] != kNextPrompt) {
      EXPECT_TRUE(rows[1].ends_with(" OF " + std::to_string(page))) << rows[1];
      EXPECT_EQ(*(endOfRace(rows) - 1), "");
      shown.insert(shown.end(), rows.begin() + 2, endOfRace(rows));
      break;
    }
    EXPECT_EQ(rows[23], "");
    shown.insert(shown.end(), rows.begin() + 2, rows.begin() + 23);
  }
  EXPECT_GT(pages, 2);

  const std::vector<testing_support::ShownRunner> runners = testing_support::ReadExplanation(shown);
  ASSERT_EQ(runners.size(), 14u);
  for (std::size_t p = 0; p < runners.size(); ++p) {
    EXPECT_EQ(runners[p].position, static_cast<int>(p + 1));
    EXPECT_EQ(runners[p].pointsShown, runners[p].rating) << runners[p].name;
  }

  pane_.Type({"", "N"});
  ASSERT_TRUE(WaitForStatus("0")) << pane_.File("status") << pane_.File("errors");
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  EXPECT_EQ(pane_.File("errors"), "");
}

}  // namespace
