// CardPlace: a runner's place on the card of a race, its number and its
// stall, and the card order they give; what became of it in the race is its
// Finish (race/race_result.h). Nothing known only at or after the off (the
// placing, the price) decides the card order.
#pragma once

#include <cstdint>
#include <tuple>

namespace race {

struct CardPlace {
  int16_t cardNumber = 0;  // the number on the card; 0 when not known
  int16_t draw = 0;        // the stall, in a flat race; 0 when none
  friend constexpr bool operator==(const CardPlace&, const CardPlace&) = default;
};

// Card order: by card number, places without one after; then by draw,
// places without one after. Two places neither before the other are told
// apart by the caller (by the horse).
constexpr bool BeforeOnCard(const CardPlace& a, const CardPlace& b) {
  return std::make_tuple(a.cardNumber == 0, a.cardNumber, a.draw == 0, a.draw) <
         std::make_tuple(b.cardNumber == 0, b.cardNumber, b.draw == 0, b.draw);
}

}  // namespace race
