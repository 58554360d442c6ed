/*
 * Joins the counts into one phrase, in a fixed order whatever their sizes.
 */
#include "racecards/card_race.h"

namespace racecards {

namespace {

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string LeftOutText(const CardsLeftOut& leftOut) {
  std::string text;
  const auto add = [&text](int count, const char* one, const char* many) {
    if (count != 0) {
      // The text is empty until the first count that is not 0, so the lead-in is written once and
      // later counts get a comma.
      text += text.empty() ? "left out " : ", ";
      text += Counted(count, one, many);
    }
  };
  add(leftOut.abroad, "race abroad", "races abroad");
  add(leftOut.bumpers, "bumper", "bumpers");
  add(leftOut.nonRunners, "non-runner", "non-runners");
  return text;
}

}  // namespace racecards
