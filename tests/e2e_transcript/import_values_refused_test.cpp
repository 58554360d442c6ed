// `turfomex import` through the real binary: values no row may hold (a
// starting price with letters after it or a decimal point, an unknown race
// type, a weight of 99 stones, an off with 60 seconds or a month of three
// digits, a completed race without its position) refuse their rows with the
// line and the reason, in either layout, and the rows beside them (10000
// yards, a prize without pence, 59 seconds) are imported.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(ImportValuesRefused, EachRowWithAValueNoRowMayHoldIsRefusedWithItsLine) {
  TempDir dir;
  const std::string scraper = dir.Path("scraper.csv");
  WriteFile(scraper,
            "date,course,off,type,dist,going,pos,horse,wgt,sp,prize\n"
            "2024-06-15,York,2:30,Flat,10000y,Good,1,Sea Bird,9-4,9/4F,3493\n"
            "2024-06-15,York,3:05,Flat,1m,Good,1,River Dance,9-0,9/4x,3493\n"
            "2024-06-15,York,3:40,Flat,1m,Good,1,Top Hat,9-0,2.5/1,3493\n"
            "2024-06-15,York,4:15,Steeplechasexx,1m,Good,1,Level One,9-0,2/1,3493\n"
            "2024-06-15,York,4:50,Flat,1m,Good,1,Young Gun,99-0,2/1,3493\n");
  const std::string dataSet = dir.Path("dataset.csv");
  const std::string header =
      "RaceId,CourseName,Off,RaceName,RaceType,DistanceInFurlongs,Going,HorseId,HorseName,Age,"
      "StallNumber,Weight,WeightInPounds,FractionalOdds,DecimalOdds,ResultStatus,"
      "FinishingPosition,RaceCardNumber\n";
  const auto row = [](const std::string& id, const std::string& off, const std::string& position) {
    return id + ",Kempton (AW)," + off + ",Handicap,Other,8.0,Standard,H" + id + ",Horse " + id +
           ",3,4,9-0,126,9/4,3.25,CompletedRace," + position + ",1\n";
  };
  WriteFile(dataSet,
            header + row("1", "06/15/2024 14:30:59", "1") + row("2", "06/15/2024 15:30:60", "1") +
                row("3", "012/15/2024 16:30:00", "1") + row("4", "06/15/2024 17:30:00", ""));
  const auto run = RunBinary("", {}, {"import", "--book", dir.Path("form.book"), scraper, dataSet});
  EXPECT_EQ(run.status, 65);
  EXPECT_EQ(run.errors, scraper + ":3: starting price not odds: \"9/4x\"\n" + scraper +
                            ":4: starting price not odds: \"2.5/1\"\n" + scraper +
                            ":5: unknown race type \"Steeplechasexx\"\n" + scraper +
                            ":6: weight outside 6-0 to 13-0: \"99-0\"\n" + dataSet +
                            ":3: off not MM/DD/YYYY HH:MM:SS: \"06/15/2024 15:30:60\"\n" + dataSet +
                            ":4: off not MM/DD/YYYY HH:MM:SS: \"012/15/2024 16:30:00\"\n" +
                            dataSet + ":5: completed race without a finishing position: \"\"\n");
  EXPECT_EQ(run.output,
            scraper +
                ": 5 rows: 1 run new, 0 already there; left out 0 void race, 0 non-runner, 4 "
                "refused\n" +
                dataSet +
                ": 4 rows: 1 run new, 0 already there; left out 0 void race, 0 non-runner, 3 "
                "refused\n"
                "all 2 files: 9 rows: 2 runs new, 0 already there; left out 0 void race, 0 "
                "non-runner, 7 refused\n");
}

}  // namespace
