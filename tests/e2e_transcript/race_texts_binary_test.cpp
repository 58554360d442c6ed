// The one reader of dates and clock times through the real binary: a results
// file's row whose date no calendar has, or whose off no clock shows, is
// refused with its line in either layout, and the command line's dates are
// read by the same rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(RaceTextsBinary, AScraperRowWithNoSuchDayOrOffIsRefusedWithItsLine) {
  TempDir dir;
  const std::string path = dir.Path("races.csv");
  const std::string header = "date,course,off,type,dist,going,pos,horse,wgt,sp\n";
  std::string rows = header;
  // The first row and the last two are good, 31 August and the leap day 29 February 2024 among
  // them. The others fail on one thing each: a day the month lacks, a stray letter or digit,
  // minute 60, added seconds, or a dot for the colon.
  for (const char* dateAndOff :
       {"2024-06-15,York,2:30", "2024-02-30,York,3:00", "2024-12-2x,York,3:00",
        "2024-12-281,York,3:00", "2024-123-01,York,3:00", "2024-06-15,York,14:60",
        "2024-06-15,York,2:30:00", "2024-06-15,York,2.30", "2024-08-31,York,2:30",
        "2024-02-29,York,2:30"}) {
    // The size of the text so far serves as a number that grows with each row, so no two horses
    // share a name: the header's 49 characters give Horse 49, and the next row gives Horse 102.
    rows += std::string(dateAndOff) + ",Flat,1m,Good,1,Horse " + std::to_string(rows.size()) +
            ",9-4,2/1\n";
  }
  WriteFile(path, rows);
  const auto run = RunBinary("", {}, {"import", "--book", dir.Path("form.book"), path});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors, path + ":3: date not YYYY-MM-DD: \"2024-02-30\"\n" + path +
                            ":4: date not YYYY-MM-DD: \"2024-12-2x\"\n" + path +
                            ":5: date not YYYY-MM-DD: \"2024-12-281\"\n" + path +
                            ":6: date not YYYY-MM-DD: \"2024-123-01\"\n" + path +
                            ":7: off time not H:MM: \"14:60\"\n" + path +
                            ":8: off time not H:MM: \"2:30:00\"\n" + path +
                            ":9: off time not H:MM: \"2.30\"\n");
  // Refused rows do not stop the import: 10 rows less 7 refused leaves 3 new runs, although the
  // status is 65.
  EXPECT_EQ(run.output.rfind(path + ": 10 rows: 3 runs new, 0 already there;", 0), 0u)
      << run.output;
}

TEST(RaceTextsBinary, ADataSetRowWithNoSuchDayOrSecondIsRefusedWithItsLine) {
  TempDir dir;
  const std::string path = dir.Path("dataset.csv");
  std::string rows =
      "RaceId,CourseName,Off,RaceName,RaceType,DistanceInFurlongs,Going,HorseId,HorseName,Age,"
      "StallNumber,Weight,WeightInPounds,FractionalOdds,DecimalOdds,ResultStatus,"
      "FinishingPosition,RaceCardNumber\n";
  int id = 9001;
  // Both clocks are tried at their edges: second 59 passes and 60 does not, 1:00 PM passes and
  // 13:00 PM does not, and 12:30 AM is read on a leap day.
  for (const char* off :
       {"06/15/2024 14:30:59", "06/15/2024 14:30:60", "06/31/2024 14:30:00",
        "06/15/2024 1:00:00 PM", "06/15/2024 13:00:00 PM", "02/29/2024 12:30:00 AM"}) {
    // One number makes the race id, horse id and horse name, so the rows stay distinct: 9001 gives
    // H9001 and Horse 9001.
    const std::string number = std::to_string(id++);
    rows += number + ",York," + off + ",Handicap,Flat,8.0,Good,H" + number + ",Horse " + number +
            " (GB),3,4,9-0,126,9/4,3.25,CompletedRace,1,1\n";
  }
  WriteFile(path, rows);
  const auto run = RunBinary("", {}, {"import", "--book", dir.Path("form.book"), path});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors, path + ":3: off not MM/DD/YYYY HH:MM:SS: \"06/15/2024 14:30:60\"\n" + path +
                            ":4: off not MM/DD/YYYY HH:MM:SS: \"06/31/2024 14:30:00\"\n" + path +
                            ":6: off not MM/DD/YYYY HH:MM:SS: \"06/15/2024 13:00:00 PM\"\n");
  EXPECT_EQ(run.output.rfind(path + ": 6 rows: 3 runs new, 0 already there;", 0), 0u) << run.output;
}

TEST(RaceTextsBinary, TheCommandLinesDatesAreDaysOfTheCalendar) {
  TempDir dir;
  struct Case {
    const char* date;
    std::string error;  // empty: taken as a date
  };
  // A well-formed date with too high a day is told the month's length; a malformed one is told the
  // layout, and so is the year 0999 despite its four digits.
  const std::vector<Case> cases = {
      {"2025-02-30", "is not a date (2025-02 has 28 days)"},
      {"2025-06-31", "is not a date (2025-06 has 30 days)"},
      {"2024-12-2x", "is not a date (YYYY-MM-DD)"},
      {"2024-12-281", "is not a date (YYYY-MM-DD)"},
      {"2024-123-01", "is not a date (YYYY-MM-DD)"},
      {"0999-01-01", "is not a date (YYYY-MM-DD)"},
      {"2024-02-29", ""},
      {"2025-12-31", ""},
  };
  for (const Case& c : cases) {
    const auto run =
        RunBinary("", {}, {"record", "--book", dir.Path("none.book"), "--from", c.date});
    if (c.error.empty()) {
      // The book was never made in this folder, so success is not expected here. It is enough that
      // the run does not end with the status or the words of a refused date.
      EXPECT_NE(run.status, 2) << c.date << ": " << run.errors;
      EXPECT_EQ(run.errors.find("is not a date"), std::string::npos) << c.date;
    } else {
      EXPECT_EQ(run.status, 2) << c.date;
      // The match is held to the start of the errors, and the newline makes the first line end
      // right after the reason.
      EXPECT_EQ(
          run.errors.rfind(
              std::string("turfomex: record: --from \"") + c.date + "\" " + c.error + "\n", 0),
          0u)
          << run.errors;
    }
  }
}

}  // namespace
