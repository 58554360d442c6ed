// The program inside a real GNU screen (its own terminal type, "screen",
// whose erase does not fill with the background colour), itself in a tmux
// pane that is read back: the blue race-details screen and the grey report
// window must be coloured from edge to edge, not only behind the letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/race_script.h"
#include "support/tmux_pane.h"

namespace {

using testing_support::PaneRun;
using testing_support::RaceAnswers;
using testing_support::RaceScript;
using testing_support::StyledScreen;
using testing_support::TmuxPane;

const std::string kColourPrompt = "Is your monitor colour? ... y/n";

class GnuScreen : public testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxPane::Available() || std::system("command -v screen > /dev/null 2>&1") != 0) {
      GTEST_SKIP() << "tmux or GNU screen is not installed";
    }
  }

  // Whether every row from first to last shows all 80 cells, in background.
  static bool Coloured(const StyledScreen& shown, int first, int last, int background) {
    for (int row = first; row <= last; ++row) {
      if (shown.Length(row) < 80 || !shown.HasBackground(row, 1, 80, background)) {
        return false;
      }
    }
    return true;
  }

  TmuxPane pane_;
};

TEST_F(GnuScreen, ColouredScreensAreColouredFromEdgeToEdge) {
  // No user settings but one: a hangup (the pane closing) ends the session
  // instead of detaching it. A socket folder of the run's own; the window's
  // type is screen's own, without bce.
  pane_.Start("screen",
              PaneRun{.printer = "/dev/null",
                      .beforeProgram = "export SCREENDIR=$PWD/sockets; mkdir -m 700 sockets; "
                                       "echo autodetach off > screenrc",
                      .wrapper = "screen -q -c screenrc -T screen"});
  ASSERT_TRUE(pane_.WaitForRow(2, kColourPrompt)) << pane_.Shown();
  pane_.Type({"Y"});
  ASSERT_TRUE(pane_.WaitForText("Press any key to continue ...")) << pane_.Shown();
  pane_.Type({""});
  ASSERT_TRUE(pane_.WaitForRow(9, "Have you done this? ... y/n?")) << pane_.Shown();
  pane_.Type({"Y"});
  ASSERT_TRUE(pane_.WaitForRow(11, "Would you like to analyse a race? ... y/n")) << pane_.Shown();
  pane_.Type({"Y"});
  ASSERT_TRUE(pane_.WaitForRow(1, "Is the race a Flat race? ... y/n?")) << pane_.Shown();
  EXPECT_TRUE(testing_support::WaitFor([&] { return Coloured(pane_.Styled(), 1, 25, 44); }))
      << "the race details are blue to the edges";

  std::vector<std::string> race = RaceAnswers(RaceScript{.runners = 2, .racesEach = 1});
  race.resize(race.size() - 2);  // up to the end-of-race key
  pane_.Type(race);
  ASSERT_TRUE(pane_.WaitForText("Press any key to clear the screen.")) << pane_.Shown();
  EXPECT_TRUE(testing_support::WaitFor([&] { return Coloured(pane_.Styled(), 1, 5, 47); }))
      << "the report's top window is grey to the edges";
  EXPECT_TRUE(Coloured(pane_.Styled(), 6, 25, 40)) << "and the rest black";

  pane_.Type({"", "N"});  // no more races: the program, then screen, ends
  EXPECT_TRUE(pane_.WaitForFile("status"));
}

}  // namespace
