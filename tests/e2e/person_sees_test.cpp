// What a person sees at the keyboard: the real binary in an 80 by 25 tmux
// pane (support/tmux_pane.h), typed at like a user would, its screens read
// back with their colours. Each session costs the program's own pauses (a
// second after the banner, three at the farewell), so a session checks many
// screens on its way through the races.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/lines.h"
#include "support/race_script.h"
#include "support/run_binary.h"
#include "support/sample_race.h"
#include "support/tmux_pane.h"
#include "text/right_aligned.h"
#include "text/utf8.h"

namespace {

using testing_support::Blanks;
using testing_support::CellStyle;
using testing_support::IndexOf;
using testing_support::PaneRun;
using testing_support::RaceAnswers;
using testing_support::RaceScript;
using testing_support::SessionAnswers;
using testing_support::StyledScreen;
using testing_support::TmuxPane;
using testing_support::WaitFor;

using Lines = std::vector<std::string>;

using text::CharacterCount;

// A value right-aligned in width columns, as the screens write numbers and names.
std::string Right(const std::string& value, int width) {
  return text::RightAligned(value, width);
}

// SGR numbers: 30 + ANSI colour for text, 90 + for bright text, 40 + for the
// background. The console's blue, cyan and red are the terminal's 4, 6, 1.
CellStyle Style(int text, int background, bool blink = false) {
  return CellStyle{.text = text, .background = background, .bold = false, .blink = blink};
}

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// The answers from index `from` up to, not including, index `to`.
Lines Slice(const Lines& lines, std::size_t from, std::size_t to) {
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(from),
               lines.begin() + static_cast<std::ptrdiff_t>(to));
}

const std::string kColourPrompt =
    "Is your monitor colour? ... y/n";  // capture drops the last blank
const std::string kEndOfRace[] = {"Press any key to clear the screen.",
                                  "It will not be possible to retrieve the information on",
                                  "this race once you have done this!"};
const std::string kNames14[] = {
    "ARKLE",      "MILL HOUSE", "DESERT ORCHID",    "RED RUM",     "BEST MATE",
    "KAUTO STAR", "DENMAN",     "SEA PIGEON",       "NIGHT NURSE", "DAWN RUN",
    "ISTABRAQ",   "FRANKEL",    "BRIGADIER GERARD", "SHERGAR"};

class PersonSees : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  // Waits until every listed row shows its text; the lowest row is painted
  // last, so the rest of that screen is there too.
  bool WaitForRows(const std::vector<std::pair<std::size_t, std::string>>& rows) {
    return WaitFor([&] {
      const std::vector<std::string> shown = pane_.Rows();
      return std::all_of(rows.begin(), rows.end(), [&](const auto& row) {
        return row.first <= shown.size() && shown[row.first - 1] == row.second;
      });
    });
  }

  bool WaitForStatus(const std::string& status) {
    return pane_.WaitForFile("status") && pane_.File("status") == status + "\n";
  }

  // Session 1, colour on: the introduction's windows and colours.
  void IntroductionInColour() {
    ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
    for (const auto& cell : pane_.Styled().Cells()) {
      ASSERT_EQ(cell.style, CellStyle{})
          << "the start-up colours, at " << cell.column << "," << cell.row;
    }

    pane_.Type({"Y"});
    ASSERT_TRUE(pane_.WaitForRow(16, Blanks(43) + "Press any key to continue ..."))
        << pane_.Shown();
    StyledScreen description = pane_.Styled();
    EXPECT_EQ(pane_.Row(1), Blanks(27) + "WELCOME TO TURFOMEX");
    for (int row = 1; row <= 3; ++row) {
      EXPECT_TRUE(description.Shows(row, 1, 80, Style(35, 46))) << "banner row " << row;
    }
    EXPECT_EQ(pane_.Row(4), Blanks(16) + "You can analyse UP TO 14 RUNNERS in any one race.");
    for (int row = 4; row <= 25; ++row) {
      EXPECT_TRUE(description.Shows(row, 1, 80, Style(32, 40))) << "description row " << row;
    }

    pane_.Type({""});  // the one key
    ASSERT_TRUE(pane_.WaitForRow(9, "Have you done this? ... y/n?")) << pane_.Shown();
    StyledScreen caps = pane_.Styled();
    EXPECT_EQ(pane_.Row(2), Blanks(20) + "Please follow the instructions carefully.");
    EXPECT_TRUE(caps.Shows(2, 1, 80, Style(34, 40)));
    EXPECT_TRUE(caps.Shows(4, 1, 80, Style(34, 40)));
    EXPECT_EQ(pane_.Row(6), "Please switch on the \"caps lock\" on your keyboard");
    EXPECT_TRUE(caps.Shows(6, 1, 49, Style(93, 40))) << "yellow is bright, not bold";
    EXPECT_TRUE(caps.Shows(7, 1, 44, Style(93, 40)));
    EXPECT_TRUE(caps.Shows(9, 1, 24, Style(93, 40)));
    EXPECT_TRUE(caps.Shows(9, 25, 28, Style(97, 40))) << "y/n? in white";
    for (const auto& cell : caps.Cells()) {
      EXPECT_FALSE(cell.style.bold || cell.style.blink) << cell.column << "," << cell.row;
    }

    pane_.Type({"Y"});
    ASSERT_TRUE(pane_.WaitForRow(11, "Would you like to analyse a race? ... y/n")) << pane_.Shown();
    EXPECT_EQ(pane_.Row(9), "Have you done this? ... y/n? Y");
    EXPECT_TRUE(pane_.Styled().Shows(11, 1, 80, Style(32, 40)));
  }

  // A Flat race of three runners with a course and a runner put right at the
  // reviews, printed.
  void AmendedFlatRace() {
    pane_.Type({"Y"});
    ASSERT_TRUE(pane_.WaitForRow(1, "Is the race a Flat race? ... y/n?")) << pane_.Shown();
    EXPECT_TRUE(pane_.Styled().Shows(1, 1, 80, Style(97, 44)));

    pane_.Type({"Y",           "CATTERIK", "15", "6",  "2.30", "N",
                "1",           "0",                           // a slip in the course
                "SEA BIRD",    "3",        "9",  "0",  "4",   //
                "RIVER DANSE", "4",        "10", "0",  "17",  // and in a name and draw
                "NO FORM",     "3",        "8",  "10", "2",    "*"});
    const std::string box = Blanks(9);
    const std::string question = box + "Do you wish to amend any of this information? ... y/n";
    ASSERT_TRUE(WaitForRows({{7, box + "1 The course is ... CATTERIK"}, {17, question}}))
        << pane_.Shown();
    EXPECT_EQ(pane_.Row(5), box + "Please check these details.");
    EXPECT_EQ(pane_.Row(9), box + "2 The date of the race is ... 15/6");
    EXPECT_EQ(pane_.Row(11), box + "3 The race time is ... 2.30");
    EXPECT_EQ(pane_.Row(13), box + "4 The distance is ...  1 miles 0 furlongs");
    EXPECT_EQ(pane_.Row(15), box + "5 The race is over the Flat.");
    const StyledScreen review = pane_.Styled();
    const struct {
      int row;
      int text;
    } lines[] = {{5, 30}, {7, 32}, {9, 36}, {11, 36}, {13, 93}, {15, 97}, {17, 30}};
    for (const auto& line : lines) {
      EXPECT_TRUE(review.Shows(line.row, 10, 70, Style(line.text, 44))) << "row " << line.row;
    }
    for (int row = 5; row <= 20; ++row) {
      EXPECT_TRUE(review.HasBackground(row, 10, 70, 44)) << "the box, row " << row;
      EXPECT_TRUE(review.HasBackground(row, 1, 9, 46)) << "left of the box, row " << row;
      EXPECT_TRUE(review.HasBackground(row, 71, 80, 46)) << "right of the box, row " << row;
    }

    pane_.Type({"Y", "1", "CATTERICK"});
    ASSERT_TRUE(WaitForRows({{7, box + "1 The course is ... CATTERICK"}, {17, question}}))
        << pane_.Shown();
    EXPECT_EQ(pane_.Row(9), box + "2 The date of the race is ... 15/6");

    pane_.Type({"N"});
    const std::string runnersQuestion = "Do you wish to amend any of this information? ... y/n";
    ASSERT_TRUE(
        WaitForRows({{1, "Please check the following race details."}, {9, runnersQuestion}}))
        << pane_.Shown();
    EXPECT_EQ(pane_.Row(3), "             HORSE         AGE STONES POUNDS    DRAW");
    EXPECT_EQ(pane_.Row(5), "  1              SEA BIRD    3      9      0       4");
    EXPECT_EQ(pane_.Row(6), "  2           RIVER DANSE    4     10      0      17");
    EXPECT_EQ(pane_.Row(7), "  3               NO FORM    3      8     10       2");
    const StyledScreen runners = pane_.Styled();
    EXPECT_TRUE(runners.Shows(1, 1, 80, Style(30, 46)));
    EXPECT_TRUE(runners.Shows(3, 1, 80, Style(31, 46)));
    EXPECT_TRUE(runners.Shows(6, 1, 80, Style(34, 46)));
    EXPECT_TRUE(runners.Shows(9, 1, 80, Style(35, 46)));

    pane_.Type({"Y", "2", "Y", "RIVER DANCE", "N", "N", "Y", "7"});
    ASSERT_TRUE(WaitForRows(
        {{6, "  2           RIVER DANCE    4     10      0       7"}, {9, runnersQuestion}}))
        << pane_.Shown();
    EXPECT_EQ(pane_.Row(5), "  1              SEA BIRD    3      9      0       4");
    EXPECT_EQ(pane_.Row(7), "  3               NO FORM    3      8     10       2");

    pane_.Type({"N",                                                                       //
                "Y", "1",  "6", "REDCAR", "Y", "8", "5000", "3", "1", "2", "1", "N", "N",  //
                "Y", "10", "5", "YORK",   "Y", "7", "3000", "5", "2", "4", "1", "N", "N",  //
                "N",                                                                       //
                "Y", "Y"});  // a print-out, and the printer is ready
    ASSERT_TRUE(WaitForRows({{14, kEndOfRace[2]}})) << pane_.Shown();
    const Lines report = {"           CATTERICK                2.30",
                          "THE TOP-RATED HORSE IS:-              SEA BIRD",
                          " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going",
                          "",
                          "",
                          "The other horses are rated as follows:-",
                          "         HORSE      RATING  F/C  PREFERRED GOING",
                          "",
                          "         RIVER DANCE    21   6/4        Soft Going",
                          "             NO FORM There is no record of this horse having raced "
                          "before.",
                          "",
                          kEndOfRace[0],
                          kEndOfRace[1],
                          kEndOfRace[2]};
    for (std::size_t row = 1; row <= report.size(); ++row) {
      EXPECT_EQ(pane_.Row(row), report[row - 1]) << "row " << row;
    }
    const StyledScreen shown = pane_.Styled();
    for (int row : {1, 3, 4, 5}) {
      EXPECT_TRUE(shown.Shows(row, 1, 80, Style(31, 47))) << "top window, row " << row;
    }
    EXPECT_TRUE(shown.Shows(2, 1, 38, Style(31, 47)));
    EXPECT_TRUE(shown.Shows(2, 39, 46, Style(31, 47, true))) << "the top-rated name blinks";
    EXPECT_TRUE(shown.Shows(2, 47, 80, Style(31, 47)));
    for (int row = 6; row <= 25; ++row) {
      EXPECT_TRUE(shown.Shows(row, 1, 80, Style(97, 40))) << "lower window, row " << row;
    }
  }

  // The same meeting: the course and date of the race before, amended,
  // stand; a field of 14 fills the lower window.
  void SameMeetingFieldOf14() {
    pane_.Type({"", "Y", "Y"});  // the end-of-race key; another race; the same meeting
    ASSERT_TRUE(pane_.WaitForRow(1, "Please type in the time of the race ...")) << pane_.Shown();
    EXPECT_TRUE(pane_.Styled().Shows(1, 1, 80, Style(97, 44)));
    EXPECT_FALSE(pane_.Shows("Flat race")) << pane_.Shown();
    EXPECT_FALSE(pane_.Shows("course")) << pane_.Shown();

    Lines race = RaceAnswers(RaceScript{.runners = 14, .racesEach = 1});
    race.erase(race.begin(), race.begin() + 4);  // the Flat answer, course, day and month
    race[0] = "3.00";
    const std::size_t star = IndexOf(race, "*");
    pane_.Type(Slice(race, 0, star + 1));
    const std::string box = Blanks(9);
    ASSERT_TRUE(WaitForRows({{7, box + "1 The course is ... CATTERICK"},
                             {17, box + "Do you wish to amend any of this information? ... y/n"}}))
        << pane_.Shown();
    EXPECT_EQ(pane_.Row(9), box + "2 The date of the race is ... 15/6");
    EXPECT_EQ(pane_.Row(11), box + "3 The race time is ... 3.00");
    EXPECT_EQ(pane_.Row(13), box + "4 The distance is ...  1 miles 2 furlongs");
    EXPECT_EQ(pane_.Row(15), box + "5 The race is over the Flat.");

    // Up to the end-of-race key, which the race's answers end with.
    const std::size_t key = race.size() - 2;
    ASSERT_EQ(race[key], "");
    pane_.Type(Slice(race, star + 1, key));
    // Heading, empty line, 13 runners, empty line and the three end lines
    // fill the 20 rows below the top window; the last line end scrolled
    // that window alone by one row.
    ASSERT_TRUE(WaitForRows({{24, kEndOfRace[2]}})) << pane_.Shown();
    const std::vector<std::string> rows = pane_.Rows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "           CATTERICK                3.00");
    const std::string topLabel = "THE TOP-RATED HORSE IS:-  ";
    ASSERT_EQ(rows[1].substr(0, topLabel.size()), topLabel);
    ASSERT_EQ(rows[1].size(), topLabel.size() + 20) << rows[1];
    const std::string top = rows[1].substr(rows[1].find_first_not_of(' ', topLabel.size()));
    EXPECT_EQ(rows[2].substr(0, 10), " RATING:- ");
    EXPECT_EQ(rows[3], "");
    EXPECT_EQ(rows[4], "");
    EXPECT_EQ(rows[5], "         HORSE      RATING  F/C  PREFERRED GOING");
    EXPECT_EQ(rows[6], "");
    std::multiset<std::string> names = {top};
    for (std::size_t row = 8; row <= 20; ++row) {
      const std::string& line = rows[row - 1];
      ASSERT_GE(line.size(), 20u) << "row " << row << "\n" << pane_.Shown();
      const std::string name = line.substr(0, 20);
      names.insert(name.substr(name.find_first_not_of(' ')));
    }
    EXPECT_EQ(names, std::multiset<std::string>(std::begin(kNames14), std::end(kNames14)));
    EXPECT_EQ(rows[20], "");
    EXPECT_EQ(rows[21], kEndOfRace[0]);
    EXPECT_EQ(rows[22], kEndOfRace[1]);
    EXPECT_EQ(rows[23], kEndOfRace[2]);
    EXPECT_EQ(rows[24], "");
    EXPECT_FALSE(pane_.Shows("The other horses are rated as follows:-"));
    const StyledScreen shown = pane_.Styled();
    for (int row : {1, 3, 4, 5}) {
      EXPECT_TRUE(shown.Shows(row, 1, 80, Style(31, 47))) << "top window, row " << row;
    }
    const int nameStart = static_cast<int>(topLabel.size() + 20 - top.size()) + 1;
    EXPECT_TRUE(shown.Shows(2, 1, nameStart - 1, Style(31, 47)));
    EXPECT_TRUE(shown.Shows(2, nameStart, 46, Style(31, 47, true))) << top << " blinks";
    EXPECT_TRUE(shown.Shows(2, 47, 80, Style(31, 47)));
    for (int row = 6; row <= 25; ++row) {
      EXPECT_TRUE(shown.Shows(row, 1, 80, Style(97, 40))) << "lower window, row " << row;
    }
  }

  // A new meeting, over hurdles: no draw, no question of a distance under a
  // mile, neither for today's race nor for a past one.
  void HurdleRaceAtANewMeeting() {
    pane_.Type({"", "Y", "N"});  // the end-of-race key; another race; a new meeting
    ASSERT_TRUE(pane_.WaitForRow(1, "Is the race a Flat race? ... y/n?")) << pane_.Shown();

    const Lines race = RaceAnswers(RaceScript{.runners = 2, .racesEach = 1, .flat = false});
    ASSERT_EQ(race[5], "Y");  // the Hurdle answer
    pane_.Type(Slice(race, 0, 5));
    ASSERT_TRUE(pane_.WaitForText("Is the race a Hurdle race? ... y/n")) << pane_.Shown();
    pane_.Type({race[5]});
    ASSERT_TRUE(pane_.WaitForText("...number of miles (enter)")) << pane_.Shown();
    EXPECT_TRUE(pane_.Shows("please type in the distance in miles(enter) followed by furlongs"));
    EXPECT_FALSE(pane_.Shows("less than one mile")) << pane_.Shown();

    const std::size_t star = IndexOf(race, "*");
    pane_.Type(Slice(race, 6, star + 2));  // to the runner review
    ASSERT_TRUE(WaitForRows({{1, "Please check the following race details."},
                             {8, "Do you wish to amend any of this information? ... y/n"}}))
        << pane_.Shown();
    EXPECT_EQ(pane_.Row(3), "             HORSE         AGE STONES POUNDS");
    EXPECT_EQ(pane_.Row(5), "  1                 ARKLE    4      9      1");
    EXPECT_EQ(pane_.Row(6), "  2            MILL HOUSE    5     10      2");

    // No amendment; ARKLE has a last race: its date and course.
    ASSERT_EQ(race[star + 6], "FAKENHAM");
    pane_.Type(Slice(race, star + 2, star + 7));
    ASSERT_TRUE(WaitForRows({{1, "Horse:-  ARKLE"}})) << pane_.Shown();
    ASSERT_TRUE(pane_.WaitForText("...number of miles (enter)")) << pane_.Shown();
    EXPECT_TRUE(pane_.Shows("Please type in the name of the course ... FAKENHAM"));
    EXPECT_FALSE(pane_.Shows("less than one mile")) << pane_.Shown();

    pane_.Type(Slice(race, star + 7, race.size()));  // to the end, no more races
    ASSERT_TRUE(pane_.WaitForText("GOOD LUCK!")) << pane_.Shown();
  }

  TmuxPane pane_;
};

TEST_F(PersonSees, ColourIntroductionThenAmendedPrintedFlatRaceSameMeetingFieldOf14AndHurdles) {
  pane_.Start("colour", PaneRun{.waitPauses = true});  // the farewell is seen in its pause
  ASSERT_NO_FATAL_FAILURE(IntroductionInColour());
  ASSERT_NO_FATAL_FAILURE(AmendedFlatRace());
  ASSERT_NO_FATAL_FAILURE(SameMeetingFieldOf14());
  ASSERT_NO_FATAL_FAILURE(HurdleRaceAtANewMeeting());

  ASSERT_TRUE(WaitForStatus("0")) << pane_.File("status") << pane_.File("errors");
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  EXPECT_EQ(pane_.File("errors"), "");
  for (const std::string& row : pane_.Rows()) {
    EXPECT_EQ(row, "") << "the farewell clears the screen";
  }
  // Only the first race was printed: its lines, each ended by CR LF.
  EXPECT_EQ(pane_.File("printer"), testing_support::SamplePrintJob());
}

// Colour off on a terminal larger than the screen, with odd keyboard input:
// an escape sequence and control keys inside a name, a byte that is not
// UTF-8, and a name of 1000 characters, of which the line editor keeps 255.
// (Every key is painted on its own, so lines of 100000 characters, at a name
// and at a number prompt, are left to tests/e2e_transcript/bad_input_test.cpp.)
TEST_F(PersonSees, NoColourOnA200By60TerminalWithOddTypingDrawsTheTopLeft80By25) {
  pane_.Start("large", PaneRun{.columns = 200, .rows = 60, .recordOutput = true});
  const auto onlyTopLeft = [&](const std::string& where) {
    const std::vector<std::string> rows = pane_.Rows();
    ASSERT_EQ(rows.size(), 60u) << where;
    for (std::size_t row = 1; row <= rows.size(); ++row) {
      EXPECT_LE(CharacterCount(rows[row - 1]), row <= 25 ? 80u : 0u) << where << ", row " << row;
    }
    for (const auto& cell : pane_.Styled().Cells()) {
      ASSERT_EQ(cell.style, CellStyle{})
          << where << ": no colour at " << cell.column << "," << cell.row;
    }
  };
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();

  pane_.Type({"N"});
  ASSERT_TRUE(pane_.WaitForRow(16, Blanks(43) + "Press any key to continue ...")) << pane_.Shown();
  EXPECT_EQ(pane_.Row(1), Blanks(27) + "WELCOME TO TURFOMEX");
  EXPECT_EQ(pane_.Row(4), Blanks(16) + "You can analyse UP TO 14 RUNNERS in any one race.");
  onlyTopLeft("description");

  Lines race = RaceAnswers(RaceScript{.runners = 2, .racesEach = 1});
  race[IndexOf(race, "ARKLE")] = "RED\x1b[31m RUM\x01\x07\xff";
  race[IndexOf(race, "MILL HOUSE")] = std::string(1000, 'W');
  const std::size_t star = IndexOf(race, "*");
  pane_.Type(Concat({{"", "Y", "Y"}, Slice(race, 0, star + 2)}));  // to the runner review
  ASSERT_TRUE(pane_.WaitForRow(11, "Do you wish to amend any of this information? ... y/n"))
      << pane_.Shown();
  // The sequence, the control keys and the bad byte are not taken as text;
  // the byte shows as U+FFFD. The long name keeps 255 characters and wraps.
  EXPECT_EQ(pane_.Row(5), "  1" + Blanks(2) + Right("RED RUM", 19) + "\xEF\xBF\xBD" + Blanks(2) +
                              "  4 " + Right("9", 6) + Right("1", 7) + Right("1", 8));
  const std::string secondRow = "  2" + Blanks(2) + std::string(255, 'W') + Blanks(2) + "  5 " +
                                Right("10", 6) + Right("2", 7) + Right("2", 8);
  EXPECT_EQ(pane_.Row(6) + pane_.Row(7) + pane_.Row(8) + pane_.Row(9), secondRow);
  EXPECT_EQ(pane_.Row(10), "");
  onlyTopLeft("runner review");

  const std::size_t key = race.size() - 2;
  ASSERT_EQ(race[key], "");
  pane_.Type(Slice(race, star + 2, key));
  ASSERT_TRUE(pane_.WaitForText(kEndOfRace[2])) << pane_.Shown();
  EXPECT_EQ(pane_.Row(1), Right("CARTMEL", 20) + Right("2.30", 20));
  onlyTopLeft("report");

  pane_.Type({"", "N"});
  ASSERT_TRUE(WaitForStatus("0")) << pane_.File("status") << pane_.File("errors");
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  ASSERT_TRUE(pane_.WaitForRecordedOutput());
  const std::string output = pane_.RecordedOutput();
  // Without colour the only SGR is the reset before the first clear; every
  // cursor move stays inside 80 by 25; no typed control byte came through.
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), sgr);
       it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1].str(), "0") << "at byte " << it->position();
  }
  const std::regex move("\x1b\\[([0-9]+)(?:;([0-9]+))?H");
  int moves = 0;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), move);
       it != std::sregex_iterator(); ++it, ++moves) {
    EXPECT_LE(std::stoi((*it)[1].str()), 25) << it->str().substr(1);
    if ((*it)[2].matched) {
      EXPECT_LE(std::stoi((*it)[2].str()), 80) << it->str().substr(1);
    }
  }
  EXPECT_GT(moves, 0);
  EXPECT_EQ(output.find('\x07'), std::string::npos);
  EXPECT_EQ(output.find('\x01'), std::string::npos);
}

TEST_F(PersonSees, APrinterThatFailsEndsWithRuntimeError101AndTheModesPutBack) {
  pane_.Start("full", PaneRun{.printer = "/dev/full"});
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
  pane_.Type(SessionAnswers(RaceScript{.runners = 1, .racesEach = 0, .printOut = true}));
  ASSERT_TRUE(WaitForStatus("101")) << pane_.File("status") << pane_.Shown();
  EXPECT_EQ(pane_.File("after"), pane_.File("before"));
  // The screen's top block stands, and the error line below it.
  EXPECT_EQ(pane_.Row(1), Right("CARTMEL", 20) + Right("2.30", 20));
  EXPECT_EQ(pane_.Row(2), "THE TOP-RATED HORSE IS:-  " + Right("ARKLE", 20));
  EXPECT_EQ(pane_.Row(4), "Runtime error 101 at Printer.WriteLine") << pane_.Shown();
}

}  // namespace
