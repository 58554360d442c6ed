#include "rating/weight_for_age.h"

#include <initializer_list>

namespace rating {

namespace {

// One line of the scale: the same twelve monthly weights, January first, for
// every distance from firstFurlong to lastFurlong.
struct ScaleRow {
  int16_t firstFurlong;
  int16_t lastFurlong;
  uint8_t months[12];
};

constexpr void WriteRows(WeightForAgeScale& scale, racecard::RaceType raceType, int16_t age,
                         std::initializer_list<ScaleRow> rows) {
  for (const ScaleRow& row : rows) {
    for (int16_t furlongs = row.firstFurlong; furlongs <= row.lastFurlong; ++furlongs) {
      for (int16_t month = 1; month <= 12; ++month) {
        scale.entries[age - kScaleFirstAge][furlongs - kScaleFirstFurlong][month - 1]
                     [static_cast<std::size_t>(raceType)] = row.months[month - 1];
      }
    }
  }
}

constexpr WeightForAgeScale BuiltScale() {
  WeightForAgeScale scale{};
  using racecard::kChase;
  using racecard::kFlat;
  using racecard::kHurdle;

  // Each row: first and last furlong, then the weights of January to December.
  WriteRows(scale, kFlat, 2,
            {
                {5, 5, {0, 0, 95, 96, 101, 106, 110, 115, 119, 123, 125, 0}},
                {6, 6, {0, 0, 0, 0, 97, 101, 105, 108, 114, 117, 121, 0}},
                {7, 7, {0, 0, 0, 0, 0, 0, 0, 0, 111, 114, 117, 0}},
                {8, 9, {0, 0, 0, 0, 0, 0, 0, 0, 105, 109, 112, 0}},
            });
  WriteRows(scale, kFlat, 3,
            {
                {5, 5, {0, 0, 127, 128, 129, 131, 133, 135, 137, 139, 140, 0}},
                {6, 6, {0, 0, 125, 125, 127, 129, 131, 133, 135, 137, 139, 0}},
                {7, 7, {0, 0, 124, 124, 126, 128, 130, 132, 134, 136, 138, 0}},
                {8, 9, {0, 0, 122, 122, 124, 126, 128, 130, 132, 134, 136, 0}},
                {10, 10, {0, 0, 121, 121, 123, 125, 127, 129, 131, 133, 135, 0}},
                {11, 12, {0, 0, 120, 120, 122, 124, 126, 128, 130, 132, 134, 0}},
                {13, 14, {0, 0, 119, 119, 121, 123, 125, 127, 129, 131, 133, 0}},
                {15, 16, {0, 0, 118, 118, 120, 122, 124, 126, 128, 130, 132, 0}},
                {17, 20, {0, 0, 117, 117, 119, 121, 123, 125, 127, 129, 131, 0}},
            });
  // Flat ages 4 and 5, Hurdle age 2 and Chase ages 2 and 3 hold no weights.
  WriteRows(scale, kHurdle, 3,
            {
                {16, 18, {0, 0, 0, 0, 0, 0, 0, 155, 157, 158, 159, 161}},
                {19, 22, {0, 0, 0, 0, 0, 0, 0, 154, 156, 157, 158, 160}},
                {23, 24, {0, 0, 0, 0, 0, 0, 0, 152, 154, 156, 157, 159}},
            });
  WriteRows(scale, kHurdle, 4,
            {
                {16, 18, {163, 165, 167, 169, 170, 0, 0, 172, 173, 174, 175, 175}},
                {19, 22, {162, 164, 166, 168, 169, 0, 0, 172, 173, 174, 175, 175}},
                {23, 24, {161, 163, 165, 167, 168, 0, 0, 171, 172, 173, 174, 175}},
            });
  WriteRows(scale, kHurdle, 5,
            {
                {16, 24, {175, 175, 175, 175, 175, 175, 175, 175, 175, 175, 175, 175}},
            });
  WriteRows(scale, kChase, 4,
            {
                {16, 18, {0, 0, 0, 0, 0, 0, 0, 160, 161, 162, 163, 164}},
                {19, 22, {0, 0, 0, 0, 0, 0, 0, 159, 160, 161, 162, 163}},
                {23, 24, {0, 0, 0, 0, 0, 0, 0, 154, 155, 156, 157, 158}},
            });
  WriteRows(scale, kChase, 5,
            {
                {16, 18, {165, 166, 167, 168, 169, 0, 0, 172, 173, 174, 175, 175}},
                {19, 22, {164, 165, 166, 167, 168, 0, 0, 171, 172, 173, 174, 175}},
                {23, 24, {163, 164, 165, 166, 167, 0, 0, 170, 171, 172, 173, 174}},
            });
  return scale;
}

}  // namespace

constexpr WeightForAgeScale kWeightForAgeScale = BuiltScale();

void BuildWeightForAgeScale(WeightForAgeScale& scale) {
  scale = kWeightForAgeScale;
}

// Races are run from 5 furlongs to well beyond 24 (long chases reach about 34),
// so a distance off either end of the scale reads its nearest row. An age,
// month or race type the scale has no place for holds no weight.
uint8_t LookUpStandardWeight(const WeightForAgeScale& scale, int16_t age, int16_t furlongs,
                             int16_t month, racecard::RaceType raceType) {
  if (age < kScaleFirstAge || age > kScaleLastAge || month < 1 || month > 12 ||
      raceType < racecard::kFlat || raceType > racecard::kChase) {
    return 0;
  }
  if (furlongs < kScaleFirstFurlong) {
    furlongs = kScaleFirstFurlong;
  } else if (furlongs > kScaleLastFurlong) {
    furlongs = kScaleLastFurlong;
  }
  return scale.entries[age - kScaleFirstAge][furlongs - kScaleFirstFurlong][month - 1]
                      [static_cast<std::size_t>(raceType)];
}

}  // namespace rating
