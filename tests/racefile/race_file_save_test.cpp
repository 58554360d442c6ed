// Saving a race: a safe name of its own in the folder, never over another
// file, the whole file or none, and an error text instead of a throw.
#include "racefile/race_file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "racefile/race_file_name.h"
#include "racefile/race_file_writer.h"
#include "support/files.h"

namespace racefile {
namespace {

namespace fs = std::filesystem;

racecard::RaceRecord Race(const std::string& course, const std::string& time) {
  racecard::RaceRecord race{racecard::kFlat, course, 5, 7, time, 8, {}};
  race.runners.push_back({"SEA BIRD", 3, 126, 4, std::nullopt, {}});
  return race;
}

TEST(RaceFileName, KeepsOnlyWhatIsSafeInAFileName) {
  struct Case {
    const char* course;
    const char* time;
    const char* name;
  };
  const Case cases[] = {
      {"CATTERICK", "2.30", "CATTERICK-05-07-2.30.toml"},
      {"FONTWELL PARK", "1:45 pm", "FONTWELL_PARK-05-07-1_45_pm.toml"},
      {"../../etc/passwd", "x", "_._.._etc_passwd-05-07-x.toml"},
      {".hidden", "-rf", "_hidden-05-07-_rf.toml"},
      {"", "", "_-05-07-_.toml"},
      {"CHÂTEAU", "2.30", "CH_TEAU-05-07-2.30.toml"},
      {"A\tB\x01", "*?\"<>|\\", "A_B_-05-07-_______.toml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaceFileName(Race(c.course, c.time)), c.name) << c.course;
  }
}

TEST(SaveRaceFile, MakesTheFolderAndNumbersTheNamesThatAreTaken) {
  testing_support::TempDir temp;
  const std::string folder = temp.Path("races/june");
  const racecard::RaceRecord race = Race("CATTERICK", "2.30");
  const std::string expected[] = {"CATTERICK-05-07-2.30.toml", "CATTERICK-05-07-2.30-2.toml",
                                  "CATTERICK-05-07-2.30-3.toml"};
  for (const std::string& name : expected) {
    const SaveResult saved = SaveRaceFile(race, folder);
    ASSERT_TRUE(saved.saved()) << saved.error;
    EXPECT_EQ(saved.path, folder + "/" + name);
    EXPECT_EQ(testing_support::ReadFile(saved.path), WriteRaceFile(race));
  }
  // The first file was not touched by the later saves, and no temporary
  // file is left behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().filename().string().front(), 'C') << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 3);
}

TEST(SaveRaceFile, SavesAsANewNameBesideAFileOfTheSameName) {
  testing_support::TempDir temp;
  const std::string taken = temp.Path("YORK-05-07-3.00.toml");
  testing_support::WriteFile(taken, "kept");
  const SaveResult saved = SaveRaceFile(Race("YORK", "3.00"), temp.path());
  ASSERT_TRUE(saved.saved()) << saved.error;
  EXPECT_EQ(saved.path, temp.Path("YORK-05-07-3.00-2.toml"));
  EXPECT_EQ(testing_support::ReadFile(taken), "kept");
}

TEST(SaveRaceFile, GivesAnErrorTextWhenTheFolderCannotBeUsed) {
  testing_support::TempDir temp;
  const std::string file = temp.Path("a-file");
  testing_support::WriteFile(file, "");
  const SaveResult underFile = SaveRaceFile(Race("YORK", "3.00"), file + "/races");
  EXPECT_FALSE(underFile.saved());
  EXPECT_NE(underFile.error.find(file), std::string::npos) << underFile.error;
  EXPECT_TRUE(underFile.path.empty());

  if (::geteuid() != 0) {  // root writes in any folder
    const std::string locked = temp.Path("locked");
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const SaveResult refused = SaveRaceFile(Race("YORK", "3.00"), locked);
    EXPECT_FALSE(refused.saved());
    EXPECT_NE(refused.error.find("cannot write in the folder"), std::string::npos);
  }
}

}  // namespace
}  // namespace racefile
