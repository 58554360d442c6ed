/*
 * Takes the runners of a card one at a time through the entry of their past races and rates each
 * before the next begins. AssessRunners owns a single FormEntry and hands it to AssessRunner,
 * which resets its race records, has EnterPastRaces fill them and passes them to RateRunner. Known
 * races and typed ones end in the same review, and a race is copied to the optional typed list
 * once that review is over. The race count in the entry decides which record is filled next and
 * when the entry stops.
 */
#include "screens/form/past_race_entry.h"

#include <string>

#include "console/dialogue.h"
#include "rating/runner_rating.h"
#include "screen/colours.h"
#include "screens/form/past_race_questions.h"
#include "screens/form/past_race_review.h"
#include "screens/form/typed_race.h"

namespace form_screens {

namespace {

using screen::kRed;
using screen::kWhite;

void WriteRunnerHeader(console::Console& con, const std::string& runnerName) {
  con.WriteLine("Horse:-  " + runnerName);
  con.LineEnd();
  con.LineEnd();
}

}  // namespace

void AssessRunners(console::Console& console, const racecard::RaceCard& card, char colourMonitor,
                   racecard::RunnerTable& runners, const rating::CourseList& courses,
                   const rating::WeightForAgeScale& scale, KnownForm* known, FieldForm* typed,
                   racecard::RunnerColumn<rating::RatingSteps>* steps) {
  const racecard::RaceType raceType = racecard::RaceTypeOf(card);
  FormEntry entry;
  // The table has room for kMaxRunners runners; a larger count goes no further.
  const int16_t last =
      runners.runnerCount < racecard::kMaxRunners ? runners.runnerCount : racecard::kMaxRunners;
  // Runner slots are numbered from 1, and the same number indexes the typed and steps columns.
  for (int16_t i = 1; i <= last; ++i) {
    AssessRunner(console, card, raceType, colourMonitor, runners, courses, scale, i, entry, known,
                 typed, steps != nullptr ? &(*steps)[static_cast<std::size_t>(i)] : nullptr);
  }
}

void AssessRunner(console::Console& console, const racecard::RaceCard& card,
                  racecard::RaceType raceType, char colourMonitor, racecard::RunnerTable& runners,
                  const rating::CourseList& courses, const rating::WeightForAgeScale& scale,
                  int16_t i, FormEntry& entry, KnownForm* known, FieldForm* typed,
                  rating::RatingSteps* steps) {
  // Must come before the entry: EnterPastRaces counts on from raceCount, so the last runner's
  // count and records would otherwise carry over to this one.
  StartRunner(entry);
  std::vector<racecard::TypedPastRace>* runnerTyped = nullptr;
  if (typed != nullptr) {
    runnerTyped = &(*typed)[static_cast<std::size_t>(i)];
    // EnterPastRaces appends to this list and treats its front as race 1, so it has to start
    // empty.
    runnerTyped->clear();
  }
  EnterPastRaces(console, card, colourMonitor, courses, runners, i, entry, known, runnerTyped);
  console.ClearWindow();
  // Runs even when no race was entered; the records then hold the initial values StartRunner gave
  // them.
  rating::RateRunner(scale, card, raceType, entry.races, i, runners, steps);
}

void EnterPastRaces(console::Console& console, const racecard::RaceCard& card, char colourMonitor,
                    const rating::CourseList& courses, const racecard::RunnerTable& runners,
                    int16_t i, FormEntry& entry, KnownForm* known,
                    std::vector<racecard::TypedPastRace>* typed) {
  const std::string& runnerName = runners.name[static_cast<std::size_t>(i)];
  console.SetWindow(1, 1, 80, 25);
  console::SetBackground(console, colourMonitor, kWhite);
  console::SetTextColour(console, colourMonitor, kRed);
  console.ClearWindow();
  WriteRunnerHeader(console, runnerName);

  // The date belongs to race 1, yet a later race's review can amend it.
  const auto keepReviewed = [&](int16_t k) {
    if (typed != nullptr) {
      typed->push_back(TypedRace(entry, k));
      typed->front().day = entry.pastRaceDay;
      typed->front().month = entry.pastRaceMonth;
    }
  };

  std::optional<std::vector<racecard::TypedPastRace>> offered;
  if (known != nullptr) {
    offered = known->Offer(console, colourMonitor, i, runnerName);
  }
  char answer = '\r';
  // An offer with no races in it counts as no offer, and the usual first question is asked.
  if (offered.has_value() && !offered->empty()) {
    for (const racecard::TypedPastRace& race : *offered) {
      // Offered races past the limit are dropped, which also keeps k within the records.
      if (entry.raceCount == form::kMostPastRaces) {
        break;
      }
      ++entry.raceCount;
      const int16_t k = entry.raceCount;
      // Fills the typed answers as well as the record, because the review screen reads both. It
      // has to precede the review, and keepReviewed has to follow it to pick up amendments.
      FillTypedRace(entry, k, race, card.flatAnswer);
      console.ClearWindow();
      console::SetTextColour(console, colourMonitor, kRed);
      ReviewPastRace(console, card, colourMonitor, courses, runners, i, k, entry);
      keepReviewed(k);
    }
    // Stands when the known races fill all the records: the question is skipped and so is the loop
    // below. With two known races the question is asked, and a Y makes the next one race 3.
    answer = 'N';
    if (entry.raceCount < form::kMostPastRaces) {
      WriteRunnerHeader(console, runnerName);
      console::AskYesNo(console, answer, "Do you have details of another of it's races? ... y/n ");
    }
  } else {
    console::AskYesNo(console, answer, "Do you have details of it's last race? ... y/n   ");
  }
  // Only a capital Y goes on: y ends the runner's entry just as a no does.
  while (answer == 'Y') {
    ++entry.raceCount;
    const int16_t k = entry.raceCount;
    // When known races were taken k starts at 2 or more here, so the date is not asked; it came
    // with race 1.
    if (k == 1) {
      AskRaceDate(console, colourMonitor, entry);
    }
    AskCourse(console, colourMonitor, courses, entry, k);
    AskDistance(console, colourMonitor, card.flatAnswer, entry, k);
    AskValue(console, colourMonitor, entry, k);
    AskGoing(console, colourMonitor, entry, k);
    AskResult(console, colourMonitor, entry, k, QuestionUse::kFirstEntry);
    AskStartingPrice(console, colourMonitor, runnerName, entry, k);

    // The review does not set its colour before its first screen, and the questions leave their
    // own colour behind, so red is set here.
    console.ClearWindow();
    console::SetTextColour(console, colourMonitor, kRed);
    ReviewPastRace(console, card, colourMonitor, courses, runners, i, k, entry);
    keepReviewed(k);

    if (k < form::kMostPastRaces) {
      WriteRunnerHeader(console, runnerName);
      console::AskYesNo(console, answer, "Do you have details of another of it's races? ... y/n ");
    } else {
      // Ends the loop after the last record without asking, so k cannot run past it.
      answer = 'N';
    }
  }
}

}  // namespace form_screens
