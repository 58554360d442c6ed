/*
 * Runs the opening screens in a fixed order, from the colour question to the caps-lock page. The
 * answer to that question goes into each colour call that follows, so it has to be settled before
 * the banner is drawn. The banner and the description have windows of their own, so clearing the
 * description leaves the banner standing until the caps-lock page takes the full screen.
 */
#include "screens/intro/introduction.h"

#include <string>

#include "console/dialogue.h"
#include "screen/colours.h"

namespace screens::intro {

namespace {

// The welcome banner across the top rows, and the description page below it.
constexpr screen::Window kBannerWindow{1, 1, screen::kScreenColumns, 3};
// Starts on row 4 because the banner window ends on row 3; if one moves, the other has to move
// with it.
constexpr screen::Window kDescriptionWindow{1, 4, screen::kScreenColumns, screen::kScreenRows};

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

void ShowBanner(console::Console& con, char colourMonitor) {
  con.SetWindow(kBannerWindow);
  console::SetBackground(con, colourMonitor, screen::kCyan);
  con.ClearWindow();
  console::SetTextColour(con, colourMonitor, screen::kMagenta);
  con.WriteLine(Blanks(27) + "WELCOME TO TURFOMEX");
  con.LineEnd();
  con.Delay(1000);
}

void ShowDescription(console::Console& con, char colourMonitor) {
  console::SetTextColour(con, colourMonitor, screen::kGreen);
  con.SetWindow(kDescriptionWindow);
  console::SetBackground(con, colourMonitor, screen::kBlack);
  con.ClearWindow();
  con.WriteLine(Blanks(16) + "You can analyse UP TO 14 RUNNERS in any one race.");
  con.LineEnd();
  con.WriteLine("The program will assess the relative form of the horses taking many factors");
  con.WriteLine("into consideration. It is designed to top rate less \"obvious\" horses if they");
  con.WriteLine("have a realistic chance of winning");
  con.LineEnd();
  con.WriteLine("If you decide to bet on any race it is wise advice that you should only stake");
  con.WriteLine("money that you can afford to lose. Any horse no matter how well fancied can");
  con.WriteLine("always lose.");
  con.LineEnd();
  con.WriteLine("You will need a racing paper to get all the information for analysis of a race.");
  con.LineEnd();
  con.WriteLine(Blanks(43) + "Press any key to continue ...");
  con.WaitKey();
  con.ClearWindow();
}

void ShowCapsLockPage(console::Console& con, char colourMonitor) {
  con.SetWindow(screen::kFullScreen);
  console::SetBackground(con, colourMonitor, screen::kBlack);
  console::SetTextColour(con, colourMonitor, screen::kBlue);
  con.ClearWindow();
  con.LineEnd();
  con.WriteLine(Blanks(20) + "Please follow the instructions carefully.");
  con.LineEnd();
  con.WriteLine("The first thing to do is to make sure your data is typed in in CAPITALS.");
  // A neutral start value: the loop below asks before it tests, so this is overwritten on the
  // first pass.
  char answer = '\r';
  do {
    // Set again on each pass, because the question at the foot of the loop leaves the colour
    // white.
    console::SetTextColour(con, colourMonitor, screen::kYellow);
    con.LineEnd();
    con.WriteLine("Please switch on the \"caps lock\" on your keyboard");
    con.WriteLine("and keep it on while you are using TURFOMEX.");
    con.LineEnd();
    con.Write("Have you done this? ... ");
    console::SetTextColour(con, colourMonitor, screen::kWhite);
    con.Write("y/n? ");
    // Only a capital 'Y' ends the loop. A 'y' goes round again just as a 'N' does, so the answer
    // itself shows whether caps lock is on.
    answer = console::ReadAnswer(con);
  } while (answer != 'Y');
}

}  // namespace

void ShowIntroduction(console::Console& con, char& colourMonitor) {
  con.ClearWindow();
  con.LineEnd();
  // Written through the caller's reference, so the answer outlives this function as well as
  // steering the three pages below.
  console::AskYesNo(con, colourMonitor, "Is your monitor colour? ... y/n ");
  ShowBanner(con, colourMonitor);
  ShowDescription(con, colourMonitor);
  ShowCapsLockPage(con, colourMonitor);
}

}  // namespace screens::intro
