// A results reader let go at any point gives back all it took: the file,
// the gzip stream and the CSV parser, however far the file was read (not
// opened, its header only, a race, to the end, a row cut short and the
// parser started again). The file descriptors are counted here; the memory
// is LeakSanitizer's to count, in the sanitizer build, when the test
// program ends.
#include <dirent.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <string>
#include <vector>

#include "resultsfile/results_reader.h"
#include "support/files.h"

namespace resultsfile {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

constexpr const char* kHeader = "date,course,off,type,dist,going,pos,horse,sp\n";

std::string Rows(int races) {
  std::string rows;
  for (int race = 0; race < races; ++race) {
    const std::string off = std::to_string(1 + race % 9) + ":" + std::to_string(10 + race % 50);
    for (int runner = 1; runner <= 3; ++runner) {
      rows += "2024-06-15,York," + off + ",Flat,1m,Good," + std::to_string(runner) + ",Horse " +
              std::to_string(race * 3 + runner) + ",5/1\n";
    }
  }
  return rows;
}

void WriteGzip(const std::string& path, const std::string& content) {
  gzFile gz = gzopen(path.c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, content.data(), static_cast<unsigned>(content.size())),
            static_cast<int>(content.size()));
  ASSERT_EQ(gzclose(gz), Z_OK);
}

int OpenDescriptors() {
  int count = 0;
  DIR* fds = opendir("/proc/self/fd");
  while (fds != nullptr && readdir(fds) != nullptr) {
    ++count;
  }
  if (fds != nullptr) {
    closedir(fds);
  }
  return count;
}

TEST(ResultsFilesLetGo, AReaderLetGoAtAnyPointKeepsNothing) {
  TempDir dir;
  const std::string rows = Rows(40);
  // A quote never closed cuts its row, and the parser starts again.
  const std::string cut = std::string(kHeader) + "2024-06-15,York,11:59,Flat,1m,Good,1,\"Open" +
                          std::string(2000, 'x') + "\n" + rows;
  WriteFile(dir.Path("plain.csv"), kHeader + rows);
  WriteFile(dir.Path("cut.csv"), cut);
  WriteFile(dir.Path("not-results.csv"), "just,some,words\n");
  WriteGzip(dir.Path("packed.csv.gz"), kHeader + rows);
  WriteGzip(dir.Path("cut.csv.gz"), cut);
  const std::string packedBytes = testing_support::ReadFile(dir.Path("packed.csv.gz"));
  const std::string plainBytes = kHeader + rows;

  const int before = OpenDescriptors();
  // How far each reader reads before it is let go: -1 not opened, 0 the
  // header, n races, or every race.
  constexpr int kEvery = 1000;
  for (const int races : {-1, 0, 1, kEvery}) {
    for (const char* name :
         {"plain.csv", "cut.csv", "not-results.csv", "packed.csv.gz", "cut.csv.gz", "gone.csv"}) {
      for (int again = 0; again < 3; ++again) {
        ResultsReader reader(dir.Path(name));
        if (races < 0 || !reader.Open()) {
          continue;
        }
        for (int taken = 0; taken < races && reader.NextRace(); ++taken) {
        }
      }
    }
    for (const std::string* bytes : {&packedBytes, &plainBytes}) {
      ResultsReader reader("bytes.csv", *bytes, HeaderMode::kResults);
      if (races >= 0 && reader.Open()) {
        for (int taken = 0; taken < races && reader.NextRace(); ++taken) {
        }
      }
    }
  }
  EXPECT_EQ(OpenDescriptors(), before);

  // The files are read as they should be, so that the readers above went
  // as far as they were asked.
  for (const char* name : {"plain.csv", "packed.csv.gz", "cut.csv", "cut.csv.gz"}) {
    ResultsReader reader(dir.Path(name));
    ASSERT_TRUE(reader.Open()) << name;
    int races = 0;
    while (reader.NextRace()) {
      ++races;
    }
    EXPECT_EQ(reader.Status(), ReadStatus::kEnded) << name;
    EXPECT_EQ(races, 40) << name;
  }
}

}  // namespace
}  // namespace resultsfile
