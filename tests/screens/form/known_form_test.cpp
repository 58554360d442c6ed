/*
 * Checks that past races offered by a KnownForm go through the same dialogue as typed ones and end
 * in the same records. Each test queues the answers on a scripted console, runs EnterPastRaces for
 * runner 1 and then looks at the form entry, the screen and the list of races handed back. The
 * answers form one queue, so their order must match the questions exactly; keysLeft being 0
 * afterwards shows that none was left over. An offered race skips its questions but still stops at
 * its review, which takes an answer of its own.
 */
#include "screens/form/known_form.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/form/form_fixture.h"
#include "screens/form/past_race_entry.h"

namespace form {
namespace {

// Offers the same races for every runner, and counts the offers.
class FixedForm : public screens::form::KnownForm {
 public:
  explicit FixedForm(std::optional<std::vector<racecard::TypedPastRace>> races)
      : races_(std::move(races)) {}
  std::optional<std::vector<racecard::TypedPastRace>> Offer(console::Console&, char, int16_t,
                                                            const std::string&) override {
    // The arguments are ignored, and the caller gets a copy, so the same races can be offered
    // again whatever is done with the first list.
    ++offers;
    return races_;
  }
  int offers = 0;

 private:
  std::optional<std::vector<racecard::TypedPastRace>> races_;
};

// Two races typed through the questions: a win over 7 f on the Flat at
// CARTMEL (typed in furlongs) and a fourth over 1 m 2 f at REDCAR.
void TypeTwoRaces(FormFixture& f) {
  // After the course, "Y" chooses furlongs and takes one number, while "N" takes miles and
  // furlongs: "1", "2" is 8 + 2 = 10 furlongs. Then come prize, going, placing and the two halves
  // of the price. The first race is asked for its day and month and the second is not, so its day
  // stays 0. The closing "N" declines the review, and the last one a further race.
  f.Type({"Y", "5", "6", "CARTMEL", "Y", "7", "5000", "3", "1", "5", "2", "N"});
  f.Type({"Y", "REDCAR", "N", "1", "2", "3000", "5", "4", "11", "1", "N", "N"});
}

TEST(KnownForm, RacesTypedThenOfferedGiveTheSameRecordsAndReviewScreens) {
  FormFixture typedRun;
  TypeTwoRaces(typedRun);
  std::vector<racecard::TypedPastRace> typed;
  screens::form::EnterPastRaces(typedRun.con, typedRun.card, typedRun.colour, typedRun.courses,
                                typedRun.runners, 1, typedRun.entry, nullptr, &typed);
  ASSERT_EQ(typedRun.device.keysLeft(), 0u);
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_EQ(typed[0].day, 5);
  EXPECT_EQ(typed[0].month, 6);
  EXPECT_EQ(typed[0].course, "CARTMEL");
  EXPECT_EQ(typed[0].furlongs, 7);
  EXPECT_EQ(typed[0].going, 3);
  EXPECT_EQ(typed[1].day, 0);
  EXPECT_EQ(typed[1].furlongs, 10);
  EXPECT_EQ(typed[1].startingPrice, (race::Price{11, 1}));

  FormFixture offeredRun;
  FixedForm known(typed);
  // Each review declined, then no further race.
  offeredRun.Type({"N", "N", "N"});
  std::vector<racecard::TypedPastRace> reviewed;
  screens::form::EnterPastRaces(offeredRun.con, offeredRun.card, offeredRun.colour,
                                offeredRun.courses, offeredRun.runners, 1, offeredRun.entry, &known,
                                &reviewed);
  EXPECT_EQ(offeredRun.device.keysLeft(), 0u);
  // The whole list comes from a single offer for the runner, not one offer for each race.
  EXPECT_EQ(known.offers, 1);
  EXPECT_EQ(reviewed, typed);
  EXPECT_EQ(offeredRun.entry.raceCount, 2);
  // The third record was filled by neither run and is compared as well, so an offer must not leave
  // anything behind the last race.
  for (int k = 1; k <= 3; ++k) {
    const PastRace& a = typedRun.entry.races[k];
    const PastRace& b = offeredRun.entry.races[k];
    EXPECT_EQ(a.dayNumber, b.dayNumber) << k;
    EXPECT_EQ(a.onCourseList, b.onCourseList) << k;
    EXPECT_EQ(a.distance, b.distance) << k;
    EXPECT_EQ(a.prizeValue, b.prizeValue) << k;
    EXPECT_EQ(a.goingScore, b.goingScore) << k;
    EXPECT_EQ(a.placing, b.placing) << k;
    EXPECT_EQ(a.spChance, b.spChance) << k;
  }
  // The review screens read as they did after typing.
  const auto reviews = [](const std::vector<std::string>& lines) {
    // Only lines that begin with a review label are kept, since the typed run's transcript also
    // holds the questions, which the offered run did not ask. A result of 0 from rfind with start
    // 0 means the line begins with that text.
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      if (line.rfind("1 Race Date", 0) == 0 || line.rfind("2 Course", 0) == 0 ||
          line.rfind("3  Distance", 0) == 0 || line.rfind("7 Starting", 0) == 0) {
        out.push_back(line);
      }
    }
    return out;
  };
  EXPECT_EQ(reviews(offeredRun.TranscriptLines()), reviews(typedRun.TranscriptLines()));
}

TEST(KnownForm, AnOfferedRaceAmendedAtItsReviewIsKeptAsAmended) {
  FormFixture f;
  racecard::TypedPastRace race;
  race.day = 1;
  race.month = 6;
  race.course = "REDCAR";
  race.furlongs = 8;
  race.prize = 5000;
  race.going = 3;
  race.placing = 1;
  race.startingPrice = {2, 1};
  FixedForm known(std::vector<racecard::TypedPastRace>{race});
  // Amend line 2 (the course), then no more amendments, then a second race
  // typed after the offered one.
  f.Type({"Y", "2", "CATTERICK", "N"});
  f.Type({"Y", "YORK", "N", "1", "0", "3000", "5", "2", "4", "1", "N", "N"});
  std::vector<racecard::TypedPastRace> reviewed;
  screens::form::EnterPastRaces(f.con, f.card, f.colour, f.courses, f.runners, 1, f.entry, &known,
                                &reviewed);
  EXPECT_EQ(f.device.keysLeft(), 0u);
  ASSERT_EQ(reviewed.size(), 2u);
  EXPECT_EQ(reviewed[0].course, "CATTERICK");
  EXPECT_TRUE(f.entry.races[1].onCourseList);
  EXPECT_EQ(reviewed[1].course, "YORK");
  EXPECT_EQ(reviewed[1].placing, 2);
}

TEST(KnownForm, NothingOfferedAsksAsUsual) {
  // No list at all and an empty list must act alike: the usual first question appears, and "N"
  // ends the dialogue with nothing handed back.
  for (const auto& offer : {std::optional<std::vector<racecard::TypedPastRace>>{},
                            std::optional<std::vector<racecard::TypedPastRace>>{
                                std::vector<racecard::TypedPastRace>{}}}) {
    FormFixture f;
    FixedForm known(offer);
    f.Type({"N"});
    std::vector<racecard::TypedPastRace> reviewed;
    screens::form::EnterPastRaces(f.con, f.card, f.colour, f.courses, f.runners, 1, f.entry, &known,
                                  &reviewed);
    EXPECT_EQ(f.device.keysLeft(), 0u);
    EXPECT_EQ(f.Row(4), "Do you have details of it's last race? ... y/n   N");
    EXPECT_TRUE(reviewed.empty());
  }
}

}  // namespace
}  // namespace form
