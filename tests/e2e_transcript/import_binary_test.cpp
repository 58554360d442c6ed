// `turfomex import` through the real binary: the sample files of both
// layouts counted run by run, a repeat that adds nothing, gzip and standard
// input, every kind of fault with its status, a big file's progress on a
// terminal and nothing on standard error when it is not one, the command
// line's refusals; what a realistic file's rows come to in the summary, the
// rows refused as FILE:LINE, a file name shown without its control
// characters, and no new book left behind by a refused file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "book/form_book.h"
#include "resultsfile/results_generator.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs the import command on results files and checks the counts it prints, its messages, its
// status and the number of runs then in the book. The fixture gives each test its own folder and a
// book path with no file behind it yet; Import runs the program on that path and RunsInBook opens
// the same file afterwards. Imports within one test share the book, so a later one meets the runs
// of an earlier one unless the test removes the file. The input is sample files, generated seasons
// or short files written on the spot.
std::string DataFile(const std::string& name) {
  return std::string(TURFOMEX_TEST_DIR) + "/data/results/" + name;
}

std::string Gzipped(const std::string& text) {
  // The single deflate call can finish only if the whole result fits. compressBound allows for
  // zlib's own 6 bytes of wrapping, and the 64 extra bytes cover the 18 that gzip needs.
  std::string packed(compressBound(static_cast<uLong>(text.size())) + 64, '\0');
  // The zeroed fields make zlib use its own allocator, and they must be set before deflateInit2
  // reads them.
  z_stream stream{};
  // 15 is the largest window; adding 16 asks for a gzip header and trailer in place of zlib's.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer to the bytes written; the unused zero bytes would otherwise follow the end of
  // the gzip data.
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

struct ImportBinary : ::testing::Test {
  TempDir dir;
  std::string book = dir.Path("form.book");

  // The input matters only when files holds "-", which names standard input.
  testing_support::BinaryRun Import(const std::vector<std::string>& files,
                                    const std::string& input = "") {
    std::vector<std::string> arguments = {"import", "--book", book};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return RunBinary(input, {}, arguments);
  }
  // The book is opened for reading, so an import must have created it first.
  int64_t RunsInBook() {
    return book::FormBook::Open(book, book::OpenMode::kRead).ImportedRunCount();
  }
};

// The sample files: the scraper's 20 rows are 15 runs (two rows of a void
// race, a non-runner and two refused rows left out), the data set's 17 are 8
// (and a race of four runs left out for its refused row). Both files have a
// race at Kempton at 7.10 on 15 June: one race, whose distance, going and
// field the data set corrects in the scraper's four runs.
TEST_F(ImportBinary, TheSampleFilesOfBothLayoutsAreCountedRowByRow) {
  const std::string scraper = DataFile("scraper.csv");
  const std::string dataSet = DataFile("dataset.csv");
  const auto first = Import({scraper, dataSet});
  EXPECT_EQ(first.status, 65);
  EXPECT_EQ(first.output,
            scraper +
                ": 20 rows: 15 runs new, 0 already there; left out 2 void race, 1 non-runner, 2 "
                "refused; 1 run without a starting price, kept at the field's even share\n" +
                dataSet +
                ": 17 rows: 8 runs new, 0 already there, 4 runs changed; left out 2 void race, 1 "
                "non-runner, 2 refused, 4 in 1 race with refused rows\n"
                "all 2 files: 37 rows: 23 runs new, 0 already there, 4 runs changed; left out 4 "
                "void race, 2 "
                "non-runner, 4 refused, 4 in 1 race with refused rows; 1 run without a starting "
                "price, kept at the field's even share\n");
  EXPECT_EQ(first.errors, scraper + ":20: unknown going \"Muddy\"\n" + scraper +
                              ":21: unknown finishing position \"XYZ\"\n" + dataSet +
                              ":21: unknown result status \"Eaten\"\n" + dataSet +
                              ":23: off not MM/DD/YYYY HH:MM:SS: \"2024-06-17 17:00\"\n");
  EXPECT_EQ(RunsInBook(), 23);

  const auto again = Import({dataSet});
  EXPECT_EQ(again.status, 65);
  EXPECT_NE(again.output.find(": 17 rows: 0 runs new, 8 already there;"), std::string::npos)
      << again.output;
  EXPECT_EQ(RunsInBook(), 23);
}

TEST_F(ImportBinary, GzipAndStandardInputReadAsThePlainFile) {
  const std::string season = [] {
    std::ostringstream out;
    testing_support::WriteSeason(out, resultsfile::Layout::kDataSet, 1500, 3);
    return out.str();
  }();
  WriteFile(dir.Path("season.csv"), season);
  WriteFile(dir.Path("season.csv.gz"), Gzipped(season));
  ASSERT_EQ(Import({dir.Path("season.csv")}).status, 0);
  // The plain file's count is the measure for the other three forms, and the check below it keeps
  // a nearly empty season from passing.
  const int64_t runs = RunsInBook();
  ASSERT_GT(runs, 1000);
  const struct {
    const char* what;
    std::vector<std::string> files;
    std::string input;
  } cases[] = {
      {"gzip file", {dir.Path("season.csv.gz")}, ""},
      {"standard input", {"-"}, season},
      {"gzipped standard input", {"-"}, Gzipped(season)},
  };
  // Standard input has no file name, so the gzipped case there works only if gzip is recognised by
  // its content.
  for (const auto& c : cases) {
    // Without a new book the runs would all be there already, and the count would match even if
    // nothing had been read.
    std::filesystem::remove(book);
    const auto run = Import(c.files, c.input);
    EXPECT_EQ(run.status, 0) << c.what << run.errors;
    EXPECT_EQ(run.errors, "") << c.what;
    EXPECT_EQ(RunsInBook(), runs) << c.what;
    EXPECT_NE(run.output.find(" runs new, "), std::string::npos) << c.what << run.output;
  }
}

TEST_F(ImportBinary, EveryKindOfFaultHasItsMessageAndStatus) {
  WriteFile(dir.Path("empty.csv"), "");
  WriteFile(dir.Path("short-row.csv"),
            "date,course,off,type,dist_f,going,pos,horse,sp\n"
            "2024-06-15,York,3:00,Flat,8f,Good,1,Whole Row (GB),2/1\n"
            "2024-06-15,York,3:00,Flat,8f,Good\n");
  WriteFile(dir.Path("damaged.csv.gz"), "\x1f\x8b\x08\x00 not really gzip");
  const struct {
    std::vector<std::string> files;
    int status;
    std::string error;
  } cases[] = {
      {{DataFile("bad-header.csv")},
       65,
       DataFile("bad-header.csv") + ":1: not a results file: missing columns going, pos\n"},
      {{dir.Path("short-row.csv")},
       65,
       dir.Path("short-row.csv") + ":3: has 6 fields, the header has 9\n"},
      {{dir.Path("missing.csv")}, 66, dir.Path("missing.csv") + ": cannot be read: "},
      {{dir.Path("empty.csv")}, 65, dir.Path("empty.csv")},
      {{dir.Path("damaged.csv.gz")}, 66, dir.Path("damaged.csv.gz")},
      {{DataFile("bad-header.csv"), dir.Path("missing.csv")}, 66, "missing.csv: cannot be read"},
  };
  for (const auto& c : cases) {
    const auto run = Import(c.files);
    EXPECT_EQ(run.status, c.status) << c.files.front() << run.errors;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
  // The short row's race is left out whole: nothing of the short file is in
  // a book, and no book was left behind.
  EXPECT_FALSE(std::filesystem::exists(book));
}

TEST_F(ImportBinary, ABigFileShowsNoProgressWhenStandardErrorIsNotATerminal) {
  std::ostringstream season;
  // The terminal test below imports the same number of rows and does see progress, so the silence
  // here is due to standard error not being a terminal.
  testing_support::WriteSeason(season, resultsfile::Layout::kScraper, 30000);
  WriteFile(dir.Path("big.csv"), season.str());
  const auto run = Import({dir.Path("big.csv")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
}

// On a terminal (script(1) gives the binary one) the rows read are shown on
// one line, written over, and cleared before the summary.
TEST_F(ImportBinary, ABigFileShowsItsProgressOnATerminal) {
  std::ostringstream season;
  testing_support::WriteSeason(season, resultsfile::Layout::kScraper, 30000);
  const std::string big = dir.Path("big.csv");
  WriteFile(big, season.str());
  // With script, -e passes on the program's exit status, which the pclose check relies on, -f
  // flushes as it goes and -q leaves out script's own messages. The typescript goes to /dev/null.
  const std::string command = std::string("script -qfec '") + TURFOMEX_BINARY + " import --book " +
                              book + " " + big + "' /dev/null";
  std::string shown;
  // popen reads standard output only, but on script's terminal both of the program's streams
  // arrive there, so the progress and the summary are in one text.
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char block[4096];
  for (std::size_t got; (got = fread(block, 1, sizeof block, pipe)) > 0;) {
    shown.append(block, got);
  }
  // pclose gives the wait status, and 0 means that script, and with -e the program too, ended with
  // status 0.
  ASSERT_EQ(pclose(pipe), 0) << shown;
  // Each search starts where the one before matched, so the order is checked as well. ": 10" fits
  // a count such as 10000 without fixing the exact figure. A "\r" goes back to the start of the
  // line to write over it, and "\x1b[K" clears it before the summary. If one search fails, the
  // later ones start at npos and fail too.
  const std::size_t first = shown.find("\r" + big + ": 10");
  const std::size_t second = shown.find("\r" + big + ": 20", first);
  const std::size_t cleared = shown.find("\r\x1b[K" + big + ": 30000 rows: ", second);
  EXPECT_NE(first, std::string::npos) << shown;
  EXPECT_NE(second, std::string::npos) << shown;
  EXPECT_NE(cleared, std::string::npos) << shown;
}

TEST_F(ImportBinary, TheCommandLineIsRefusedWithoutFilesOrABookOrWithADialogueOption) {
  // The test never writes a.csv, so status 2, and not the 66 of a file that cannot be read, shows
  // that the command line is judged before the file is opened.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> env;
    const char* error;
  } cases[] = {
      {{"import", "--book", "x.book"}, {}, "import: FILE is required"},
      {{"import", "a.csv"}, {{"TURFOMEX_BOOK", ""}}, "import needs the form book"},
      {{"--abroad", "import", "--book", "x.book", "a.csv"}, {}, "--abroad does not apply"},
      {{"--explain", "import", "--book", "x.book", "a.csv"}, {}, "--explain does not apply"},
      {{"--abroad"}, {{"TURFOMEX_BOOK", ""}}, "--abroad needs the form book"},
  };
  for (const auto& c : cases) {
    const auto run = RunBinary("", c.env, c.arguments);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
  const auto help = RunBinary("", {}, {"import", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--book FILE"), std::string::npos) << help.output;
  EXPECT_NE(RunBinary("", {}, {"--help"}).output.find("--abroad"), std::string::npos);
}

// What real files hold, said in the summary only when there is some: the
// pounds that disagree with the stones-pounds (every run of a realistic data
// set, whose pounds are stones * 16 + pounds) and the jumps races run from
// stalls or under two miles.
TEST_F(ImportBinary, TheSummarySaysWhatTheRowsCameTo) {
  const std::string races = dir.Path("races.csv");
  WriteFile(
      races,
      "race_id,date,course,off,race_name,type,dist,going,num,pos,draw,horse,wgt,lbs,sp\n"
      "11,2024-06-15,York,2:30,Handicap,Flat,1m,Good/Firm,2,1,4,Sea Bird,9-4,140,2/1\n"
      "11,2024-06-15,York,2:30,Handicap,Flat,1m,Good/Firm,1,2,1,River Dance,9-0,126,3/1\n"
      "12,2024-06-15,Wetherby,3:00,Maiden Hurdle,Hurdle,2m,Soft,1,1,2,Top Hat,11-0,,2/1\n"
      "12,2024-06-15,Wetherby,3:00,Maiden Hurdle,Hurdle,2m,Soft,2,2,1,Level One,11-0,,5/1\n"
      "13,2024-06-15,Kempton,3:35,Open NH Flat Race,Hurdle,1m6f,Good,1,1,,Young Gun,11-0,,2/1\n"
      "14,2024-06-15,Kempton,4:10,Novices' Chase,Chase,1m7\xC2\xBD"
      "f,Good,1,1,,Quick Jump,11-0,,2/1\n");
  const std::string dataSet = dir.Path("dataset.csv");
  testing_support::SeasonOptions realistic;
  realistic.realistic = true;
  std::ostringstream season;
  const testing_support::SeasonCounts made =
      testing_support::WriteSeason(season, resultsfile::Layout::kDataSet, 400, realistic);
  WriteFile(dataSet, season.str());
  ASSERT_GT(made.weightDisagreements, 300);

  const auto run = Import({races, dataSet});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  const std::vector<std::string> lines = [&run] {
    std::vector<std::string> split;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) {
      split.push_back(line);
    }
    return split;
  }();
  ASSERT_EQ(lines.size(), 3u) << run.output;
  EXPECT_EQ(lines[0], races +
                          ": 6 rows: 6 runs new, 0 already there; left out 0 void race, 0 "
                          "non-runner, 0 refused; 1 weight in pounds disagreeing with the "
                          "stones-pounds, the stones-pounds taken; 2 jumps races from stalls or "
                          "under 2 miles, kept as form but not rated");
  const std::string weights = std::to_string(made.weightDisagreements) +
                              " weights in pounds disagreeing with the stones-pounds, the "
                              "stones-pounds taken";
  EXPECT_EQ(lines[1].substr(lines[1].size() - weights.size()), weights) << lines[1];
  EXPECT_NE(lines[2].find("; " + std::to_string(made.weightDisagreements + 1) +
                          " weights in pounds disagreeing with the stones-pounds, the "
                          "stones-pounds taken; 2 jumps races from stalls or under 2 miles"),
            std::string::npos)
      << lines[2];
}

// A row with a control character, a weight no card shows, a name longer
// than a race file allows or a year out of range is refused with its line;
// the rest of the file is imported.
TEST_F(ImportBinary, RowsNoCardCouldHoldAreRefusedWithTheirLines) {
  const std::string path = dir.Path("faults.csv");
  const std::string header = "date,course,off,type,dist,going,pos,horse,wgt,sp\n";
  WriteFile(path, header + "2024-06-15,York,2:30,Flat,1m,Good,1,Sea Bird,9-4,2/1\n" +
                      "2024-06-15,York,3:00,Flat,1m,Good,1,Bad\x1b[1mName,9-4,2/1\n" +
                      "2024-06-15,York,3:35,Flat,1m,Good,1,Heavy Weight,14-0,2/1\n" +
                      "2024-06-15,York,4:10,Flat,1m,Good,1," + std::string(300, 'N') +
                      ",9-4,2/1\n" + "1850-06-15,York,4:45,Flat,1m,Good,1,Old Timer,9-4,2/1\n" +
                      "\"2024-06-15\",\"York\",\"5:20\",Flat,1m,Good,1,\"Two\nLines\",9-4,2/1\n");
  const auto run = Import({path});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors, path +
                            ":3: horse \"Bad?[1mName\" holds a control character (shown as ?)\n" +
                            path + ":4: weight outside 6-0 to 13-0: \"14-0\"\n" + path +
                            ":5: horse is 300 characters long, at most 255\n" + path +
                            ":6: date outside the years 1900 to 2999: \"1850-06-15\"\n");
  EXPECT_EQ(run.output.rfind(path + ": 6 rows: 2 runs new, 0 already there;", 0), 0u) << run.output;
  EXPECT_EQ(RunsInBook(), 2);
}

// A file name that holds control characters or an escape sequence is shown
// with '?' for each, in the summary and in every message.
TEST_F(ImportBinary, AFileNameIsShownWithoutItsControlCharacters) {
  const std::string path = dir.Path("odd\x1b[31mname\x07.csv");
  WriteFile(path,
            "date,course,off,type,dist,going,pos,horse,sp\n"
            "2024-06-15,York,2:30,Flat,1m,Good,1,Sea Bird,2/1\n"
            "2024-06-15,York,3:05,Flat,1m,Muddy,2,River Dance,3/1\n");
  const std::string shown = dir.Path("odd?[31mname?.csv");
  const auto run = Import({path, path});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors,
            shown + ":3: unknown going \"Muddy\"\n" + shown + ":3: unknown going \"Muddy\"\n");
  EXPECT_EQ(run.output.rfind(shown + ": 2 rows: 1 run new, 0 already there;", 0), 0u) << run.output;
  EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.output.find('\x07'), std::string::npos);

  const auto missing = Import({dir.Path("gone\x1b]0;title\x07.csv")});
  EXPECT_EQ(missing.status, 66);
  EXPECT_EQ(missing.errors.rfind(dir.Path("gone?]0;title?.csv") + ": cannot be read: ", 0), 0u)
      << missing.errors;
}

// A refused or unreadable file leaves no new book behind; a book that was
// there before, or that something was imported into, stays.
TEST_F(ImportBinary, ARefusedFileLeavesNoNewBookBehind) {
  WriteFile(dir.Path("refused.csv"),
            "date,course,off,type,dist_f,going,pos,horse,sp\n"
            "2024-06-15,Catterick,2:30,Flat,8f,Muddy,1,Bad Going,2/1\n");
  WriteFile(dir.Path("good.csv"),
            "date,course,off,type,dist_f,going,pos,horse,sp\n"
            "2024-06-15,York,3:00,Flat,8f,Good,1,Good Row,2/1\n");
  const struct {
    std::vector<std::string> files;
    int status;
  } refused[] = {
      {{DataFile("bad-header.csv")}, 65},
      {{dir.Path("refused.csv")}, 65},
      {{dir.Path("missing.csv")}, 66},
      {{dir.Path("refused.csv"), dir.Path("missing.csv")}, 66},
  };
  for (const auto& c : refused) {
    const auto run = Import(c.files);
    EXPECT_EQ(run.status, c.status) << c.files.front() << run.errors;
    for (const char* end : {"", "-wal", "-shm", "-journal"}) {
      EXPECT_FALSE(std::filesystem::exists(book + end)) << c.files.front() << end;
    }
  }
  // With a good file beside it the book is made and keeps the good file's run.
  EXPECT_EQ(Import({dir.Path("refused.csv"), dir.Path("good.csv")}).status, 65);
  EXPECT_EQ(RunsInBook(), 1);
  std::filesystem::remove(book);
  // A book that was there before a refused file stays, empty or not.
  { book::FormBook::Open(book, book::OpenMode::kCreate); }
  EXPECT_EQ(Import({dir.Path("refused.csv")}).status, 65);
  EXPECT_EQ(RunsInBook(), 0);
  EXPECT_EQ(Import({dir.Path("good.csv")}).status, 0);
  EXPECT_EQ(Import({dir.Path("refused.csv")}).status, 65);
  EXPECT_EQ(RunsInBook(), 1);
}

}  // namespace
