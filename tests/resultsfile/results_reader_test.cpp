// Results files read as races: both layouts from hand-written files with
// every mapping case, the streams (gzip, standard input, CR LF, a byte-order
// mark), the lines of rows whose quoted fields hold line ends, and the files
// and rows that are refused.
#include "resultsfile/results_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace resultsfile {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

std::string DataFile(const std::string& name) {
  return std::string(TURFOMEX_TEST_DIR) + "/data/results/" + name;
}

const char* KindName(RaceKind kind) {
  switch (kind) {
    case RaceKind::kFlat:
      return "flat";
    case RaceKind::kHurdle:
      return "hurdle";
    case RaceKind::kChase:
      return "chase";
    case RaceKind::kBumper:
      return "bumper";
  }
  return "?";
}

// A race as one line and each run as a line under it, every field shown.
std::string Describe(const ResultRace& race) {
  std::string text = DateText(race) + " " + OffTimeText(race.offMinutes) + " " + race.course +
                     (race.surface == Surface::kAllWeather ? " aw " : " turf ") + race.country +
                     (race.british ? "" : " abroad") + " " + KindName(race.kind) + " " +
                     std::to_string(race.furlongs) + "f going " + std::to_string(race.going) +
                     " value " + std::to_string(race.value) + " ran " +
                     std::to_string(race.fieldSize) + "\n";
  for (const ResultRun& run : race.runs) {
    text += "  " + std::to_string(run.line) + " " + run.horseKey + " [" + run.suffix + "] id " +
            run.horseId + " placed " + std::to_string(run.placing) + (run.deadHeat ? " dh" : "") +
            (run.finished ? "" : " not-finished") + (run.disqualified ? " dsq" : "") + " age " +
            std::to_string(run.age) + " lb " + std::to_string(run.weightPounds) + " draw " +
            std::to_string(run.draw) + " sp " +
            (run.startingPrice ? std::to_string(run.startingPrice->numerator) + "/" +
                                     std::to_string(run.startingPrice->denominator)
                               : "none") +
            " prize " + std::to_string(run.prize) + "\n";
  }
  return text;
}

struct Read {
  bool opened = false;
  ReadStatus status = ReadStatus::kNotOpened;
  std::string failure;
  std::string races;  // each described
  std::vector<ResultRace> raceList;
  std::vector<std::string> faults;  // every fault, as FirstFaults writes them
  ReadCounts counts;
  std::vector<std::string> firstFaults;
};

Read ReadWhole(const std::string& path) {
  Read read;
  ResultsReader reader(path);
  reader.OnFault([&](const RowFault& fault) { read.faults.push_back(reader.FaultMessage(fault)); });
  read.opened = reader.Open();
  while (std::optional<ResultRace> race = reader.NextRace()) {
    read.races += Describe(*race);
    read.raceList.push_back(std::move(*race));
  }
  read.status = reader.Status();
  read.failure = reader.FailureMessage();
  read.counts = reader.Counts();
  read.firstFaults = reader.FirstFaults();
  return read;
}

TEST(ResultsReader, ScraperLayoutEveryCase) {
  const std::string path = DataFile("scraper.csv");
  const Read read = ReadWhole(path);
  ASSERT_TRUE(read.opened) << read.failure;
  EXPECT_EQ(read.status, ReadStatus::kEnded);
  EXPECT_EQ(read.races,
            // A non-runner (line 6) is left out and not counted; the ran
            // column gives the field size; the winner's prize in pounds.
            "2024-06-15 2.30 CATTERICK turf GB flat 8f going 2 value 3493 ran 3\n"
            "  2 NEVER DARK [GB] id 101 placed 1 age 3 lb 126 draw 4 sp 2/1 prize 3493\n"
            "  3 RIVER DANCE [IRE] id 102 placed 2 age 4 lb 140 draw 7 sp 11/4 prize 1200\n"
            "  4 SLOW BOAT [GB] id 103 placed 0 not-finished age 3 lb 122 draw 2 sp 33/1 prize 0\n"
            // 7:10 is in the evening; dead heats marked "1=" and "DH1";
            // Evens is 1/1; a disqualified horse is placed 0.
            "2024-06-15 7.10 KEMPTON aw GB flat 10f going 4 value 1500 ran 4\n"
            "  7 TWIN ONE [] id 201 placed 1 dh age 5 lb 133 draw 3 sp 5/2 prize 1500\n"
            "  8 TWIN TWO [] id 202 placed 1 dh age 4 lb 128 draw 5 sp 5/2 prize 1500\n"
            "  9 THIRD BEST [] id 203 placed 3 age 6 lb 125 draw 1 sp 1/1 prize 400\n"
            "  10 BUMPED THEM [] id 204 placed 0 dsq age 4 lb 126 draw 2 sp 8/1 prize 0\n"
            // A dead heat written as the same placing twice; 2m3½f is 19.
            "2024-06-16 12.45 FONTWELL PARK turf GB hurdle 19f going 5 value 4000 ran 5\n"
            "  11 TOP HAT [FR] id 301 placed 1 age 6 lb 156 draw 0 sp 1/1 prize 4000\n"
            "  12 LEVEL ONE [] id 302 placed 2 dh age 7 lb 156 draw 0 sp 5/2 prize 900\n"
            "  13 LEVEL TWO [] id 303 placed 2 dh age 5 lb 152 draw 0 sp 5/2 prize 900\n"
            "  14 FALLER [] id 304 placed 0 not-finished age 8 lb 156 draw 0 sp 10/1 prize 0\n"
            "  15 LOST RIDER [] id 305 placed 0 not-finished age 6 lb 156 draw 0 sp 12/1 prize 0\n"
            // Abroad; decimal odds only (2.75 is 7/4); no price at all.
            "2024-06-16 4.05 LEOPARDSTOWN turf IRE abroad chase 24f going 5 value 10000 ran 2\n"
            "  16 IRISH STAR [IRE] id 401 placed 1 age 9 lb 164 draw 0 sp 7/4 prize 10000\n"
            "  17 NO PRICE [IRE] id 402 placed 2 age 8 lb 164 draw 0 sp none prize 0\n"
            // The void race (lines 18, 19) and Plumpton's refused rows give
            // no race.
            "2024-06-17 5.30 CARTMEL turf GB bumper 17f going 4 value 1800 ran 1\n"
            "  22 YOUNG GUN [GB] id 701 placed 1 age 4 lb 151 draw 0 sp 9/4 prize 1800\n");
  EXPECT_EQ(read.faults, (std::vector<std::string>{
                             path + ":20: unknown going \"Muddy\"",
                             path + ":21: unknown finishing position \"XYZ\"",
                         }));
  EXPECT_EQ(read.firstFaults, read.faults);
  EXPECT_EQ(read.counts.rows, 20);
  EXPECT_EQ(read.counts.runs, 15);
  EXPECT_EQ(read.counts.races, 5);
  EXPECT_EQ(read.counts.refused, 2);
  EXPECT_EQ(read.counts.voidRows, 2);
  EXPECT_EQ(read.counts.nonRunners, 1);
  EXPECT_EQ(read.counts.withoutPrice, 1);
}

TEST(ResultsReader, DataSetLayoutEveryCase) {
  const std::string path = DataFile("dataset.csv");
  // Fontwell's race has a refused row (lines 21 and 22) and is left out
  // whole; without that row it is read.
  TempDir dir;
  const std::string content = testing_support::ReadFile(path);
  std::size_t cut = 0;
  for (int line = 1; line < 21; ++line) {
    cut = content.find('\n', cut) + 1;
  }
  const std::size_t cutEnd = content.find('\n', content.find('\n', cut) + 1) + 1;
  WriteFile(dir.Path("dataset.csv"), content.substr(0, cut) + content.substr(cutEnd));
  const Read kept = ReadWhole(dir.Path("dataset.csv"));
  EXPECT_EQ(kept.faults.size(), 1u);
  EXPECT_EQ(kept.races,
            // Other is the Flat; the non-runner is not in the field; a
            // position shared by two is a dead heat; no prize in this layout.
            "2024-06-15 7.10 KEMPTON aw GB flat 8f going 3 value 0 ran 5\n"
            "  2 SEA BIRD [GB] id H1 placed 1 age 3 lb 126 draw 4 sp 9/4 prize 0\n"
            "  3 RIVER DANCE [IRE] id H2 placed 2 dh age 4 lb 140 draw 7 sp 10/11 prize 0\n"
            "  4 SHARED SPOT [] id H3 placed 2 dh age 5 lb 131 draw 1 sp 2/1 prize 0\n"
            "  5 TIRED LEGS [] id H4 placed 0 not-finished age 4 lb 127 draw 2 sp 20/1 prize 0\n"
            "  7 RULE BREAKER [] id H6 placed 0 dsq age 6 lb 135 draw 5 sp 11/2 prize 0\n"
            // The data set's Flat is a bumper; EvensF and Evs are 1/1;
            // decimal 1.62 is 8/13; 16.5 furlongs is 16; Yielding is 4.
            "2024-06-16 2.00 LEOPARDSTOWN turf IRE abroad bumper 16f going 4 value 0 ran 3\n"
            "  8 EMERALD ISLE [IRE] id H7 placed 1 age 5 lb 161 draw 0 sp 1/1 prize 0\n"
            "  9 EVEN MONEY [IRE] id H8 placed 2 age 5 lb 161 draw 0 sp 1/1 prize 0\n"
            "  10 DECIMAL ONLY [IRE] id H9 placed 3 age 6 lb 161 draw 0 sp 8/13 prize 0\n"
            // Chantilly's race was void. Line ends inside the quoted race
            // name count: each row here takes two lines.
            "2024-06-17 4.20 FONTWELL PARK turf GB hurdle 22f going 6 value 0 ran 4\n"
            "  13 MUD RUNNER [] id H12 placed 1 age 8 lb 166 draw 0 sp 3/1 prize 0\n"
            "  15 DOWN EARLY [] id H13 placed 0 not-finished age 7 lb 154 draw 0 sp 8/1 prize 0\n"
            "  17 OFF BALANCE [] id H14 placed 0 not-finished age 7 lb 154 draw 0 sp 9/1 prize 0\n"
            "  19 TAKEN OUT [] id H15 placed 0 not-finished age 9 lb 147 draw 0 sp 12/1 prize 0\n");
  const Read read = ReadWhole(path);
  ASSERT_TRUE(read.opened) << read.failure;
  EXPECT_EQ(read.races, kept.races.substr(0, kept.races.find("2024-06-17 4.20 FONTWELL")));
  EXPECT_EQ(read.faults, (std::vector<std::string>{
                             path + ":21: unknown result status \"Eaten\"",
                             path + ":23: off not MM/DD/YYYY HH:MM:SS: \"2024-06-17 17:00\"",
                         }));
  EXPECT_EQ(read.counts.rows, 17);
  EXPECT_EQ(read.counts.runs, 8);
  EXPECT_EQ(read.counts.races, 2);
  EXPECT_EQ(read.counts.refused, 2);
  EXPECT_EQ(read.counts.voidRows, 2);
  EXPECT_EQ(read.counts.nonRunners, 1);
  EXPECT_EQ(read.counts.racesWithRefusedRows, 1);
  EXPECT_EQ(read.counts.rowsOfRefusedRaces, 4);
}

// The same race, read from either layout, has the same run keys.
TEST(ResultsReader, RunKeysAgreeAcrossLayouts) {
  TempDir dir;
  WriteFile(dir.Path("s.csv"),
            "date,course,off,type,dist_f,going,pos,horse,sp\n"
            "2024-06-15,Kempton (AW),7:10,Flat,8f,Standard,1,Sea Bird (GB),9/4\n");
  WriteFile(dir.Path("d.csv"),
            "CourseName,Off,RaceType,DistanceInFurlongs,Going,HorseName,FractionalOdds,"
            "ResultStatus,FinishingPosition\n"
            "Kempton (AW),06/15/2024 19:10:00,Other,8,Standard,SEA BIRD,9/4,CompletedRace,1\n");
  const Read scraper = ReadWhole(dir.Path("s.csv"));
  const Read dataSet = ReadWhole(dir.Path("d.csv"));
  ASSERT_EQ(scraper.raceList.size(), 1u);
  ASSERT_EQ(dataSet.raceList.size(), 1u);
  const RunKey key = KeyOf(scraper.raceList[0], scraper.raceList[0].runs[0]);
  EXPECT_EQ(key, KeyOf(dataSet.raceList[0], dataSet.raceList[0].runs[0]));
  EXPECT_EQ(key, (RunKey{2024, 6, 15, 19 * 60 + 10, "KEMPTON", "SEA BIRD"}));
}

const std::string kSmallHeader = "date,course,off,type,dist_f,going,pos,horse,sp,comment\n";
std::string SmallRow(const std::string& off, const std::string& horse,
                     const std::string& comment = "") {
  return "2024-06-15,Catterick," + off + ",Flat,8f,Good,1," + horse + ",2/1," + comment + "\n";
}

// The rows of each race in the order they came, and the lines they start on.
std::string RaceLines(const Read& read) {
  std::string text;
  for (const ResultRace& race : read.raceList) {
    text += OffTimeText(race.offMinutes) + ":";
    for (const ResultRun& run : race.runs) {
      text += ' ';
      text += std::to_string(run.line);
    }
    text += ";";
  }
  return text;
}

// The race's class is the first its rows give (a row may leave it out or
// give it otherwise); each run keeps its own rating and beaten distance, a
// figure that cannot be read is not known and the row is read.
TEST(ResultsReader, TheRaceClassIsTheFirstItsRowsGiveAndEachRunKeepsItsFigures) {
  TempDir dir;
  WriteFile(dir.Path("r.csv"),
            "date,course,off,type,dist,going,pos,horse,sp,class,or,btn,ovr_btn\n"
            "2024-06-15,York,2:30,Flat,1m,Good,1,Able (GB),2/1,,91,0,0\n"
            "2024-06-15,York,2:30,Flat,1m,Good,2,Baker (GB),3/1,Class 3,-,nk,nk\n"
            "2024-06-15,York,2:30,Flat,1m,Good,3,Charlie (GB),4/1,Class 5,88,2,2.3\n"
            "2024-06-15,York,2:30,Flat,1m,Good,PU,Dog (GB),9/1,Class 3,70,-,-\n");
  const Read read = ReadWhole(dir.Path("r.csv"));
  ASSERT_EQ(read.raceList.size(), 1U) << read.races;
  EXPECT_EQ(read.counts.runs, 4);
  const ResultRace& race = read.raceList[0];
  EXPECT_EQ(race.raceClass, 3);
  ASSERT_EQ(race.runs.size(), 4U);
  const std::vector<int16_t> ratings = {91, 0, 88, 70};
  const std::vector<int16_t> beaten = {0, 3, 23, -1};  // -1: none given
  for (std::size_t i = 0; i < race.runs.size(); ++i) {
    EXPECT_EQ(race.runs[i].officialRating, ratings[i]) << i;
    EXPECT_EQ(race.runs[i].beatenTenths, beaten[i]) << i;
  }
}

TEST(ResultsReader, RacesAreConsecutiveRowsAndComeBackAsNewRaces) {
  TempDir dir;
  WriteFile(dir.Path("r.csv"), kSmallHeader + SmallRow("2:30", "A") + SmallRow("2:30", "B") +
                                   SmallRow("3:05", "C") + SmallRow("2:30", "D"));
  const Read read = ReadWhole(dir.Path("r.csv"));
  EXPECT_EQ(RaceLines(read), "2.30: 2 3;3.05: 4;2.30: 5;");
}

// Lines are counted as the file has them, whatever the quotes hold and
// however lines end.
TEST(ResultsReader, RowsKeepTheLineTheyStartOn) {
  struct Case {
    const char* name;
    std::string content;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"LF", kSmallHeader + SmallRow("2:30", "A") + SmallRow("2:30", "B"), "2.30: 2 3;"},
      {"CR LF",
       "date,course,off,type,dist_f,going,pos,horse,sp,comment\r\n"
       "2024-06-15,Catterick,2:30,Flat,8f,Good,1,A,2/1,\r\n"
       "2024-06-15,Catterick,2:30,Flat,8f,Good,2,B,2/1,\r\n",
       "2.30: 2 3;"},
      {"quoted line ends",
       kSmallHeader + SmallRow("2:30", "A", "\"one\ntwo\r\nthree\"") + SmallRow("2:30", "B"),
       "2.30: 2 5;"},
      {"blank lines", kSmallHeader + "\n" + SmallRow("2:30", "A") + "\n\n" + SmallRow("2:30", "B"),
       "2.30: 3 6;"},
      {"no line end at the end",
       kSmallHeader + SmallRow("2:30", "A") + "2024-06-15,Catterick,2:30,Flat,8f,Good,2,B,2/1,",
       "2.30: 2 3;"},
      {"byte-order mark", "\xEF\xBB\xBF" + kSmallHeader + SmallRow("2:30", "A"), "2.30: 2;"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir.Path("r.csv"), c.content);
    const Read read = ReadWhole(dir.Path("r.csv"));
    EXPECT_TRUE(read.opened) << c.name << ": " << read.failure;
    EXPECT_EQ(RaceLines(read), c.expected) << c.name;
    EXPECT_TRUE(read.faults.empty()) << c.name << ": " << read.faults.front();
  }
}

// A row with a field too many or too few is refused, not read shifted.
TEST(ResultsReader, RowWithOtherFieldCountIsRefused) {
  TempDir dir;
  WriteFile(dir.Path("r.csv"), kSmallHeader + "2024-06-15,Catterick,2:30,Flat,8f,Good,1,A,2/1\n" +
                                   "2024-06-15,Catterick,2:30,Flat,8f,Good,1,A,2/1,,x\n" +
                                   SmallRow("3:05", "B"));
  const Read read = ReadWhole(dir.Path("r.csv"));
  EXPECT_EQ(read.faults, (std::vector<std::string>{
                             dir.Path("r.csv") + ":2: has 9 fields, the header has 10",
                             dir.Path("r.csv") + ":3: has 11 fields, the header has 10",
                         }));
  EXPECT_EQ(RaceLines(read), "3.05: 4;");
}

TEST(ResultsReader, KeepsTheFirstTwentyFaultsAndCountsThemAll) {
  TempDir dir;
  std::string content = kSmallHeader;
  for (int row = 0; row < 25; ++row) {
    content += "2024-06-15,Catterick,2:30,Flat,8f,Boggy,1,A,2/1,\n";
  }
  WriteFile(dir.Path("r.csv"), content);
  const Read read = ReadWhole(dir.Path("r.csv"));
  EXPECT_EQ(read.counts.refused, 25);
  EXPECT_EQ(read.faults.size(), 25u);
  ASSERT_EQ(read.firstFaults.size(), ResultsReader::kKeptFaults);
  EXPECT_EQ(read.firstFaults.back(), dir.Path("r.csv") + ":21: unknown going \"Boggy\"");
}

TEST(ResultsReader, FilesThatAreNotResultsAreRefusedByName) {
  struct Case {
    const char* name;
    std::string content;
    ReadStatus status;
    const char* message;  // after "FILE"
  };
  const std::vector<Case> cases = {
      // Closest to the scraper layout, whose required columns it lacks.
      {"scraper-like", testing_support::ReadFile(DataFile("bad-header.csv")),
       ReadStatus::kNotResults, ":1: not a results file: missing columns going, pos"},
      {"data-set-like",
       "CourseName,Off,RaceType,Going,HorseName,DecimalOdds,ResultStatus\n"
       "Kempton (AW),06/15/2024 19:10:00,Other,Standard,Sea Bird,3.0,CompletedRace\n",
       ReadStatus::kNotResults,
       ":1: not a results file: missing columns DistanceInFurlongs, FinishingPosition"},
      {"no odds column", "date,course,off,type,dist,going,pos,horse\n", ReadStatus::kNotResults,
       ":1: not a results file: missing columns sp or dec"},
      {"header after blank lines", "\n\nname,value\n", ReadStatus::kNotResults,
       ":3: not a results file: missing columns date, course, off, type, dist_f or dist, going, "
       "pos, horse, sp or dec"},
      {"empty", "", ReadStatus::kNotResults, ":1: not a results file: no header row"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.Path("r.csv");
    WriteFile(path, c.content);
    const Read read = ReadWhole(path);
    EXPECT_FALSE(read.opened) << c.name;
    EXPECT_EQ(read.status, c.status) << c.name;
    EXPECT_EQ(read.failure, path + c.message) << c.name;
    EXPECT_TRUE(read.raceList.empty()) << c.name;
  }
}

TEST(ResultsReader, HeaderNamesIgnoreCaseAndUnderscores) {
  TempDir dir;
  WriteFile(dir.Path("r.csv"),
            "DATE,Course,OFF,Type,DistF,GOING,Pos,Horse,S_P,Horse_ID\n"
            "2024-06-15,Catterick,2:30,Flat,8f,Good,1,A,2/1,77\n");
  const Read read = ReadWhole(dir.Path("r.csv"));
  ASSERT_TRUE(read.opened) << read.failure;
  ASSERT_EQ(read.raceList.size(), 1u);
  EXPECT_EQ(read.raceList[0].runs[0].horseId, "77");
}

TEST(ResultsReader, MissingFileCannotBeRead) {
  const Read read = ReadWhole("/nonexistent/results.csv");
  EXPECT_FALSE(read.opened);
  EXPECT_EQ(read.status, ReadStatus::kCannotRead);
  EXPECT_EQ(read.failure, "/nonexistent/results.csv: cannot be read: No such file or directory");
}

void WriteGzip(const std::string& path, const std::string& content) {
  gzFile gz = gzopen(path.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, content.data(), static_cast<unsigned>(content.size())),
            static_cast<int>(content.size()));
  ASSERT_EQ(gzclose(gz), Z_OK);
}

TEST(ResultsReader, GzipFileReadsAsThePlainFile) {
  TempDir dir;
  const std::string plain = testing_support::ReadFile(DataFile("scraper.csv"));
  WriteGzip(dir.Path("scraper.csv.gz"), plain);
  const Read read = ReadWhole(dir.Path("scraper.csv.gz"));
  ASSERT_TRUE(read.opened) << read.failure;
  EXPECT_EQ(read.races, ReadWhole(DataFile("scraper.csv")).races);
  EXPECT_EQ(read.counts.refused, 2);
}

// A gzip file cut short is a read failure, not a shorter file; and a .gz
// that is no gzip at all is read as it is.
TEST(ResultsReader, DamagedGzipFailsWhereItStops) {
  TempDir dir;
  std::string content = kSmallHeader;
  for (int row = 0; row < 20000; ++row) {
    content += SmallRow(row % 2 == 0 ? "2:30" : "3:05", "Horse " + std::to_string(row));
  }
  WriteGzip(dir.Path("whole.csv.gz"), content);
  const std::string gzip = testing_support::ReadFile(dir.Path("whole.csv.gz"));
  WriteFile(dir.Path("cut.csv.gz"), gzip.substr(0, gzip.size() / 2));
  const Read cut = ReadWhole(dir.Path("cut.csv.gz"));
  EXPECT_TRUE(cut.opened);
  EXPECT_EQ(cut.status, ReadStatus::kReadFailed);
  EXPECT_NE(cut.failure.find("cut.csv.gz:"), std::string::npos) << cut.failure;
  EXPECT_NE(cut.failure.find(": cannot be read: "), std::string::npos) << cut.failure;
  EXPECT_LT(cut.counts.runs, 20000);

  WriteFile(dir.Path("plain.csv.gz"), kSmallHeader + SmallRow("2:30", "A"));
  EXPECT_EQ(RaceLines(ReadWhole(dir.Path("plain.csv.gz"))), "2.30: 2;");
}

// "-" reads standard input, gzipped or not.
TEST(ResultsReader, DashReadsStandardInput) {
  TempDir dir;
  WriteFile(dir.Path("plain.csv"), kSmallHeader + SmallRow("2:30", "A") + SmallRow("3:05", "B"));
  WriteGzip(dir.Path("packed.gz"), kSmallHeader + SmallRow("2:30", "A") + SmallRow("3:05", "B"));
  for (const char* name : {"plain.csv", "packed.gz"}) {
    const int saved = dup(STDIN_FILENO);
    const int file = open(dir.Path(name).c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    dup2(file, STDIN_FILENO);
    close(file);
    const Read read = ReadWhole("-");
    dup2(saved, STDIN_FILENO);
    close(saved);
    EXPECT_TRUE(read.opened) << name << ": " << read.failure;
    EXPECT_EQ(RaceLines(read), "2.30: 2;3.05: 3;") << name;
  }
}

// Races come one at a time: a race is handed on once the row after it has
// been read, so no more than the race in hand waits in memory.
TEST(ResultsReader, HandsOnEachRaceBeforeReadingFar) {
  TempDir dir;
  std::string content = kSmallHeader;
  for (int race = 0; race < 3000; ++race) {
    const std::string off = race % 2 == 0 ? "2:30" : "3:05";
    content += SmallRow(off, "A") + SmallRow(off, "B");
  }
  WriteFile(dir.Path("r.csv"), content);
  ResultsReader reader(dir.Path("r.csv"));
  ASSERT_TRUE(reader.Open());
  std::optional<ResultRace> first = reader.NextRace();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->runs.size(), 2u);
  // The first race ends at the first row of the second.
  EXPECT_EQ(reader.Counts().runs, 3);
  int races = 1;
  while (reader.NextRace()) {
    ++races;
  }
  EXPECT_EQ(races, 3000);
  EXPECT_EQ(reader.Status(), ReadStatus::kEnded);
}

// Every row after a header is counted once.
void ExpectEveryRowCounted(const Read& read, const std::string& name) {
  const ReadCounts& c = read.counts;
  EXPECT_EQ(c.rows, c.runs + c.refused + c.voidRows + c.nonRunners + c.rowsOfRefusedRaces) << name;
}

std::string Rows(int count, const std::string& off, const std::string& horse = "Horse") {
  std::string rows;
  for (int row = 0; row < count; ++row) {
    rows += SmallRow(off, horse + " " + std::to_string(row));
  }
  return rows;
}

// A row is refused where it cannot be read, and no more: an open quote, an
// over-long field or line, and a race too big each cost their own rows and
// their race, and reading goes on at the next line.
TEST(ResultsReader, RowsPastABoundAreRefusedAndReadingGoesOn) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> faults;  // each after "FILE:"
    const char* races;
  };
  const std::string longText(3000, 'x');
  const std::vector<Case> cases = {
      // The quote at line 3 swallows the rows after it until its field
      // passes the bound; they are read again. Its row's race (2.30) is
      // left out.
      {"quote never closed",
       kSmallHeader + SmallRow("2:30", "A") + SmallRow("2:30", "Q", "\"no closing quote") +
           Rows(30, "3:05"),
       {"3: quote opened here is never closed"},
       "3.05: 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 "
       "33;"},
      {"quote open at the end of the file",
       kSmallHeader + SmallRow("2:30", "A") + SmallRow("3:05", "Q", "\"no closing quote") +
           Rows(2, "4:10"),
       {"3: quote opened here is never closed"},
       "2.30: 2;4.10: 4 5;"},
      {"quote open on the last line",
       kSmallHeader + SmallRow("2:30", "A") +
           "2024-06-15,Catterick,3:05,Flat,8f,Good,1,Q,2/1,\"open",
       {"3: quote opened here is never closed"},
       "2.30: 2;"},
      // A quote opened in a row that began on an earlier line: the line of
      // the field is named, and reading goes on after it.
      {"quote after a field with line ends",
       kSmallHeader + "2024-06-15,Catterick,2:30,Flat,8f,\"Go\nod\",1,Q,2/1,\"open\n" +
           Rows(30, "3:05"),
       {"3: quote opened here is never closed"},
       "3.05: 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 "
       "33;"},
      {"long field",
       kSmallHeader + SmallRow("2:30", "A") + SmallRow("3:05", "Q", longText) +
           SmallRow("4:10", "B"),
       {"3: field longer than 1024 bytes"},
       "2.30: 2;4.10: 4;"},
      {"long quoted field",
       kSmallHeader + SmallRow("2:30", "A") + SmallRow("3:05", "Q", "\"" + longText + "\"") +
           SmallRow("4:10", "B"),
       {"3: field longer than 1024 bytes"},
       "2.30: 2;4.10: 4;"},
      {"long line",
       kSmallHeader + SmallRow("2:30", "A") + SmallRow("3:05", "Q", std::string(70000, ',')) +
           SmallRow("4:10", "B"),
       {"3: line longer than 65536 bytes"},
       "2.30: 2;4.10: 4;"},
      // A row cut short before its race is named may be of the race
      // before it or after it: both are left out.
      {"long line of blanks",
       kSmallHeader + SmallRow("2:30", "A") + std::string(70000, ' ') + "\n" +
           SmallRow("4:10", "B") + SmallRow("5:20", "C"),
       {"3: line longer than 65536 bytes"},
       "5.20: 5;"},
      {"NUL bytes",
       kSmallHeader + std::string(1 << 20, '\0') + "\n" + SmallRow("2:30", "A") +
           SmallRow("3:05", "B"),
       {"2: field longer than 1024 bytes"},
       "3.05: 4;"},
      {"race of more than 40 runners",
       kSmallHeader + Rows(45, "2:30") + SmallRow("3:05", "B"),
       {"42: race has more than 40 runners"},
       "3.05: 47;"},
      {"forty runners",
       kSmallHeader + Rows(40, "2:30") + SmallRow("3:05", "B"),
       {},
       "2.30: 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
       "32 33 34 35 36 37 38 39 40 41;3.05: 42;"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.Path("r.csv");
    WriteFile(path, c.content);
    const Read read = ReadWhole(path);
    std::vector<std::string> expected;
    for (const std::string& fault : c.faults) {
      expected.push_back(path + ":" + fault);
    }
    EXPECT_TRUE(read.opened) << c.name << ": " << read.failure;
    EXPECT_EQ(read.status, ReadStatus::kEnded) << c.name;
    EXPECT_EQ(read.faults, expected) << c.name;
    EXPECT_EQ(RaceLines(read), c.races) << c.name;
    ExpectEveryRowCounted(read, c.name);
  }
}

// Before the header, the same faults refuse the file, and no more of it is
// read.
TEST(ResultsReader, AHeaderPastABoundRefusesTheFile) {
  const struct {
    const char* name;
    std::string content;
    const char* message;  // after "FILE"
  } cases[] = {
      {"NUL bytes", std::string(1 << 20, '\0'),
       ":1: not a results file: field longer than 1024 bytes"},
      {"open quote", "date,\"course,off\n" + Rows(40, "2:30"),
       ":1: not a results file: quote opened here is never closed"},
      {"long line", "\n" + std::string(70000, ',') + "\n",
       ":2: not a results file: line longer than 65536 bytes"},
      {"too many columns",
       kSmallHeader.substr(0, kSmallHeader.size() - 1) + std::string(2000, ',') + "\n",
       ":1: not a results file: more than 1024 columns"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.Path("r.csv");
    WriteFile(path, c.content);
    const Read read = ReadWhole(path);
    EXPECT_FALSE(read.opened) << c.name;
    EXPECT_EQ(read.status, ReadStatus::kNotResults) << c.name;
    EXPECT_EQ(read.failure, path + c.message) << c.name;
  }
}

// `yes` of one row: one race that is refused at its 41st row, and whose
// further rows are counted but never kept or handed on.
TEST(ResultsReader, EndlessRowsOfOneRaceAreOneRefusedRace) {
  TempDir dir;
  std::string content = kSmallHeader;
  const std::string row = SmallRow("2:30", "Same Horse");
  content.reserve(content.size() + row.size() * 200000);
  for (int count = 0; count < 200000; ++count) {
    content += row;
  }
  WriteFile(dir.Path("r.csv"), content);
  ResultsReader reader(dir.Path("r.csv"));
  std::vector<std::string> faults;
  reader.OnFault([&](const RowFault& fault) { faults.push_back(reader.FaultMessage(fault)); });
  ASSERT_TRUE(reader.Open());
  EXPECT_FALSE(reader.NextRace());
  EXPECT_EQ(reader.Status(), ReadStatus::kEnded);
  EXPECT_EQ(faults,
            std::vector<std::string>{dir.Path("r.csv") + ":42: race has more than 40 runners"});
  const ReadCounts& counts = reader.Counts();
  EXPECT_EQ(counts.rows, 200000);
  EXPECT_EQ(counts.runs, 0);
  EXPECT_EQ(counts.races, 0);
  EXPECT_EQ(counts.refused, 1);
  EXPECT_EQ(counts.racesWithRefusedRows, 1);
  EXPECT_EQ(counts.rowsOfRefusedRaces, 199999);
}

// A refused row leaves its race out whole: the race in hand when the row
// names it, the next race when that is the one it names, and both when the
// row ends before its race is named.
TEST(ResultsReader, ARaceWithARefusedRowIsLeftOutWhole) {
  const std::string extra = ",extra\n";
  auto refusedRow = [&](const std::string& off) {
    std::string row = SmallRow(off, "Refused");
    return row.substr(0, row.size() - 1) + extra;
  };
  const struct {
    const char* name;
    std::string content;
    const char* races;
    int64_t leftOut;      // races
    int64_t rowsLeftOut;  // their rows not refused
  } cases[] = {
      {"row of the race in hand",
       kSmallHeader + Rows(1, "2:30") + refusedRow("2:30") + Rows(1, "2:30") + Rows(1, "3:05"),
       "3.05: 5;", 1, 2},
      {"row before its race",
       kSmallHeader + Rows(1, "2:30") + refusedRow("3:05") + Rows(2, "3:05") + Rows(1, "4:10"),
       "2.30: 2;4.10: 6;", 1, 2},
      {"row of no race read", kSmallHeader + Rows(1, "2:30") + refusedRow("3:05") + Rows(1, "4:10"),
       "2.30: 2;4.10: 4;", 0, 0},
      {"race not named",
       kSmallHeader + Rows(1, "2:30") + "2024-06-15,Catterick\n" + Rows(1, "3:05") +
           Rows(1, "4:10"),
       "4.10: 5;", 2, 2},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteFile(dir.Path("r.csv"), c.content);
    const Read read = ReadWhole(dir.Path("r.csv"));
    EXPECT_EQ(read.faults.size(), 1u) << c.name;
    EXPECT_EQ(RaceLines(read), c.races) << c.name;
    EXPECT_EQ(read.counts.racesWithRefusedRows, c.leftOut) << c.name;
    EXPECT_EQ(read.counts.rowsOfRefusedRaces, c.rowsLeftOut) << c.name;
    ExpectEveryRowCounted(read, c.name);
  }
}

// A walkover (one runner, no price) is left out as a void race is; one
// runner with a price is a race.
TEST(ResultsReader, AWalkoverIsLeftOutAsAVoidRace) {
  TempDir dir;
  WriteFile(dir.Path("r.csv"), kSmallHeader +
                                   "2024-06-15,Catterick,2:30,Flat,8f,Good,1,Walked Over,,\n"
                                   "2024-06-15,Catterick,3:05,Flat,8f,Good,1,Lone Runner,4/6,\n"
                                   "2024-06-15,Catterick,4:10,Flat,8f,Good,1,First,,\n"
                                   "2024-06-15,Catterick,4:10,Flat,8f,Good,2,Second,,\n");
  const Read read = ReadWhole(dir.Path("r.csv"));
  EXPECT_TRUE(read.faults.empty());
  EXPECT_EQ(RaceLines(read), "3.05: 3;4.10: 4 5;");
  EXPECT_EQ(read.counts.voidRows, 1);
  EXPECT_EQ(read.counts.walkovers, 1);
  EXPECT_EQ(read.counts.runs, 3);
  EXPECT_EQ(read.counts.withoutPrice, 2);
  ExpectEveryRowCounted(read, "walkover");
}

// Files joined with cat: each header starts its rows afresh, in whatever
// order or layout its columns are.
TEST(ResultsReader, AHeaderPartWayIsReadAsAHeader) {
  const std::string dataSet =
      "CourseName,Off,RaceType,DistanceInFurlongs,Going,HorseName,FractionalOdds,"
      "ResultStatus,FinishingPosition\n"
      "Catterick,06/15/2024 16:10:00,Other,8,Good,C,9/4,CompletedRace,1\n";
  const struct {
    const char* name;
    std::string content;
    const char* races;
  } cases[] = {
      {"the same header",
       kSmallHeader + Rows(2, "2:30") + "\n" + kSmallHeader + Rows(1, "2:30") + Rows(1, "3:05"),
       "2.30: 2 3;2.30: 6;3.05: 7;"},
      {"another order",
       kSmallHeader + Rows(1, "2:30") + "horse,sp,date,course,off,type,dist_f,going,pos\n" +
           "B,2/1,2024-06-15,Catterick,3:05,Flat,8f,Good,1\n",
       "2.30: 2;3.05: 4;"},
      {"the other layout, after a byte-order mark",
       kSmallHeader + Rows(1, "2:30") + "\xEF\xBB\xBF" + dataSet, "2.30: 2;4.10: 4;"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteFile(dir.Path("r.csv"), c.content);
    const Read read = ReadWhole(dir.Path("r.csv"));
    EXPECT_TRUE(read.faults.empty()) << c.name << ": " << read.faults.front();
    EXPECT_EQ(RaceLines(read), c.races) << c.name;
    EXPECT_EQ(read.counts.rows, read.counts.runs) << c.name;
  }
}

// Gzip is known by its first bytes, whatever the name; members one after
// another are one file; bytes after the last member that are not gzip are a
// fault, never passed over.
TEST(ResultsReader, GzipIsKnownByItsFirstBytes) {
  TempDir dir;
  const std::string first = kSmallHeader + Rows(1, "2:30");
  const std::string second = kSmallHeader + Rows(1, "3:05");
  WriteGzip(dir.Path("first.gz"), first);
  WriteGzip(dir.Path("second.gz"), second);
  const std::string packed = testing_support::ReadFile(dir.Path("first.gz"));
  WriteFile(dir.Path("packed.csv"), packed);
  EXPECT_EQ(RaceLines(ReadWhole(dir.Path("packed.csv"))), "2.30: 2;");
  WriteFile(dir.Path("joined.csv.gz"), packed + testing_support::ReadFile(dir.Path("second.gz")));
  EXPECT_EQ(RaceLines(ReadWhole(dir.Path("joined.csv.gz"))), "2.30: 2;3.05: 4;");
  WriteFile(dir.Path("trailing.csv.gz"), packed + "date,course\n");
  const Read trailing = ReadWhole(dir.Path("trailing.csv.gz"));
  EXPECT_EQ(trailing.status, ReadStatus::kReadFailed);
  EXPECT_NE(trailing.failure.find(": cannot be read: gzip data followed by other data"),
            std::string::npos)
      << trailing.failure;
}

}  // namespace
}  // namespace resultsfile
