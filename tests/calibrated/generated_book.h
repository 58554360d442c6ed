// A form book of imported results made up for the tests of calibrated
// prices: a pool of horses, each of a fixed ability, running in races of six
// to ten; each race's starting prices follow the abilities (with a
// bookmaker's margin and some noise) and its finishing order is drawn from
// them, the winner with chance exp(ability) over the field's sum. A horse's
// past starting prices, which the rating's base is made of, so carry the
// signal. With a market flatter than the abilities (marketFlatness above 1)
// the prices carry a favourite-longshot bias: each is drawn from
// exp(ability / flatness) over the field's sum, so favourites start longer
// and outsiders shorter than they win, and the true chances are the market's
// raised to the power `flatness`. marketNoise is the standard deviation of
// the noise on the log of each price. With withFigures, each run carries an
// official rating that is its horse's ability on a scale of pounds (70 + 10 x
// ability, so that the ratings know what the prices blur), and each race a
// class from 1 to 7 that has nothing to do with its runners. Fixed seed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "book/form_book.h"
#include "book/imported_race.h"
#include "horse/horse_key.h"
#include "race/price_ladder.h"

namespace calibrated_test {

// races races, racesPerDay a day from 1 January 2024 (28-day months), on
// `firstDay` onwards.
inline std::vector<book::ImportedRace> BookRaces(int races, uint64_t seed, int firstDay = 0,
                                                 int racesPerDay = 10, double marketFlatness = 1.0,
                                                 double marketNoise = 0.2,
                                                 bool withFigures = false) {
  std::mt19937_64 random(seed);
  constexpr int kHorses = 300;
  std::normal_distribution<double> ability(0.0, 0.8);
  std::normal_distribution<double> noise(0.0, 0.2);
  std::vector<double> abilities;
  for (int h = 0; h < kHorses; ++h) {
    abilities.push_back(ability(random));
  }
  std::uniform_int_distribution<int> fieldSize(6, 10);
  std::vector<book::ImportedRace> out;
  for (int r = 0; r < races; ++r) {
    const int dayNumber = firstDay + r / racesPerDay;
    book::ImportedRace race;
    race.SetDate({2024, static_cast<int16_t>(dayNumber / 28 % 12 + 1),
                  static_cast<int16_t>(dayNumber % 28 + 1)});
    race.course = r % 2 == 0 ? "YORK" : "ASCOT";
    const int slot = r % racesPerDay;
    race.offMinutes = static_cast<int16_t>((slot + 12) * 60);
    race.kind = r % 3 == 0 ? book::RaceKind::kHurdle : book::RaceKind::kFlat;
    race.furlongs = static_cast<int16_t>(r % 3 == 0 ? 16 + r % 8 : 5 + r % 8);
    race.going = static_cast<int16_t>(1 + r % 6);
    race.value = 5000 + 100 * (r % 30);
    if (withFigures) {
      race.raceClass = static_cast<int16_t>(1 + (r * 5 + r / 7) % 7);
    }
    std::vector<int> pool(kHorses);
    for (int h = 0; h < kHorses; ++h) {
      pool[static_cast<std::size_t>(h)] = h;
    }
    std::shuffle(pool.begin(), pool.end(), random);
    pool.resize(static_cast<std::size_t>(fieldSize(random)));
    double total = 0.0;
    for (int h : pool) {
      total += std::exp(abilities[static_cast<std::size_t>(h)]);
    }
    // The finishing order: each place drawn from those left by strength.
    std::vector<int> left = pool;
    std::vector<int> order;
    while (!left.empty()) {
      std::vector<double> strength;
      for (int h : left) {
        strength.push_back(std::exp(abilities[static_cast<std::size_t>(h)]));
      }
      std::discrete_distribution<std::size_t> next(strength.begin(), strength.end());
      const std::size_t k = next(random);
      order.push_back(left[k]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
    }
    race.fieldSize = static_cast<int16_t>(pool.size());
    const bool biased = marketFlatness != 1.0;
    double marketTotal = 0.0;
    for (int h : pool) {
      marketTotal += std::exp(abilities[static_cast<std::size_t>(h)] / marketFlatness);
    }
    for (std::size_t place = 0; place < order.size(); ++place) {
      const int h = order[place];
      const double strength = abilities[static_cast<std::size_t>(h)];
      const double share =
          biased ? std::exp(strength / marketFlatness) / marketTotal : std::exp(strength) / total;
      const double error = marketNoise == 0.2 ? noise(random) : noise(random) / 0.2 * marketNoise;
      const double chance = std::min(0.9, share * 1.15 * std::exp(error));
      const race::Price sp = race::LadderPriceForChance(chance);
      book::ImportedRun run;
      run.placing = static_cast<int16_t>(place + 1);
      run.startingPrice = {sp.numerator, sp.denominator};
      run.age = static_cast<int16_t>(4 + h % 5);
      run.weightPounds = static_cast<int16_t>(9 * 14 + h % 14);
      run.horseId = std::to_string(1000 + h);
      run.horseName = "HORSE " + std::to_string(h) + " (GB)";
      run.horseKey = horse::HorseKey(run.horseName);
      if (withFigures) {
        run.officialRating = static_cast<int16_t>(std::lround(70.0 + 10.0 * strength));
      }
      race.runs.push_back(run);
    }
    out.push_back(std::move(race));
  }
  return out;
}

// The book the calibrated-form tests through the binary price today's
// races from: 3,000 races whose official ratings, with figures, carry the
// horses' ability; and horses of it, each with runs in it, for a card.
inline std::vector<book::ImportedRace> RatedBookRaces(bool figures) {
  return BookRaces(3000, 43, 0, 10, 1.0, 0.8, figures);
}
inline constexpr int kRatedBookHorses[] = {3, 17, 42, 77, 120, 201, 250};

}  // namespace calibrated_test
