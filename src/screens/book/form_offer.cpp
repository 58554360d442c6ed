#include "screens/book/form_offer.h"

#include "console/dialogue.h"
#include "form/going.h"
#include "screen/colours.h"
#include "text/right_aligned.h"

namespace book_screens {

namespace {

constexpr std::size_t kCourseShown = 16;

}  // namespace

std::string OfferedRaceLine(const racecard::PastRaceRecord& race) {
  std::string line =
      race.day > 0
          ? text::RightAligned(std::to_string(race.day) + "/" + std::to_string(race.month), 6)
          : std::string(6, ' ');
  line += "  ";
  std::string course = race.course.substr(0, kCourseShown);
  course.resize(kCourseShown, ' ');
  line += course;
  line += text::RightAligned(std::to_string(race.furlongs), 4) + " f";
  line += text::RightAligned(std::to_string(race.prize), 9);
  const form::Going* going = form::GoingOfCode(race.going);
  std::string goingName(going != nullptr ? going->menuName : "");
  goingName.resize(10, ' ');
  line += "  " + goingName;
  line += "placed" + text::RightAligned(std::to_string(race.placing), 3);
  line += text::RightAligned(std::to_string(race.startingPrice.numerator) + "/" +
                                 std::to_string(race.startingPrice.denominator),
                             8);
  return line;
}

std::optional<std::vector<racecard::PastRaceRecord>> BookForm::Offer(console::Console& con,
                                                                     char colourMonitor, int16_t,
                                                                     const std::string& name) {
  std::vector<racecard::PastRaceRecord> races = book_.RecallForm(name);
  if (races.empty()) {
    return std::nullopt;
  }
  console::SetTextColour(con, colourMonitor, screen::kBlack);
  con.WriteLine("The form book holds these races of " + name + ":-");
  con.LineEnd();
  for (const racecard::PastRaceRecord& race : races) {
    con.WriteLine(OfferedRaceLine(race));
  }
  con.LineEnd();
  console::SetTextColour(con, colourMonitor, screen::kRed);
  char answer = '\r';
  console::AskYesNo(con, answer, "Use the form book's races for " + name + "? ... y/n ");
  con.LineEnd();
  // After a no the usual questions follow below the list.
  if (!console::IsYes(answer)) {
    return std::nullopt;
  }
  return races;
}

}  // namespace book_screens
