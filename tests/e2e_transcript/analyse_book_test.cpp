// analyse --book, --summary and -j through the real binary, against a form
// book made from a small results file written here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "support/files.h"
#include "support/lines.h"
#include "support/results_book.h"
#include "support/run_binary.h"
#include "text/right_aligned.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// Four runs of NEVER DARK before 20 June (only the last three are form), one
// on the race's day (never form), one abroad; two horses named SILVER ARROW
// (told apart by their ids), the French one the more recent; FAR AWAY ran
// only abroad.
const char* const kResults =
    "date,course,off,type,dist_f,going,ran,pos,draw,horse,age,lbs,sp,prize,horse_id\n"
    "2026-04-01,Thirsk,2:15,Flat,6f,Good,3,2,1,Never Dark (GB),4,126,5/1,1000,1\n"
    "2026-04-01,Thirsk,2:15,Flat,6f,Good,3,1,2,Silver Arrow (GB),4,130,2/1F,3000,11\n"
    "2026-04-01,Thirsk,2:15,Flat,6f,Good,3,3,3,Sea Bird (GB),4,126,6/1,500,3\n"
    "2026-05-01,Redcar,3:00,Flat,7f,Soft,2,1,1,Never Dark (GB),4,128,2/1,4000,1\n"
    "2026-05-01,Redcar,3:00,Flat,7f,Soft,2,2,2,Sea Bird (GB),4,126,5/2,1200,3\n"
    "2026-05-20,Kempton (AW),7:30,Flat,8f,Standard,2,3,1,Never Dark (GB),4,130,7/2,0,1\n"
    "2026-05-20,Kempton (AW),7:30,Flat,8f,Standard,2,1,2,Silver Arrow (FR),5,133,Evens,6000,12\n"
    "2026-06-01,Leopardstown (IRE),3:10,Flat,8f,Yielding,2,1,1,Far Away (IRE),4,126,3/1,9000,4\n"
    "2026-06-01,Leopardstown (IRE),3:10,Flat,8f,Yielding,2,2,2,Never Dark (GB),4,126,4/1,2500,1\n"
    "2026-06-10,Doncaster,2:50,Flat,6f,Good To Firm,2,1,1,Never Dark (GB),4,131,9/4,7000,1\n"
    "2026-06-10,Doncaster,2:50,Flat,6f,Good To Firm,2,2,2,Sea Bird (GB),4,126,3/1,2100,3\n"
    "2026-06-20,York,1:50,Flat,6f,Good,1,1,1,Never Dark (GB),4,131,2/1,9000,1\n";

// The fragment starts with an empty line and ends with a newline, so runners can be joined with +.
// The form has to come straight after its runner: in TOML a [[runners.form]] table belongs to the
// latest [[runners]] entry.
std::string Runner(const std::string& name, const std::string& price,
                   const std::string& form = "") {
  return "\n[[runners]]\nname = \"" + name + "\"\nage = 4\nweight = \"9-0\"\ndraw = 1\nprice = \"" +
         price + "\"\n" + form;
}

// The date is passed as a whole TOML line, not just a value. The default, 20 June 2026, is the day
// of the York result in kResults, which is what puts that run on the race's own day.
std::string Card(const std::string& time, const std::string& runners,
                 const std::string& date = "date = 2026-06-20") {
  return "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"YORK\"\n" + date + "\ntime = \"" +
         time + "\"\nfurlongs = 6\n" + runners;
}

// NEVER DARK's three British runs before 20 June, as a punter would type them.
const char* const kNeverDarksForm =
    "[[runners.form]]\nday = 10\nmonth = 6\ncourse = \"DONCASTER\"\nfurlongs = 6\nprize = 7000\n"
    "going = 2\nplacing = 1\nsp = \"9/4\"\n"
    "[[runners.form]]\ncourse = \"KEMPTON\"\nfurlongs = 8\nprize = 6000\ngoing = 3\n"
    "placing = 3\nsp = \"7/2\"\n"
    "[[runners.form]]\ncourse = \"REDCAR\"\nfurlongs = 7\nprize = 4000\ngoing = 5\n"
    "placing = 1\nsp = \"2/1\"\n";

// Each test gets its own folder and a form book freshly imported from kResults, then runs the
// binary against that book.
class AnalyseWithBook : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(temp_.Path("results.csv"), kResults);
    // The book object is local to SetUp, so it is destroyed before a test body starts the binary
    // on the same file.
    book::FormBook formBook = book::FormBook::Open(book_, book::OpenMode::kCreate);
    testing_support::ImportResultsFile(temp_.Path("results.csv"), formBook);
  }
  std::string File(const std::string& name, const std::string& content) {
    WriteFile(temp_.Path(name), content);
    return temp_.Path(name);
  }
  // One parsed value for each line, in output order. Empty output gives an empty vector, so tests
  // check the size or use at() before they rely on an element; a line that is not JSON throws.
  std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
  }
  // The runner of the JSON object by name.
  static nlohmann::json RunnerOf(const nlohmann::json& race, const std::string& name) {
    for (const nlohmann::json& runner : race["runners"]) {
      if (runner["name"] == name) {
        return runner;
      }
    }
    // A null JSON value stands for a runner that was not found. Looking up a key in that temporary
    // gives null again, so an expectation on it fails without ending the test program.
    return nullptr;
  }

  TempDir temp_;
  // Initialised from temp_, so temp_ has to stay declared above it.
  std::string book_ = temp_.Path("form.book");
};

// The handwritten form shows how results become form. The Kempton run has prize 6000, the winner's
// prize on that race's other line, although NEVER DARK's own line says 0; "Kempton (AW)" becomes
// KEMPTON, and Standard becomes going 3. The Thirsk run of April, the fourth back, is left out.
TEST_F(AnalyseWithBook, TheBooksFormAnalysesTheRaceAsTheSameFormWrittenInTheFile) {
  const std::string fromBook =
      File("book.toml", Card("2.25", Runner("NEVER DARK", "3/1") + Runner("NO SUCH HORSE", "8/1")));
  const std::string written = File(
      "written.toml",
      Card("2.25", Runner("NEVER DARK", "3/1", kNeverDarksForm) + Runner("NO SUCH HORSE", "8/1")));
  const auto byBook = RunBinary("", {}, {"analyse", "--book", book_, fromBook});
  const auto byHand = RunBinary("", {}, {"analyse", written});
  ASSERT_EQ(byBook.status, 0) << byBook.errors;
  ASSERT_EQ(byHand.status, 0) << byHand.errors;
  // The two cards have different paths, so this also requires that the printed analysis does not
  // name its file.
  EXPECT_EQ(byBook.output, byHand.output);
  // Without the book the runner has no form at all.
  const auto without = RunBinary("", {}, {"analyse", fromBook});
  // Guards the comparison above: two runs that both ignored the form would be equal as well.
  EXPECT_NE(without.output, byBook.output);
}

TEST_F(AnalyseWithBook, JsonSaysWhereEachRunnersFormCameFrom) {
  // SEA BIRD has three earlier British runs in the book and is also given three in the file, so
  // the count cannot tell the sources apart; only "form" shows that the file's own form goes
  // first.
  const std::string card =
      File("card.toml",
           Card("2.25", Runner("NEVER DARK", "3/1") + Runner("SEA BIRD", "5/1", kNeverDarksForm) +
                            Runner("SILVER ARROW", "4/1") + Runner("FAR AWAY", "6/1") +
                            Runner("NO SUCH HORSE", "8/1")));
  const auto run = RunBinary("", {}, {"analyse", "--json", "--book", book_, card});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<nlohmann::json> lines = JsonLines(run.output);
  ASSERT_EQ(lines.size(), 1U);
  struct Case {
    const char* name;
    const char* form;
    int runs;
    bool shared;
  };
  // SILVER ARROW counts 1 run because only the chosen horse's runs are taken, not those of both
  // horses. FAR AWAY is in the book, but its one run was at Leopardstown, so without --abroad it
  // is reported like a horse the book does not know.
  for (const Case& c : {Case{"NEVER DARK", "book", 3, false}, Case{"SEA BIRD", "file", 3, false},
                        Case{"SILVER ARROW", "book", 1, true}, Case{"FAR AWAY", "none", 0, false},
                        Case{"NO SUCH HORSE", "none", 0, false}}) {
    const nlohmann::json runner = RunnerOf(lines[0], c.name);
    // The runner is a const value here, and a key lookup on a const null throws, so a missing
    // runner must stop the test first.
    ASSERT_TRUE(runner.is_object()) << c.name;
    EXPECT_EQ(runner["form"], c.form) << c.name;
    EXPECT_EQ(runner["runs"], c.runs) << c.name;
    EXPECT_EQ(runner["sharedName"], c.shared) << c.name;
  }
  // Of the two SILVER ARROWs, the one that ran last before the race.
  const nlohmann::json arrow = RunnerOf(lines[0], "SILVER ARROW");
  // "name" keeps the card's capitals while "horse" gives the book's own spelling with the country,
  // which is what tells the two horses apart. The French one ran on 20 May, the British one on 1
  // April.
  EXPECT_EQ(arrow["horse"], "Silver Arrow (FR)");
  EXPECT_EQ(arrow["horses"], 2);
  // Without --book the JSON is as it always was.
  const auto plain = RunBinary("", {}, {"analyse", "--json", card});
  EXPECT_EQ(JsonLines(plain.output)[0]["runners"][0].count("form"), 0U);
}

TEST_F(AnalyseWithBook, AbroadMakesTheRunsAbroadFormToo) {
  const std::string card =
      File("card.toml", Card("2.25", Runner("FAR AWAY", "3/1") + Runner("NEVER DARK", "4/1")));
  const auto abroad = RunBinary("", {}, {"analyse", "--json", "--abroad", "--book", book_, card});
  ASSERT_EQ(abroad.status, 0) << abroad.errors;
  const nlohmann::json race = JsonLines(abroad.output).at(0);
  EXPECT_EQ(RunnerOf(race, "FAR AWAY")["form"], "book");
  EXPECT_EQ(RunnerOf(race, "FAR AWAY")["runs"], 1);
  // With the run abroad NEVER DARK has five runs before the race, yet the count stays at three:
  // the limit applies after the runs abroad are let in.
  EXPECT_EQ(RunnerOf(race, "NEVER DARK")["runs"], 3);
}

TEST_F(AnalyseWithBook, ExplainSaysWhereTheFormCameFromAfterTheRatings) {
  const std::string card =
      File("card.toml", Card("2.25", Runner("NEVER DARK", "3/1") + Runner("SILVER ARROW", "4/1") +
                                         Runner("NO SUCH HORSE", "8/1")));
  const auto run = RunBinary("", {}, {"analyse", "--explain", "--book", book_, card});
  ASSERT_EQ(run.status, 0) << run.errors;
  // Names are right-aligned to 20 columns: ten blanks before NEVER DARK, eight before SILVER
  // ARROW. The expected text also fixes "1 run" against "3 runs", and the empty line that closes
  // the section.
  EXPECT_NE(
      run.output.find("WHERE THE FORM CAME FROM:-\n"
                      "          NEVER DARK the form book: 3 runs, the last on 2026-06-10\n"
                      "        SILVER ARROW the form book: 1 run, the last on 2026-05-20\n"
                      "                     2 horses share the name; taken: Silver Arrow (FR), "
                      "the last to run\n"
                      "       NO SUCH HORSE no form in the file or the book\n\n"),
      std::string::npos)
      << run.output;
}

TEST_F(AnalyseWithBook, TheSummaryListsTheRacesInTimeOrderThenTheSelectionsByMargin) {
  const std::string late =
      File("late.toml", Card("4.10", Runner("NEVER DARK", "3/1") + Runner("NO SUCH HORSE", "8/1")));
  const std::string early =
      File("early.toml", Card("1.50", Runner("SEA BIRD", "5/1") + Runner("SILVER ARROW", "2/1")));
  const std::string morning = File("morning.toml", Card("11.45", Runner("NO SUCH HORSE", "8/1")));
  // The files are given out of order on purpose. Times are on a racing clock, so 11.45 comes
  // before 1.50 and 4.10; sorting them as plain numbers would put the morning race last.
  const auto run =
      RunBinary("", {}, {"analyse", "--summary", "--book", book_, late, early, morning});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> lines = testing_support::SplitLines(run.output);
  // The width is measured in columns, not bytes, and must fit an 80-column terminal.
  for (const std::string& line : lines) {
    EXPECT_LE(text::WidthOf(line, text::Measure::kColumns), 80U) << line;
  }
  // Must stop the test when the output is short, since fixed line numbers are read below.
  ASSERT_GE(lines.size(), 9U) << run.output;
  EXPECT_EQ(lines[0], "20 June 2026");
  EXPECT_EQ(lines[2].substr(0, 25), "11.45  YORK            NO");
  EXPECT_EQ(lines[3].substr(0, 13), " 1.50  YORK  ");
  EXPECT_EQ(lines[4].substr(0, 13), " 4.10  YORK  ");

  const auto json =
      RunBinary("", {}, {"analyse", "--summary", "--json", "--book", book_, late, early, morning});
  ASSERT_EQ(json.status, 0) << json.errors;
  const std::vector<nlohmann::json> objects = JsonLines(json.output);
  ASSERT_EQ(objects.size(), 5U) << json.output;  // three races, two selections
  EXPECT_EQ(objects[0]["time"], "11.45");
  EXPECT_EQ(objects[0]["margin"], nullptr);  // one runner: nothing to beat
  EXPECT_EQ(objects[1]["time"], "1.50");
  EXPECT_EQ(objects[2]["time"], "4.10");
  // NEVER DARK has form from the book and NO SUCH HORSE has none, hence one of two.
  EXPECT_EQ(objects[2]["withForm"], 1);
  EXPECT_EQ(objects[2]["runners"], 2);
  EXPECT_EQ(objects[3]["kind"], "selection");
  EXPECT_EQ(objects[3]["rank"], 1);
  // get<int>() throws on null, so both selections must have a margin. The 11.45 race, whose margin
  // is null, therefore cannot be one of them.
  EXPECT_GE(objects[3]["margin"].get<int>(), objects[4]["margin"].get<int>());
  // The text's selections are the JSON's, in the same order.
  const std::string first = objects[3]["horse"].get<std::string>();
  // With two selections at the end of the text, the last line but one is the first of them. The
  // prefix "  1  " is five characters long, hence the 5 added to the name's length.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 5 + first.size()), "  1  " + first) << run.output;
}

TEST_F(AnalyseWithBook, ABookThatCannotBeUsedIsToldOnce) {
  const std::string card = File("card.toml", Card("2.25", Runner("NEVER DARK", "3/1")));
  const auto missing = RunBinary("", {}, {"analyse", "--book", temp_.Path("none.book"), card});
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.output, "");
  EXPECT_EQ(testing_support::SplitLines(missing.errors).size(), 1U) << missing.errors;
  const std::string notBook = File("not.book", "just text, not a database at all\n");
  const auto wrong = RunBinary("", {}, {"analyse", "--book", notBook, card, card});
  EXPECT_EQ(wrong.status, 65);
  // Usage errors, not file errors: --abroad without --book, zero threads, and --book placed before
  // the command.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"analyse", "--abroad", card},
        {"analyse", "-j", "0", card},
        {"--book", book_, "analyse", card}}) {
    EXPECT_EQ(RunBinary("", {}, words).status, 2) << words[1];
  }
  // The environment's book is the dialogue's: analyse takes only --book.
  const auto env = RunBinary("", {{"TURFOMEX_BOOK", temp_.Path("none.book")}}, {"analyse", card});
  // The variable names a book that does not exist. Had analyse opened it, the status would be 66,
  // as with --book above.
  EXPECT_EQ(env.status, 0) << env.errors;
}

// Many files, some refused and some missing, on one thread and on many:
// the same bytes on both outputs, and the same status.
TEST_F(AnalyseWithBook, ManyThreadsWriteWhatOneThreadWrites) {
  std::vector<std::string> files;
  for (int i = 0; i < 120; ++i) {
    // Hours run from 1 to 9 and minutes from 10 to 59, so the minutes have two digits without
    // padding: file 0 is 1.10 and file 59 is 6.19. No two of the 120 times are equal, so the
    // summary's time order has no ties.
    const std::string time = std::to_string(1 + i % 9) + "." + std::to_string(10 + i % 50);
    std::string runners =
        Runner("NEVER DARK", "3/1") + Runner("SEA BIRD", std::to_string(1 + i % 7) + "/1");
    if (i % 3 == 0) {
      runners += Runner("SILVER ARROW", "5/2");
    }
    std::string content = Card(time, runners);
    // Seven files are refused, the first being 5 and the last 107, because a name must be a
    // string.
    if (i % 17 == 5) {
      content += "[[runners]]\nname = 7\n";  // refused
    }
    files.push_back(File("race" + std::to_string(i) + ".toml", content));
    // Adds four paths that are never written, after files 7, 36, 65 and 94, so faults of both
    // kinds are spread among the good files.
    if (i % 29 == 7) {
      files.push_back(temp_.Path("missing" + std::to_string(i) + ".toml"));
    }
  }
  // The three forms of output are the plain text, JSON with explanations, and the summary, which
  // has to gather the races before it can order them.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--json", "--explain"}, {"--summary"}}) {
    std::vector<std::string> one = {"analyse", "--book", book_, "-j", "1"};
    std::vector<std::string> many = {"analyse", "--book", book_, "-j", "8"};
    for (const std::string& option : options) {
      one.push_back(option);
      many.push_back(option);
    }
    one.insert(one.end(), files.begin(), files.end());
    many.insert(many.end(), files.begin(), files.end());
    const auto single = RunBinary("", {}, one);
    const auto parallel = RunBinary("", {}, many);
    // The last bad file on the command line, 107, is refused and not missing, so 66 shows that an
    // unreadable file outweighs a refused one whatever their order.
    EXPECT_EQ(single.status, 66);
    EXPECT_EQ(parallel.status, single.status);
    // Without this, two runs that printed nothing would pass as equal.
    EXPECT_FALSE(single.output.empty());
    EXPECT_EQ(parallel.output, single.output);
    // The faults too must come out in the same order however the threads finish.
    EXPECT_EQ(parallel.errors, single.errors);
  }
}

}  // namespace
