// CardRace: one race of a day's racecards as the analysis takes it: the
// race record a race file of the same race would give (dated with the
// card's date, its declared runners in card order, none of them with form),
// with what only the card knows: its race id and each runner's number on
// the card. CardsLeftOut counts what a card holds that is not analysed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "racecard/typed_race.h"

namespace racecards {

struct CardRace {
  racecard::TypedRace race;
  std::string raceId;                // the card's race_id; empty when it gives none
  std::vector<int16_t> cardNumbers;  // one a runner of race, 0 when the card gives none
};

struct CardsLeftOut {
  int abroad = 0;      // races run abroad (outside GB), unless asked for
  int bumpers = 0;     // National Hunt flat races
  int nonRunners = 0;  // runners declared and withdrawn
  CardsLeftOut& operator+=(const CardsLeftOut& other) {
    abroad += other.abroad;
    bumpers += other.bumpers;
    nonRunners += other.nonRunners;
    return *this;
  }
};

// "left out 2 races abroad, 1 bumper, 12 non-runners" (each count that is
// not 0), or empty when nothing was left out.
std::string LeftOutText(const CardsLeftOut& leftOut);

}  // namespace racecards
