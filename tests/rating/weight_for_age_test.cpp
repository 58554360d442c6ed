/*
 * Checks a table of standard weights by age, distance, month and race type, both entry by entry
 * and through its look-up function. The scale is kept here a second time as text in its printed
 * layout, which is parsed into a plain array indexed by real values and compared with what the
 * builder made. Further tests check that building overwrites old contents and that three-year-old
 * weights follow a simple monthly rule. The parameterised cases then read single entries, at the
 * edges and well outside them, from a copy of the table set between guard bytes.
 */
#include "rating/weight_for_age.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/scale.h"

namespace rating {
namespace {

using racecard::kChase;
using racecard::kFlat;
using racecard::kHurdle;
using racecard::RaceType;

using testing_support::BuiltScale;

// The published scale, written column by column as it is printed: a block
// names its race type, age and month columns, and each of its lines gives a
// range of furlongs and one weight per column.
struct PrintedBlock {
  // Also picks the last index of the expected array, so its values must stay within 0 to 2.
  RaceType raceType;
  int age;
  // Real month numbers, in the order of the weights on a line. They may skip months: the
  // four-year-old hurdle block goes from 5 straight to 8, so June and July stay 0.
  std::vector<int> months;
  // A line is the first furlong, the last furlong, then the weights, with 0 holding the place of a
  // month that has none. For age 2, "8 9 0 0 0 0 0 0 105 109 112" means 105 in September, 109 in
  // October and 112 in November, at both 8 and 9 furlongs.
  const char* lines;
};

// The blocks are built on the first call and live until the program ends, so the reference stays
// valid.
const std::vector<PrintedBlock>& PrintedBuiltScale() {
  static const std::vector<PrintedBlock> blocks = {
      {kFlat,
       2,
       {3, 4, 5, 6, 7, 8, 9, 10, 11},
       "5 5   95 96 101 106 110 115 119 123 125\n"
       "6 6    0  0  97 101 105 108 114 117 121\n"
       "7 7    0  0   0   0   0   0 111 114 117\n"
       "8 9    0  0   0   0   0   0 105 109 112\n"},
      {kFlat,
       3,
       {3, 4, 5, 6, 7, 8, 9, 10, 11},
       "5 5   127 128 129 131 133 135 137 139 140\n"
       "6 6   125 125 127 129 131 133 135 137 139\n"
       "7 7   124 124 126 128 130 132 134 136 138\n"
       "8 9   122 122 124 126 128 130 132 134 136\n"
       "10 10 121 121 123 125 127 129 131 133 135\n"
       "11 12 120 120 122 124 126 128 130 132 134\n"
       "13 14 119 119 121 123 125 127 129 131 133\n"
       "15 16 118 118 120 122 124 126 128 130 132\n"
       "17 20 117 117 119 121 123 125 127 129 131\n"},
      {kHurdle,
       3,
       {8, 9, 10, 11, 12},
       "16 18 155 157 158 159 161\n"
       "19 22 154 156 157 158 160\n"
       "23 24 152 154 156 157 159\n"},
      {kHurdle,
       4,
       {1, 2, 3, 4, 5, 8, 9, 10, 11, 12},
       "16 18 163 165 167 169 170 172 173 174 175 175\n"
       "19 22 162 164 166 168 169 172 173 174 175 175\n"
       "23 24 161 163 165 167 168 171 172 173 174 175\n"},
      {kHurdle,
       5,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       "16 24 175 175 175 175 175 175 175 175 175 175 175 175\n"},
      {kChase,
       4,
       {8, 9, 10, 11, 12},
       "16 18 160 161 162 163 164\n"
       "19 22 159 160 161 162 163\n"
       "23 24 154 155 156 157 158\n"},
      {kChase,
       5,
       {1, 2, 3, 4, 5, 8, 9, 10, 11, 12},
       "16 18 165 166 167 168 169 172 173 174 175 175\n"
       "19 22 164 165 166 167 168 171 172 173 174 175\n"
       "23 24 163 164 165 166 167 170 171 172 173 174\n"},
  };
  return blocks;
}

// expected[age][furlongs][month][race type], by real values; 0 where nothing
// is printed.
struct ExpectedScale {
  // Sized one above the largest age, distance and month so that real values index it directly. It
  // therefore shares none of the offset arithmetic of the table under test, and a wrong offset
  // there cannot be repeated here. The braces zero it, which is what makes an unprinted cell
  // expect 0.
  int weight[6][25][13][3] = {};
};

// Reads the blocks line by line and spreads a weight over the furlongs its line covers.
ExpectedScale ExpectedFromPrintedBuiltScale() {
  ExpectedScale expected;
  for (const PrintedBlock& block : PrintedBuiltScale()) {
    std::istringstream lines(block.lines);
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      int first = 0;
      int last = 0;
      fields >> first >> last;
      // The month list drives the reading, one number per column, so it must be as long as the
      // weights on the lines.
      for (int month : block.months) {
        // When a line has run out, the stream fails before converting anything and the weight
        // keeps this -1, which the check below reports. Starting from 0 would let a missing weight
        // pass as an unprinted one.
        int weight = -1;
        fields >> weight;
        EXPECT_GE(weight, 0) << "short line: " << line;
        // Both ends of the range belong to it: "17 20" fills 17, 18, 19 and 20 furlongs.
        for (int furlongs = first; furlongs <= last; ++furlongs) {
          expected.weight[block.age][furlongs][month][static_cast<std::size_t>(block.raceType)] =
              weight;
        }
      }
    }
  }
  return expected;
}

// Walks 4 ages, 20 distances, 12 months and 3 race types, so cells that should be empty are
// compared as well as the printed ones.
TEST(WeightForAgeScale, HoldsEveryPrintedWeightAndNothingElse) {
  const ExpectedScale expected = ExpectedFromPrintedBuiltScale();
  // Counts the weights the parsed text gave. The total, worked out by hand at the end, catches a
  // block or line lost from the text.
  int nonZero = 0;
  for (int age = 2; age <= 5; ++age) {
    for (int furlongs = 5; furlongs <= 24; ++furlongs) {
      for (int month = 1; month <= 12; ++month) {
        for (RaceType type : {kFlat, kHurdle, kChase}) {
          const int want = expected.weight[age][furlongs][month][static_cast<std::size_t>(type)];
          nonZero += want != 0 ? 1 : 0;
          // The table's own subscripts start at age 2, 5 furlongs and January. Age 3 at 8 furlongs
          // in June is entries[1][3][5], where the Flat weight is 126.
          EXPECT_EQ(BuiltScale()
                        .entries[age - 2][furlongs - 5][month - 1][static_cast<std::size_t>(type)],
                    want)
              << "age " << age << ", " << furlongs << " furlongs, month " << month << ", type "
              << type;
          // The same cell through the look-up, so that its mapping from real values to subscripts
          // is checked too.
          EXPECT_EQ(LookUpStandardWeight(BuiltScale(), static_cast<int16_t>(age),
                                         static_cast<int16_t>(furlongs),
                                         static_cast<int16_t>(month), type),
                    want);
        }
      }
    }
  }
  // Flat 2: 9+7+3+3*2; Flat 3: 9*16; Hurdle 3: 5*9; Hurdle 4: 10*9; Hurdle 5:
  // 12*9; Chase 4: 5*9; Chase 5: 10*9.
  EXPECT_EQ(nonZero, 25 + 144 + 45 + 90 + 108 + 45 + 90);
}

TEST(WeightForAgeScale, BuildingClearsWhateverTheTableHeldBefore) {
  WeightForAgeScale scale;
  // A non-zero fill: if the builder wrote only the printed weights, the unprinted entries would
  // still hold 0xAB bytes and the comparison would fail.
  std::memset(scale.entries, 0xAB, sizeof scale.entries);
  BuildWeightForAgeScale(scale);
  EXPECT_EQ(std::memcmp(scale.entries, BuiltScale().entries, sizeof scale.entries), 0);
  EXPECT_EQ(scale.entries[2][0][0][static_cast<std::size_t>(kFlat)],
            0);  // Flat, age 4: never on the scale
}

TEST(WeightForAgeScale, ThreeYearOldFlatRowsHoldInAprilThenRiseTwoPoundsAMonth) {
  // Starts at 6 because the 5 furlong row does not keep to the rule: it goes 127, 128, 129 from
  // March to May.
  for (int16_t furlongs = 6; furlongs <= 20; ++furlongs) {
    SCOPED_TRACE(furlongs);
    const int march = LookUpStandardWeight(BuiltScale(), 3, furlongs, 3, kFlat);
    EXPECT_EQ(LookUpStandardWeight(BuiltScale(), 3, furlongs, 4, kFlat), march);
    // At 8 furlongs March is 122, so May expects 122 + 2 = 124 and November 122 + 14 = 136.
    for (int16_t month = 5; month <= 11; ++month) {
      EXPECT_EQ(LookUpStandardWeight(BuiltScale(), 3, furlongs, month, kFlat),
                march + 2 * (month - 4));
    }
  }
}

// One look-up and its answer, where a want of 0 means no weight is given.
struct LookUpCase {
  int16_t age;
  int16_t furlongs;
  int16_t month;
  RaceType raceType;
  int want;
};

// GoogleTest finds this by the argument's namespace and uses it to describe a failing case;
// without it the parameter would be shown as raw bytes.
void PrintTo(const LookUpCase& c, std::ostream* os) {
  *os << "age " << c.age << ", " << c.furlongs << " furlongs, month " << c.month << ", type "
      << c.raceType;
}

// The scale between two bands of guard bytes as large as itself: a look-up
// that strayed outside the table would read a guard, which no entry holds,
// and fail in every build rather than only under the sanitizers.
constexpr uint8_t kGuard = 0xEE;
struct GuardedScale {
  uint8_t before[sizeof(WeightForAgeScale)];
  WeightForAgeScale scale;
  uint8_t after[sizeof(WeightForAgeScale)];
};
// Proves there is no padding, so the guards touch the table on both sides.
static_assert(sizeof(GuardedScale) == 3 * sizeof(WeightForAgeScale));

const WeightForAgeScale& GuardedBuiltScale() {
  static const GuardedScale guarded = [] {
    GuardedScale built;
    // The fill covers the table as well, so it has to come before the build, which then overwrites
    // the middle part only.
    std::memset(&built, kGuard, sizeof built);
    BuildWeightForAgeScale(built.scale);
    return built;
  }();
  // Only the inner table is handed out, but the guards stay around it because the whole object is
  // static.
  return guarded.scale;
}

class LookUpStandardWeightTest : public testing::TestWithParam<LookUpCase> {};

TEST_P(LookUpStandardWeightTest, ReadsTheEntry) {
  const LookUpCase& c = GetParam();
  EXPECT_EQ(LookUpStandardWeight(GuardedBuiltScale(), c.age, c.furlongs, c.month, c.raceType),
            c.want);
}

// Pairs on either side of a printed limit: age 3 on the Flat has 119 at 20 furlongs in May and
// nothing at 21, and a four-year-old hurdler has nothing in June but 172 in August.
INSTANTIATE_TEST_SUITE_P(
    PublishedEdges, LookUpStandardWeightTest,
    testing::Values(LookUpCase{3, 8, 6, kFlat, 126}, LookUpCase{3, 5, 11, kFlat, 140},
                    LookUpCase{3, 6, 11, kFlat, 139}, LookUpCase{2, 10, 9, kFlat, 0},
                    LookUpCase{3, 20, 5, kFlat, 119}, LookUpCase{3, 21, 5, kFlat, 0},
                    LookUpCase{4, 16, 6, kHurdle, 0}, LookUpCase{4, 16, 8, kHurdle, 172},
                    LookUpCase{5, 15, 1, kHurdle, 0}, LookUpCase{5, 15, 7, kHurdle, 0},
                    LookUpCase{5, 16, 1, kHurdle, 175}, LookUpCase{5, 16, 7, kHurdle, 175},
                    LookUpCase{4, 20, 3, kChase, 0}, LookUpCase{5, 20, 3, kChase, 166},
                    LookUpCase{2, 5, 2, kFlat, 0}, LookUpCase{2, 5, 12, kFlat, 0},
                    LookUpCase{2, 9, 11, kFlat, 112}));

// The corners of the table: the first and last age, distance and month.
INSTANTIATE_TEST_SUITE_P(
    InsideEdges, LookUpStandardWeightTest,
    testing::Values(LookUpCase{2, 5, 3, kFlat, 95}, LookUpCase{5, 24, 12, kChase, 174},
                    LookUpCase{5, 24, 12, kHurdle, 175}, LookUpCase{5, 16, 1, kChase, 165},
                    LookUpCase{4, 24, 1, kHurdle, 161}, LookUpCase{3, 24, 12, kHurdle, 159},
                    LookUpCase{2, 9, 11, kFlat, 112}));

// Beyond the printed distances a race reads the nearest row; an age, month or
// race type the scale has no place for gives 0, no weight.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheScale, LookUpStandardWeightTest,
    testing::Values(LookUpCase{2, 4, 3, kFlat, 95}, LookUpCase{2, 0, 11, kFlat, 125},
                    LookUpCase{2, -32768, 11, kFlat, 125}, LookUpCase{4, 25, 10, kHurdle, 173},
                    LookUpCase{4, 34, 1, kHurdle, 161}, LookUpCase{5, 32767, 12, kChase, 174},
                    LookUpCase{3, 30, 6, kFlat, 0}, LookUpCase{1, 8, 6, kFlat, 0},
                    LookUpCase{0, 8, 6, kFlat, 0}, LookUpCase{-32768, 20, 10, kHurdle, 0},
                    LookUpCase{6, 20, 10, kHurdle, 0}, LookUpCase{32767, 20, 10, kChase, 0},
                    LookUpCase{3, 8, 0, kFlat, 0}, LookUpCase{3, 8, 13, kFlat, 0},
                    LookUpCase{4, 20, -1, kHurdle, 0}, LookUpCase{4, 20, 32767, kHurdle, 0},
                    LookUpCase{5, 20, 3, static_cast<RaceType>(3), 0},
                    LookUpCase{5, 20, 3, static_cast<RaceType>(-1), 0}));

}  // namespace
}  // namespace rating
