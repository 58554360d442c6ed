/*
 * Plays the introduction against scripted keys and checks the banner at its pause, the description
 * page at the key wait, and the caps lock page at the end. The last page replaces the other two,
 * so a page is caught in one of three ways: from the copy of the screen the device takes at a
 * pause, by letting the input run out at the wait, or from the screen left on return.
 */
#include "screens/intro/introduction.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_console.h"

namespace screens::intro {
namespace {

using screen::Attributes;
using screen::kDefaultColour;

struct Fixture : testing_support::ScriptedConsole {
  char colourMonitor = '?';

  // The keys are queued before the introduction runs, in the order it reads them: the colour
  // answer as a line, one bare key, then a line for each caps lock answer. Answers without a
  // capital Y would run the input dry, as the loop goes on asking.
  void Run(const std::string& colour, const std::string& capsAnswers) {
    device.TypeLine(colour);
    device.Type("x");  // the one key at "Press any key to continue ..."
    for (char answer : capsAnswers) {
      device.TypeLine(std::string(1, answer));
    }
    ShowIntroduction(console, colourMonitor);
  }
};

TEST(Introduction, BannerAndDescriptionInTheirWindowsAndColours) {
  Fixture f;
  f.Run("Y", "Y");
  // Ends the test here if there was no pause, as the copy read next would not exist.
  ASSERT_EQ(f.device.pauses(), std::vector<int>{1000});
  const screen::Screen& banner = f.device.screensAtPauses()[0];
  EXPECT_EQ(banner.RowText(1), std::string(27, ' ') + "WELCOME TO TURFOMEX");
  EXPECT_EQ(banner.RowText(2), "");
  EXPECT_EQ(banner.At(28, 1).attributes, (screen::Attributes{5, 3, false}));
  EXPECT_EQ(banner.At(80, 3).attributes.background, 3);
  EXPECT_EQ(banner.At(1, 4).attributes.background, screen::kDefaultColour);
  EXPECT_EQ(banner.CursorScreenRow(), 3);  // after the banner's empty line
}

TEST(Introduction, TheKeyAtTheDescriptionIsConsumedAndOnlyCapitalYEndsTheCapsLockLoop) {
  Fixture f;
  f.Run("n", "yN Y");  // y, N, a blank, then Y
  EXPECT_EQ(f.colourMonitor, 'n');
  EXPECT_EQ(f.device.keysLeft(), 0u);
  const std::string text = f.screen().Text();
  int asked = 0;
  // Each search starts one past the last match, so this counts the prompts on the screen: four
  // answers, four prompts.
  for (std::size_t at = text.find("Have you done this? ... y/n?"); at != std::string::npos;
       at = text.find("Have you done this? ... y/n?", at + 1)) {
    ++asked;
  }
  EXPECT_EQ(asked, 4);
  EXPECT_NE(text.find("Have you done this? ... y/n? Y\n"), std::string::npos);
  EXPECT_EQ(text.find("Press any key"), std::string::npos);
}

TEST(Introduction, CapsLockPageLayout) {
  Fixture f;
  f.Run("Y", "Y");
  const screen::Screen& s = f.screen();
  EXPECT_EQ(s.window(), (screen::Window{1, 1, 80, 25}));
  EXPECT_EQ(s.RowText(1), "");
  EXPECT_EQ(s.RowText(2), std::string(20, ' ') + "Please follow the instructions carefully.");
  EXPECT_EQ(s.RowText(4),
            "The first thing to do is to make sure your data is typed in in CAPITALS.");
  EXPECT_EQ(s.RowText(6), "Please switch on the \"caps lock\" on your keyboard");
  EXPECT_EQ(s.RowText(7), "and keep it on while you are using TURFOMEX.");
  EXPECT_EQ(s.RowText(9), "Have you done this? ... y/n? Y");
  EXPECT_EQ(s.At(1, 4).attributes, (screen::Attributes{1, 0, false}));
  EXPECT_EQ(s.At(1, 6).attributes, (screen::Attributes{14, 0, false}));
  // "Have you done this? ... " fills 24 columns, so the "y" stands in column 25.
  EXPECT_EQ(s.At(25, 9).attributes, (screen::Attributes{15, 0, false}));  // "y/n? "
  EXPECT_EQ(s.CursorRow(), 10);
  EXPECT_EQ(s.attributes(), (screen::Attributes{15, 0, false}));
}

TEST(Introduction, LowerCaseYTurnsColourOnAsCapitalYDoes) {
  Fixture f;
  f.Run("y", "Y");
  EXPECT_EQ(f.colourMonitor, 'y');
  EXPECT_EQ(f.screen().At(1, 6).attributes.text, 14);
}

TEST(Introduction, TheDescriptionPageAsShownAtTheKeyWait) {
  Fixture f;
  f.device.TypeLine("Y");
  // The input ends at the key wait, so the page stays as it was shown.
  EXPECT_THROW(ShowIntroduction(f.console, f.colourMonitor), console::RuntimeError);
  const screen::Screen& s = f.screen();
  EXPECT_EQ(s.RowText(4),
            std::string(16, ' ') + "You can analyse UP TO 14 RUNNERS in any one race.");
  EXPECT_EQ(s.RowText(7),
            "into consideration. It is designed to top rate less \"obvious\" horses if they");
  EXPECT_EQ(s.RowText(14),
            "You will need a racing paper to get all the information for analysis of a race.");
  EXPECT_EQ(s.RowText(16), std::string(43, ' ') + "Press any key to continue ...");
  // Row 4 opens with 16 blanks, so this reads the colours a blank cell carries.
  EXPECT_EQ(s.At(1, 4).attributes, (screen::Attributes{2, 0, false}));
  EXPECT_EQ(s.At(1, 2).attributes.background, 3);  // the banner stays above
}

}  // namespace
}  // namespace screens::intro
