#include "race/card_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using race::CardPlace;

TEST(CardPlace, OrdersByNumberThenDrawEachUnknownLast) {
  // As the card has them: numbered first, by number; among places of one
  // number (or none), drawn first, by draw.
  const std::vector<CardPlace> card = {{1, 0}, {2, 5}, {2, 0}, {10, 1}, {0, 1}, {0, 3}, {0, 0}};
  for (std::size_t i = 0; i < card.size(); ++i) {
    for (std::size_t j = 0; j < card.size(); ++j) {
      EXPECT_EQ(race::BeforeOnCard(card[i], card[j]), i < j)
          << i << " (" << card[i].cardNumber << ", " << card[i].draw << ") and " << j;
    }
  }
  std::vector<CardPlace> shuffled = {card[4], card[6], card[1], card[0], card[5], card[3], card[2]};
  std::sort(shuffled.begin(), shuffled.end(), race::BeforeOnCard);
  EXPECT_EQ(shuffled, card);
}

}  // namespace
