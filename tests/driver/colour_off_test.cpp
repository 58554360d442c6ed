// The colour rule over a whole session: with colour off no colour is ever
// set, so no frame the program shows carries one, on any screen. The session
// passes every screen and notice: the introduction, the race details and
// their review with an amendment and a wrong line, the runners and their
// review with an amendment, a wrong line and an added runner, past races with
// refused answers and review amendments, the printed report, a further race
// at the same meeting and the farewell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/session.h"

namespace {

using testing_support::Session;

std::vector<std::string> SessionThroughEveryScreen(const std::string& colour) {
  std::vector<std::string> answers = {colour, "", "Y", "Y"};
  const std::vector<std::vector<std::string>> parts = {
      // Today's race, two runners, the race review (line 1, then line 9).
      {"Y", "CARTMEL", "14", "6", "2.30", "N", "1", "4"},
      {"ARKLE", "4", "9", "0", "3", "MILL HOUSE", "3", "8", "10", "5", "*"},
      {"Y", "1", "CATTERICK", "Y", "9", "N"},
      // The runner review: runner 1 unchanged, line 0, a third runner added.
      {"Y", "1", "N", "N", "N", "N", "Y", "0", "Y", "3", "Y", "RED RUM", "5", "9", "7", "1", "N"},
      // ARKLE: one race, a negative value refused, line 4 amended, line 8.
      {"Y", "1", "6", "YORK", "N", "1", "0", "-1", "5000", "3", "1", "2", "1"},
      {"Y", "4", "3000", "Y", "8", "N", "N"},
      // MILL HOUSE: no race. RED RUM: two races.
      {"N"},
      {"Y", "20", "5", "CARTMEL", "Y", "7", "2000", "5", "2", "5", "2", "N"},
      {"Y", "ASCOT", "N", "1", "1", "1000", "1", "3", "10", "1", "N", "N"},
      // Printed, then a further race at the same meeting without runners.
      {"Y", "Y", "", "Y", "Y"},
      {"3.00", "Y", "6", "*", "N", "N", "N", "", "N"},
  };
  for (const auto& part : parts) {
    answers.insert(answers.end(), part.begin(), part.end());
  }
  return answers;
}

TEST(ColourOff, NoFrameOfAWholeSessionCarriesAColour) {
  for (const char* colour : {"N", "n"}) {
    SCOPED_TRACE(colour);
    Session s;
    int frames = 0;
    int colouredFrames = 0;
    std::string firstColoured;
    s.device.WatchFrames([&](const screen::Screen& frame) {
      ++frames;
      for (int row = 1; row <= screen::kScreenRows; ++row) {
        for (int column = 1; column <= screen::kScreenColumns; ++column) {
          if (frame.At(column, row).attributes != screen::Attributes{}) {
            if (++colouredFrames == 1) {
              firstColoured = "cell " + std::to_string(column) + "," + std::to_string(row) +
                              " of:\n" + frame.Text();
            }
            return;
          }
        }
      }
    });
    s.Lines(SessionThroughEveryScreen(colour));
    ASSERT_EQ(s.Run(), 0) << s.Transcript();
    EXPECT_EQ(s.device.keysLeft(), 0u);
    EXPECT_EQ(colouredFrames, 0) << firstColoured;
    // The pauses of the three notices, the banner and the farewell.
    EXPECT_EQ(s.device.pauses(), (std::vector<int>{1000, 5000, 5000, 5000, 3000}));
    EXPECT_GT(frames, 100);
    EXPECT_EQ(s.printer.jobsEnded(), 1);
  }
}

}  // namespace
