/*
 * Runs the analysis report against a scripted keyboard and a recording printer, and checks the two
 * screen windows, the print questions and the exact bytes printed. Tests fill the fixture's race
 * card and runner table, and Run types the answers, works out the analysis and shows the report.
 * The questions come before the report, so even a test that only looks at the screen must supply
 * an answer that ends them. The printer can be made to fail after a given number of lines, which
 * shows the order in which screen and printer are written.
 */
#include "screens/report/analysis_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/dialogue.h"
#include "screen/colours.h"
#include "support/lines.h"
#include "support/recording_printer.h"
#include "support/scripted_device.h"

namespace report {
namespace {

using screen::Attributes;

constexpr char kColourOn = 'Y';
constexpr char kColourOff = 'N';

const screen::Attributes kTopText{4, 7, false};  // red on white, which shows as light grey
const screen::Attributes kTopName{4, 7, true};   // blinking red
const screen::Attributes kLowerText{15, 0, false};

const std::string kCourseAndTime = "           CATTERICK                2.30";
const std::string kHeading = "         HORSE      RATING  F/C  PREFERRED GOING";
const std::string kOthers = "The other horses are rated as follows:-";

// The device is declared before the console because members are built in declaration order and the
// console is constructed from the device.
struct ReportFixture {
  testing_support::ScriptedDevice device;
  console::Console con{device};
  testing_support::RecordingPrinter printer;
  racecard::RaceCard card;
  racecard::RunnerTable runners;

  ReportFixture() {
    card.course = "CATTERICK";
    card.time = "2.30";
  }

  // The count is raised first, so runners go in from slot 1. The order of adding matters to the
  // tests: they add the top-rated horse first and expect the others in the order they were added.
  void Add(const std::string& name, int16_t rating, int16_t meritPoints,
           int16_t placedGoingAverage) {
    const auto i = static_cast<std::size_t>(++runners.runnerCount);
    runners.name[i] = name;
    runners.rating[i] = rating;
    runners.meritPoints[i] = meritPoints;
    runners.placedGoingAverage[i] = placedGoingAverage;
  }
  // Merit points of -1 with a rating of 0 stand for a horse that has not raced. A rating of 0 is
  // not the only sign: other tests add runners with 0 merit points and they still get a normal
  // row.
  void AddNoRecord(const std::string& name) { Add(name, 0, -1, 0); }

  // The answers, then the report, as the driver calls it.
  void Run(const std::vector<std::string>& answers, char colourMonitor = kColourOn) {
    for (const std::string& answer : answers) {
      device.TypeLine(answer);
    }
    screens::report::ShowAnalysisReport(con, analysis::AnalysisOf(card, runners, {}, {}),
                                        colourMonitor, printer);
  }
  // The driver's end-of-race lines, written in the window the report leaves.
  void WriteEndOfRaceLines() {
    con.LineEnd();
    con.WriteLine("Press any key to clear the screen. ");
    con.WriteLine("It will not be possible to retrieve the information on");
    con.WriteLine("this race once you have done this!");
  }

  const screen::Screen& screen() const { return con.screen(); }
  std::string Row(int row) const { return screen().RowText(row); }
};

// The four-runner field: ratings 120, 80 and 40 and a runner with no race.
void AddFourRunners(ReportFixture& f) {
  f.Add("MILL HOUSE", 120, 5, 170);
  f.Add("DESERT ORCHID", 80, 3, 45);
  f.Add("ARKLE", 40, 1, 100);
  f.AddNoRecord("RED RUM");
}

using testing_support::Occurrences;

TEST(AnalysisReportScreen, FourRunnersInBothWindows) {
  ReportFixture f;
  AddFourRunners(f);
  f.Run({"N"});

  EXPECT_EQ(f.Row(1), kCourseAndTime);
  EXPECT_EQ(f.Row(2), "THE TOP-RATED HORSE IS:-            MILL HOUSE");
  // The ratings add up to 240. The others' share over the horse's own is 120 / 120 = 1 here, shown
  // as 11/10; for DESERT ORCHID it is 160 / 80 = 2, shown as 5/2, and for ARKLE 200 / 40 = 5,
  // shown as 6/1.
  EXPECT_EQ(f.Row(3), " RATING:- 120 FORECAST SP:-  11/10 performs best on Heavy Going");
  EXPECT_EQ(f.Row(4), "");
  EXPECT_EQ(f.Row(5), "");
  EXPECT_EQ(f.Row(6), kOthers);
  EXPECT_EQ(f.Row(7), kHeading);
  EXPECT_EQ(f.Row(8), "");
  EXPECT_EQ(f.Row(9), "       DESERT ORCHID    80   5/2        Good Going");
  EXPECT_EQ(f.Row(10), "               ARKLE    40   6/1 Good to Soft Going");
  // For a horse without a record the sentence replaces the rating, the forecast and the going.
  EXPECT_EQ(f.Row(11),
            "             RED RUM There is no record of this horse having raced before.");
  EXPECT_EQ(f.Row(12), "");
  // The lower window stays active with the cursor under the table.
  EXPECT_EQ(f.screen().window(), (screen::Window{1, 6, 80, 25}));
  EXPECT_EQ(f.screen().CursorScreenRow(), 12);
  EXPECT_EQ(f.screen().CursorScreenColumn(), 1);
}

TEST(AnalysisReportScreen, ColoursOfTheTwoWindows) {
  ReportFixture f;
  AddFourRunners(f);
  f.Run({"n"});

  // The whole top window is light grey, its text red, the name blinking red.
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(f.screen().At(80, row).attributes, kTopText) << row;
  }
  for (int column = 1; column <= 26; ++column) {
    EXPECT_EQ(f.screen().At(column, 2).attributes, kTopText) << column;
  }
  // The name is right-aligned in 20 columns, 27 to 46, and the blanks that pad it blink too. The
  // two blanks before it belong to the plain text.
  for (int column = 27; column <= 46; ++column) {
    EXPECT_EQ(f.screen().At(column, 2).attributes, kTopName) << column;
  }
  EXPECT_EQ(f.screen().At(2, 3).attributes, kTopText);
  // The lower window is black; its lines are white.
  EXPECT_EQ(f.screen().At(1, 6).attributes, kLowerText);
  EXPECT_EQ(f.screen().At(10, 7).attributes, kLowerText);
  EXPECT_EQ(f.screen().At(8, 9).attributes, kLowerText);
  EXPECT_EQ(f.screen().At(80, 25).attributes.background, 0);
  EXPECT_EQ(f.screen().attributes(), kLowerText);
}

TEST(AnalysisReportScreen, OneRunnerLeavesOnlyTheHeading) {
  ReportFixture f;
  f.Add("BEST MATE", 35, 2, 60);
  f.Run({"N"});

  EXPECT_EQ(f.Row(1), kCourseAndTime);
  EXPECT_EQ(f.Row(2), "THE TOP-RATED HORSE IS:-             BEST MATE");
  // A lone runner has no other ratings against it, so the share is 0 and the shortest forecast
  // seen in these tests, 1/3, comes out.
  EXPECT_EQ(f.Row(3), " RATING:- 35 FORECAST SP:-  1/3 performs best on Good Going");
  EXPECT_EQ(f.Row(6), kOthers);
  EXPECT_EQ(f.Row(7), kHeading);
  EXPECT_EQ(f.Row(8), "");
  EXPECT_EQ(f.Row(9), "");
  EXPECT_EQ(f.screen().CursorScreenRow(), 9);
}

TEST(AnalysisReportScreen, TopRatedWithoutRecordShowsRatingZeroAndNothingAfterTheForecast) {
  ReportFixture f;
  f.AddNoRecord("FIRST TIMER");
  f.AddNoRecord("SECOND TIMER");
  f.Run({"N"});

  // As the top horse, a runner without a record keeps its rating and forecast, but the line stops
  // there: no going and no sentence about its record.
  EXPECT_EQ(f.Row(3), " RATING:- 0 FORECAST SP:-  50/1");
  EXPECT_EQ(f.Row(9), "        SECOND TIMER There is no record of this horse having raced before.");
}

TEST(AnalysisReportScreen, EightAndNineToOneHaveNoBlankOfTheirOwn) {
  ReportFixture f;
  // The nine others are rated 9 each, so 9 * 9 = 81 stands against this horse's 10. Each outsider
  // has 10 + 8 * 9 = 82 against its 9. The placed going average of 0 leaves the going off the top
  // line.
  f.Add("FAVOURITE", 10, 0, 0);  // 81 / 10: 8/1
  for (int i = 0; i < 9; ++i) {
    f.Add("OUTSIDER " + std::to_string(i + 1), 9, 0, 10);  // 82 / 9: 9/1
  }
  f.Run({"N"});

  // There is one blank before 8/1, where other forecasts such as 11/10 have two, because their own
  // text begins with a blank.
  EXPECT_EQ(f.Row(3), " RATING:- 10 FORECAST SP:- 8/1");
  EXPECT_EQ(f.Row(9), "          OUTSIDER 1     9   9/1        Firm Going");
  // The forecast column ends in column 32 whatever the text.
  EXPECT_EQ(f.screen().At(32, 9).character, U'1');
  EXPECT_EQ(f.screen().At(30, 9).character, U'9');
  EXPECT_EQ(f.screen().At(29, 9).character, U' ');
}

TEST(AnalysisReportScreen, NameLongerThanItsColumnIsWrittenWhole) {
  ReportFixture f;
  f.Add("LEADER", 60, 0, 0);
  f.Add("A VERY LONG NAME INDEED", 20, 0, 30);  // 23 characters
  f.Run({"N"});

  // The name column is 20 wide, so a name of 23 characters moves the rest of its row three places
  // right and nothing is cut off.
  EXPECT_EQ(f.Row(9), "A VERY LONG NAME INDEED    20   7/2 Good to Firm Going");
}

TEST(AnalysisReportScreen, FourteenRunnersScrollTheLowerWindowAtTheDriversLastLine) {
  ReportFixture f;
  f.Add("TOP HORSE", 99, 4, 140);
  for (int i = 2; i <= 14; ++i) {
    f.Add("RUNNER " + std::to_string(i), static_cast<int16_t>(100 - 5 * i), 1, 60);
  }
  f.Run({"N"});
  EXPECT_EQ(f.Row(6), kOthers);
  // Thirteen horses fill rows 9 to 21, which leaves the cursor on row 22. The empty line and the
  // three closing lines then take it past row 25, and the window scrolls once.
  EXPECT_EQ(f.Row(21), "           RUNNER 14    30  33/1        Good Going");
  const uint64_t scrollsBefore = f.screen().scrollCount();

  f.WriteEndOfRaceLines();

  EXPECT_EQ(f.screen().scrollCount(), scrollsBefore + 1);
  // The top window lies outside the lower one, so its rows and colours must not move with the
  // scroll.
  EXPECT_EQ(f.Row(1), kCourseAndTime);
  EXPECT_EQ(f.Row(2), "THE TOP-RATED HORSE IS:-             TOP HORSE");
  EXPECT_EQ(f.Row(3), " RATING:- 99 FORECAST SP:- 8/1 performs best on Soft Going");
  EXPECT_EQ(f.screen().At(1, 5).attributes, kTopText);
  // One row has gone off the top of the lower window: the first heading line.
  EXPECT_EQ(f.Row(6), kHeading);
  EXPECT_EQ(f.Row(7), "");
  EXPECT_EQ(f.Row(8), "            RUNNER 2    90   9/1        Good Going");
  EXPECT_EQ(f.Row(20), "           RUNNER 14    30  33/1        Good Going");
  EXPECT_EQ(f.Row(21), "");
  EXPECT_EQ(f.Row(22), "Press any key to clear the screen.");
  EXPECT_EQ(f.Row(23), "It will not be possible to retrieve the information on");
  EXPECT_EQ(f.Row(24), "this race once you have done this!");
  EXPECT_EQ(f.Row(25), "");
  EXPECT_EQ(f.screen().At(1, 25).attributes.background, 0);
}

TEST(AnalysisReportScreen, NoRunnersSaysSoInsteadOfShowingTheEmptySlot) {
  ReportFixture f;
  // The count stays 0, so the report has to go by runnerCount. Going by the name in slot 1 would
  // present the star as the top-rated horse.
  f.runners.name[1] = "*";  // what ended the runner entry
  f.Run({"N"});

  EXPECT_EQ(f.Row(1), kCourseAndTime);
  EXPECT_EQ(f.Row(2), "No horses were entered for this race.");
  EXPECT_EQ(f.Row(3), "");
  EXPECT_EQ(f.screen().At(1, 2).attributes, kTopText);
  const std::string text = f.screen().Text();
  EXPECT_EQ(text.find('*'), std::string::npos);
  EXPECT_EQ(text.find("TOP-RATED"), std::string::npos);
  EXPECT_EQ(text.find(kOthers), std::string::npos);
  EXPECT_EQ(f.Row(6), "");
  EXPECT_EQ(f.screen().window(), (screen::Window{1, 6, 80, 25}));
  EXPECT_EQ(f.screen().At(1, 6).attributes.background, 0);
}

// The answers to the two questions, and whether they lead to a printed copy.
struct QuestionCase {
  std::vector<std::string> answers;
  bool prints;
  int printerChecks;  // how often the printer question is asked
};

// GoogleTest finds this function through the namespace of QuestionCase and uses it to describe a
// case, so a failure reads as [Y][n][Y] and not as raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os) {
  for (const std::string& answer : c.answers) {
    *os << "[" << answer << "]";
  }
}

class PrintOutQuestions : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(PrintOutQuestions, OnlyCapitalYPrintsAndOnlyCapitalYPassesTheCheck) {
  const QuestionCase& c = GetParam();
  ReportFixture f;
  AddFourRunners(f);
  f.Run(c.answers);

  // Checks that the questions took all the answers, so none was left over once the report had
  // begun.
  EXPECT_EQ(f.device.keysLeft(), 0u);
  const std::string& said = f.device.transcript();
  EXPECT_EQ(Occurrences(said, "Is the printer connected up and switched on? ... y/n "),
            c.printerChecks);
  // The bytes, the ended job and the title must agree: a declined copy may not even open an empty
  // job.
  EXPECT_EQ(f.printer.bytes().empty(), !c.prints);
  EXPECT_EQ(f.printer.jobsEnded(), c.prints ? 1 : 0);
  EXPECT_EQ(f.printer.titles().size(), c.prints ? 1u : 0u);
  EXPECT_EQ(f.Row(9), "       DESERT ORCHID    80   5/2        Good Going");
}

// Only the first letter of a line counts, so YES prints and yes does not. At the first question x
// and an empty line are asked again, while a small y ends it without a copy. The printer question
// repeats until a capital Y: n, N, y, ? and Y make five checks.
INSTANTIATE_TEST_SUITE_P(
    Answers, PrintOutQuestions,
    ::testing::Values(QuestionCase{{"y"}, false, 0}, QuestionCase{{"n"}, false, 0},
                      QuestionCase{{"N"}, false, 0}, QuestionCase{{"yes"}, false, 0},
                      QuestionCase{{"x", "", "N"}, false, 0}, QuestionCase{{"Y", "Y"}, true, 1},
                      QuestionCase{{"YES", "Y"}, true, 1},
                      QuestionCase{{"Y", "n", "N", "y", "?", "Y"}, true, 5}));

TEST(AnalysisReportQuestions, PromptTextsOnTheScreenBeforeTheReport) {
  ReportFixture f;
  AddFourRunners(f);
  f.Run({"Y", "n", "Y"});
  // rfind with position 0 can only match at the very start, so this checks that nothing is written
  // before the first question.
  EXPECT_EQ(f.device.transcript().rfind("Would you like to have a print out of the analysis? ... "
                                        "y/n Y\n\nIs the printer connected up and switched on? "
                                        "... y/n n\n\nIs the printer connected up and switched "
                                        "on? ... y/n Y\n\n",
                                        0),
            0u);
}

// The paper layout is not a copy of the screen: the empty line comes before the column heading
// here, and after it on the screen. Lines end in carriage return and line feed, and three empty
// lines close the copy.
const std::string kFourRunnersPrinted =
    "           CATTERICK                2.30\r\n"
    "THE TOP-RATED HORSE IS:-            MILL HOUSE\r\n"
    " RATING:- 120 FORECAST SP:-  11/10 performs best on Heavy Going\r\n"
    "\r\n"
    "The other horses are rated as follows:-\r\n"
    "\r\n"
    "         HORSE      RATING  F/C  PREFERRED GOING\r\n"
    "       DESERT ORCHID    80   5/2        Good Going\r\n"
    "               ARKLE    40   6/1 Good to Soft Going\r\n"
    "             RED RUM There is no record of this horse having raced before.\r\n"
    "\r\n"
    "\r\n"
    "\r\n";

TEST(AnalysisReportPrinted, FourRunnersExactBytesInOneJob) {
  // The monitor setting may only affect the screen, so the same bytes are expected for both. Each
  // pass builds its own fixture, which keeps the two print jobs apart.
  for (const char colourMonitor : {kColourOn, kColourOff}) {
    ReportFixture f;
    AddFourRunners(f);
    f.Run({"Y", "Y"}, colourMonitor);
    EXPECT_EQ(f.printer.bytes(), kFourRunnersPrinted) << colourMonitor;
    EXPECT_EQ(f.printer.jobsEnded(), 1);
    // The spooler's queue names the job by the race's course and time.
    EXPECT_EQ(f.printer.titles(), std::vector<std::string>{"CATTERICK 2.30"});
    // The screen shows the same report as without a printed copy.
    EXPECT_EQ(f.Row(3), " RATING:- 120 FORECAST SP:-  11/10 performs best on Heavy Going");
    EXPECT_EQ(f.Row(6), kOthers);
    EXPECT_EQ(f.Row(7), kHeading);
    EXPECT_EQ(f.Row(8), "");
  }
}

TEST(AnalysisReportPrinted, OneRunnerEndsWithTheHeadingAndThreeEmptyLines) {
  ReportFixture f;
  f.Add("BEST MATE", 35, 2, 0);
  f.Run({"Y", "Y"});
  EXPECT_EQ(f.printer.bytes(),
            "           CATTERICK                2.30\r\n"
            "THE TOP-RATED HORSE IS:-             BEST MATE\r\n"
            " RATING:- 35 FORECAST SP:-  1/3\r\n"
            "\r\n"
            "The other horses are rated as follows:-\r\n"
            "\r\n"
            "         HORSE      RATING  F/C  PREFERRED GOING\r\n"
            "\r\n"
            "\r\n"
            "\r\n");
}

TEST(AnalysisReportPrinted, NoRunnersPrintsTheCourseAndTheMessage) {
  ReportFixture f;
  // A star in slot 1 with a count of 0 is how an entry without runners leaves the table. The paper
  // then gets the message in place of the top horse, and no table heading.
  f.runners.name[1] = "*";
  f.Run({"Y", "Y"});
  EXPECT_EQ(f.printer.bytes(),
            "           CATTERICK                2.30\r\n"
            "No horses were entered for this race.\r\n"
            "\r\n"
            "\r\n"
            "\r\n");
  EXPECT_EQ(f.printer.jobsEnded(), 1);
}

TEST(AnalysisReportPrinted, PrinterFailingAtATableLineEndsTheReportWithTheScreenKept) {
  ReportFixture f;
  AddFourRunners(f);
  // The eighth line is DESERT ORCHID and the ninth, ARKLE, is the one that fails.
  f.printer.FailAfterLines(8);  // the top block and heading go, the second table line fails
  bool failed = false;
  // Written out as try and catch because the error's number is checked and its message is put on
  // the screen. The flag catches a run that ends without throwing.
  try {
    f.Run({"Y", "Y"});
  } catch (const console::RuntimeError& error) {
    failed = true;
    EXPECT_EQ(error.number, console::kWriteFault);
    f.con.WriteClosingLine(error.Message());  // what the driver does with it
  }
  ASSERT_TRUE(failed);
  // A job cut short by an error is not ended, although the eight lines already sent remain
  // recorded.
  EXPECT_EQ(f.printer.jobsEnded(), 0);
  EXPECT_EQ(Occurrences(f.printer.bytes(), "\r\n"), 8);
  // Each table line is on the screen before it goes to the printer.
  EXPECT_EQ(f.Row(1), kCourseAndTime);
  EXPECT_EQ(f.Row(3), " RATING:- 120 FORECAST SP:-  11/10 performs best on Heavy Going");
  EXPECT_EQ(f.Row(9), "       DESERT ORCHID    80   5/2        Good Going");
  // ARKLE is on the screen but not on paper, and the error message takes the row below it.
  EXPECT_EQ(f.Row(10), "               ARKLE    40   6/1 Good to Soft Going");
  EXPECT_EQ(f.Row(11), "Runtime error 101 at Printer.WriteLine");
}

TEST(AnalysisReportPrinted, PrinterFailingAtTheFirstLineStopsBeforeTheTable) {
  ReportFixture f;
  AddFourRunners(f);
  // The screen as the past-race entry leaves it: all of it light grey.
  console::SetBackground(f.con, kColourOn, screen::kWhite);
  f.con.ClearWindow();
  f.printer.FailAfterLines(0);
  EXPECT_THROW(f.Run({"Y", "Y"}), console::RuntimeError);
  EXPECT_EQ(f.printer.bytes(), "");
  // The top block is already on the screen when its first printed line fails, and the table has
  // not been started.
  EXPECT_EQ(f.Row(2), "THE TOP-RATED HORSE IS:-            MILL HOUSE");
  EXPECT_EQ(f.Row(9), "");
  // The report's first clear blacked out the whole screen; only the top
  // window is light grey again.
  for (int row = 6; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // An ASSERT stops at the first wrong cell; otherwise a missed clear could report all 1600
      // cells of the lower window.
      ASSERT_EQ(f.screen().At(column, row).attributes.background, screen::kBlack)
          << column << "," << row;
    }
  }
}

}  // namespace
}  // namespace report
