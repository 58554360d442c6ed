/*
 * Looks a runner up by name in the form book and turns what it finds into a list the punter can
 * accept or refuse. Offer recalls the races, lets PickHorse settle a name that several horses
 * share, recalls again for the chosen horse, then prints one OfferedRaceLine per race and asks for
 * a yes. Without that yes it returns nullopt, which sends the past-race entry to its own
 * questions, or throws a RuntimeError when the book fails. The race date is worked out once, in
 * the constructor, and passed to both recalls.
 */
#include "screens/book/form_offer.h"

#include "book/book_error.h"
#include "console/dialogue.h"
#include "console/runtime_error.h"
#include "form/going.h"
#include "race/price.h"
#include "screen/colours.h"
#include "text/right_aligned.h"

namespace book_screens {

namespace {

// Width of the course column: a longer name is cut to 16 characters and a shorter one padded, so
// the columns after it stay in line.
constexpr std::size_t kCourseShown = 16;

book::BookDate Today() {
  book::BookDate today;
  book::ParseDate(book::TodayDate(), today);
  return today;
}

std::string DateShown(const book::BookDate& date) {
  return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" +
         std::to_string(date.year);
}

// The horses that answer to the name, by number; the one picked, or nothing
// for 0.
std::optional<std::string> PickHorse(console::Console& con, char colourMonitor,
                                     const std::string& name, const book::RecalledForm& recalled) {
  console::SetTextColour(con, colourMonitor, screen::kBlack);
  con.WriteLine("The form book knows " + std::to_string(recalled.candidates.size()) +
                " horses named " + name + ":-");
  for (std::size_t i = 0; i < recalled.candidates.size(); ++i) {
    const book::HorseCandidate& horse = recalled.candidates[i];
    std::string line = text::RightAligned(std::to_string(i + 1), 3) + "  ";
    // A candidate whose horse text is empty is still a valid choice; it gets a description in
    // place of a name of its own.
    line += horse.horse.empty() ? name + " as kept in the book's races" : horse.name;
    line += horse.lastRun.year != 0 ? ", last ran " + DateShown(horse.lastRun) : "";
    con.WriteLine(line);
  }
  con.LineEnd();
  console::SetTextColour(con, colourMonitor, screen::kRed);
  const auto count = static_cast<int16_t>(recalled.candidates.size());
  int16_t number = -1;
  do {
    con.Write("Which of them is it? (0 for none) ... ");
    console::ReadWholeNumber(con, number);
  } while (number < 0 || number > count);
  con.LineEnd();
  if (number == 0) {
    return std::nullopt;
  }
  // The list counts from 1 and the vector from 0, so 2 picks candidates[1]. The text returned may
  // be empty, which is not the same as nullopt: nullopt means none of them.
  return recalled.candidates[static_cast<std::size_t>(number - 1)].horse;
}

}  // namespace

// Builds fixed-width columns that come to 68 characters when the values fit them, within the
// 80-column entry window. A race whose day is 0 gets six blanks in place of its date, which keeps
// the course column where it is.
std::string OfferedRaceLine(const racecard::TypedPastRace& race) {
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
  // A going code without an entry gives a null pointer and so ten blanks, not a failure.
  const form::Going* going = form::GoingOfCode(race.going);
  std::string goingName(going != nullptr ? going->menuName : "");
  goingName.resize(10, ' ');
  line += "  " + goingName;
  line += "placed" + text::RightAligned(std::to_string(race.placing), 3);
  line += text::RightAligned(race::PriceText(race.startingPrice), 8);
  return line;
}

// The form book is held by reference and must outlive this object.
BookForm::BookForm(book::FormBook& formBook, int16_t day, int16_t month, bool abroad)
    : book_(formBook),
      raceDate_{book::RaceYear(day, month, Today()), month, day},
      abroad_(abroad) {}

std::optional<std::vector<racecard::TypedPastRace>> BookForm::Offer(console::Console& con,
                                                                    char colourMonitor, int16_t,
                                                                    const std::string& name) {
  book::RecalledForm recalled;
  try {
    recalled = book_.RecallForm(name, raceDate_, abroad_);
    if (recalled.sharedName()) {
      const std::optional<std::string> horse = PickHorse(con, colourMonitor, name, recalled);
      if (!horse) {
        return std::nullopt;
      }
      // The first recall went by the name alone; this one replaces its result with the races of
      // the horse picked.
      recalled = book_.RecallForm(name, raceDate_, abroad_, horse);
    }
  } catch (const book::BookError& error) {
    throw console::RuntimeError(error.status(), kRecallLocation, error.what());
  }
  if (recalled.runs.empty()) {
    return std::nullopt;
  }
  console::SetTextColour(con, colourMonitor, screen::kBlack);
  con.WriteLine("The form book holds these races of " + name + ":-");
  con.LineEnd();
  for (const book::RecalledRun& run : recalled.runs) {
    con.WriteLine(OfferedRaceLine(run.race));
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
  return recalled.PastRaces();
}

}  // namespace book_screens
