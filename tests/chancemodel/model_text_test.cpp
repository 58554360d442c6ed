/*
 * Checks that a model turned into JSON text reads back as an equal model, and that a text with one
 * piece wrong is refused with its exact reason. A model fitted on drawn races goes through
 * ModelText and ModelFromText and must price a race as before. The refusal tests edit text that
 * ModelText itself wrote, so they depend on its spelling: no space after a colon, and 60.0 rather
 * than 60. A text written out by hand covers models without ranges or form features.
 */
#include "chancemodel/model_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chancemodel/fit.h"
#include "chancemodel/synthetic_races.h"

namespace {

using chancemodel::Model;
using chancemodel::ModelFromText;
using chancemodel::ModelText;

TEST(ModelText, AFittedModelReadsBackExactlyWithTheSameChances) {
  calibration_test::Draw draw;
  draw.races = 800;
  const auto races = calibration_test::DrawRaces(draw);
  chancemodel::FitOptions options;
  options.withMarket = true;
  const chancemodel::FitResult fit = chancemodel::FitModel(races, options);
  ASSERT_EQ(fit.refusal, chancemodel::Refusal::kNone);

  std::string error;
  const std::optional<Model> back = ModelFromText(ModelText(fit.model), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, fit.model);
  EXPECT_EQ(chancemodel::Chances(*back, races[3].runners),
            chancemodel::Chances(fit.model, races[3].runners));
  EXPECT_EQ(ModelText(*back), ModelText(fit.model));

  // The range of each feature is that of the runners fitted on.
  ASSERT_EQ(fit.model.lows.size(), fit.model.features.size());
  for (std::size_t k = 0; k < fit.model.features.size(); ++k) {
    // Both ends start from a real runner, not from 0: a feature whose values all lie below 0 would
    // otherwise get a high of 0 that no runner has.
    double low = races[0].runners[0][fit.model.features[k]];
    double high = low;
    for (const chancemodel::RaceSample& race : races) {
      for (const chancemodel::Features& runner : race.runners) {
        low = std::min(low, runner[fit.model.features[k]]);
        high = std::max(high, runner[fit.model.features[k]]);
      }
    }
    EXPECT_EQ(fit.model.lows[k], low) << k;
    EXPECT_EQ(fit.model.highs[k], high) << k;
  }
}

// Entry k of weights, means and scales belongs to features[k], so a feature added here needs an
// entry in each. The weight -1.0 / 3.0 has no short decimal form, so it tests the digits written.
// No lows or highs are set, which the test of ranges relies on.
Model SmallModel() {
  Model m;
  m.features = {chancemodel::Feature::kBase, chancemodel::Feature::kNoPastRace};
  m.weights = {0.25, -1.0 / 3.0};
  m.means = {18.5, 0.1};
  m.scales = {9.75, 0.3};
  m.penalty = 1.0;
  m.firstRace = {2024, 1, 6};
  m.lastRace = {2024, 12, 28};
  m.races = 2310;
  return m;
}

TEST(ModelText, RefusesATextThatIsNotAModel) {
  const std::string good = ModelText(SmallModel());
  ASSERT_TRUE(ModelFromText(good));
  // Each case changes one piece of a good text.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A piece not found leaves the text good, so its case fails below, where replace at npos would
    // throw.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {edited("conditional logit", "linear"), "not a conditional logit model"},
      {edited("\"version\":1", "\"version\":2"), "a model version this program does not read"},
      {edited("\"base\"", "\"colour\""), "unknown feature \"colour\""},
      {edited("\"scale\":9.75", "\"scale\":0.0"), "feature \"base\" has a scale not above 0"},
      {edited("\"weight\":0.25", "\"weight\":\"high\""), "feature \"base\" has no finite weight"},
      {edited("2024-12-28", "2024-13-28"), "no date YYYY-MM-DD for lastRace"},
      {edited("\"races\":2310", "\"races\":-1"), "no count of races"},
      {edited("\"noPastRace\"", "\"base\""), "feature \"base\" is read twice"},
  };
  for (const auto& [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(ModelFromText(text, &error)) << text;
    EXPECT_EQ(error, why) << text;
  }
}

// The ranges are kept for every feature or for none: a model kept without
// them reads as before, one with some, or a range backwards, is refused.
TEST(ModelText, RangesForEveryFeatureOrNone) {
  Model ranged = SmallModel();
  ranged.lows = {0.0, 0.0};
  ranged.highs = {60.0, 1.0};
  const std::string good = ModelText(ranged);
  const std::optional<Model> back = ModelFromText(good);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, ranged);
  // Reading a text without ranges leaves lows empty and does not fill in zeros, which would pass
  // for a range of 0 to 0.
  EXPECT_EQ(ModelFromText(ModelText(SmallModel()))->lows.size(), 0u);
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The first case turns base's range round, 0 to -1; the second renames its high, so that end is
  // missing. The third cuts both ends from noPastRace and leaves base's, and its search text needs
  // high before low, as ModelText writes them.
  const std::pair<std::string, std::string> cases[] = {
      {edited("\"high\":60.0", "\"high\":-1.0"), "feature \"base\" has no finite range"},
      {edited("\"high\":60.0", "\"top\":60.0"), "feature \"base\" has no finite range"},
      {edited("\"high\":1.0,\"low\":0.0,", ""), "a range for some features and not others"},
  };
  for (const auto& [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(ModelFromText(text, &error)) << text;
    EXPECT_EQ(error, why) << text;
  }
}

}  // namespace

namespace {

TEST(ModelText, AModelKeptBeforeTheFormFeaturesPricesAsItDidAndOneReadingThemReadsBack) {
  const std::string kept =
      R"({"model": "conditional logit", "version": )" +
      std::to_string(chancemodel::kModelTextVersion) +
      R"(, "features": [{"name": "base", "weight": 0.5, "mean": 20, "scale": 10},)"
      R"( {"name": "logRatingShare", "weight": 0.8, "mean": -2, "scale": 0.5}],)"
      R"( "penalty": 1, "firstRace": "2024-01-06", "lastRace": "2024-12-28", "races": 900})";
  std::string error;
  const std::optional<Model> old = ModelFromText(kept, &error);
  ASSERT_TRUE(old) << error;
  std::vector<chancemodel::Features> field(3);
  for (std::size_t i = 0; i < field.size(); ++i) {
    field[i][chancemodel::Feature::kBase] = 10.0 * static_cast<double>(i);
    field[i][chancemodel::Feature::kLogRatingShare] = -1.0 - static_cast<double>(i);
  }
  const std::vector<double> before = chancemodel::Chances(*old, field);
  // Form features set on the field change nothing for a model that does not read them.
  for (std::size_t i = 0; i < field.size(); ++i) {
    // These values differ by runner: 0, 5 and 10. A term equal for the whole field, as
    // kPlacedAtTrip is here, cancels out of a conditional logit's chances, so it alone would not
    // show the feature being read.
    field[i][chancemodel::Feature::kRatingAboveField] = 5.0 * static_cast<double>(i);
    field[i][chancemodel::Feature::kPlacedAtTrip] = 1.0;
  }
  EXPECT_EQ(chancemodel::Chances(*old, field), before);

  Model reading = *old;
  // The four lists grow together to stay matched by index; the kept text gave no ranges, so lows
  // and highs stay empty.
  reading.features.push_back(chancemodel::Feature::kRatingAboveField);
  reading.weights.push_back(0.3);
  reading.means.push_back(0.0);
  reading.scales.push_back(8.0);
  const std::optional<Model> back = ModelFromText(ModelText(reading), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, reading);
  EXPECT_NE(ModelText(reading).find("\"ratingAboveField\""), std::string::npos);
}

}  // namespace
