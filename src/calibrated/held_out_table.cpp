/*
 * Measures what each feature is worth on races held out of the fit, and renders the result as a
 * text table or as JSON. HeldOutOf sets the fit's options and hands the measuring to the chance
 * model; the two renderers take its optional result, and an empty one makes them state how many
 * races are needed. The market's figures appear only when the measure has a market log loss.
 */
#include "calibrated/held_out_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace calibrated {

namespace {

double Rounded(double value, int places) {
  const double scale = std::pow(10.0, places);
  // The added 0.0 removes the sign of a negative zero, which a small negative value rounds to.
  return std::round(value * scale) / scale + 0.0;
}

}  // namespace

std::optional<chancemodel::HeldOutWorth> HeldOutOf(std::span<const chancemodel::RaceSample> races,
                                                   bool withMarket, int threads) {
  chancemodel::FitOptions options;
  options.withMarket = withMarket;
  options.threads = threads;
  return chancemodel::MeasureHeldOut(races, options);
}

std::string HeldOutText(const std::optional<chancemodel::HeldOutWorth>& worth) {
  char line[160];
  if (!worth) {
    std::snprintf(line, sizeof line,
                  "Out of sample: too few races (%d to fit on and %d to hold out are needed)\n",
                  chancemodel::kMinimumRaces, chancemodel::kMinimumHeldOut);
    return line;
  }
  std::string out;
  std::snprintf(line, sizeof line,
                "Out of sample: fitted on %d races to %s, scored on %d from %s\n", worth->fitRaces,
                chancemodel::DateText(worth->lastFitted).c_str(), worth->heldOutRaces,
                chancemodel::DateText(worth->firstHeldOut).c_str());
  // Copied out before the next snprintf, because the one buffer is used again for every line.
  out += line;
  std::snprintf(line, sizeof line, "Log loss per race %.4f (every runner alike %.4f)\n",
                worth->logLoss, worth->nullLogLoss);
  out += line;
  // marketLogLoss also guards the fields beside it: the difference, its error and the weight are
  // read only when it is set.
  if (worth->marketLogLoss) {
    std::snprintf(line, sizeof line,
                  "The market alone %.4f: the model less the market %+.4f, s.e. %.4f\n",
                  *worth->marketLogLoss, worth->againstMarket, worth->againstMarketError);
    out += line;
    std::snprintf(line, sizeof line, "Weight per unit of the market's log chance %.3f\n",
                  worth->marketWeight);
    out += line;
  }
  out += "Feature              Without it     Adds   Std err\n";
  for (const chancemodel::FeatureWorth& f : worth->features) {
    const std::string name(chancemodel::FeatureName(f.feature));
    if (!f.fitted) {
      std::snprintf(line, sizeof line, "%-20s  not fitted without it\n", name.c_str());
    } else {
      // A gain that rounds to 0 has no minus sign.
      const double gain = Rounded(f.gain, 4);
      // The star goes by the rounded gain, so it agrees with the printed figure: 0.00004 shows as
      // 0.0000 and is starred, 0.00006 shows as 0.0001 and is not. The widths of 20, 10, 8 and 9
      // match the heading line above the loop.
      std::snprintf(line, sizeof line, "%-20s %10.4f %8.4f %9.4f%s%s\n", name.c_str(),
                    f.logLossWithout, gain, f.standardError, gain > 0.0 ? "" : "  *",
                    !f.candidate ? "" : (f.kept ? "  kept" : "  left out"));
    }
    out += line;
  }
  out += "Adds: held-out log loss per race without the feature less with it\n";
  out += "* adds nothing on races the fit has not seen\n";
  // The note explains the word "kept", so it is printed only when the table has a candidate,
  // whether or not one was kept.
  if (std::any_of(worth->features.begin(), worth->features.end(),
                  [](const chancemodel::FeatureWorth& f) { return f.candidate; })) {
    out += "kept: a form feature that earned its place on the races fitted on alone\n";
  }
  return out;
}

nlohmann::ordered_json HeldOutJson(const std::optional<chancemodel::HeldOutWorth>& worth) {
  if (!worth) {
    return {
        {"needs",
         {{"fitted_on", chancemodel::kMinimumRaces}, {"held_out", chancemodel::kMinimumHeldOut}}}};
  }
  nlohmann::ordered_json out;
  out["fitted_on"] = worth->fitRaces;
  out["held_out"] = worth->heldOutRaces;
  out["from"] = chancemodel::DateText(worth->firstHeldOut);
  out["log_loss"] = Rounded(worth->logLoss, 4);
  out["null_log_loss"] = Rounded(worth->nullLogLoss, 4);
  if (worth->marketLogLoss) {
    out["market_log_loss"] = Rounded(*worth->marketLogLoss, 4);
    out["against_market"] = Rounded(worth->againstMarket, 4);
    out["against_market_se"] = Rounded(worth->againstMarketError, 4);
    out["market_weight"] = Rounded(worth->marketWeight, 3);
  }
  nlohmann::ordered_json features = nlohmann::ordered_json::array();
  // The form candidates that vary over the races, kept or not.
  nlohmann::ordered_json formFeatures = nlohmann::ordered_json::array();
  for (const chancemodel::FeatureWorth& f : worth->features) {
    // A feature with no fit made without it has no figures to give: its three values become null,
    // where the text says "not fitted without it".
    const auto figure = [&](double value) {
      return f.fitted ? nlohmann::ordered_json(Rounded(value, 4)) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json feature = {{"name", chancemodel::FeatureName(f.feature)},
                                      {"without", figure(f.logLossWithout)},
                                      {"adds", figure(f.gain)},
                                      {"se", figure(f.standardError)}};
    // Candidates go to a list of their own with their verdict, so "features" holds just those that
    // did not have to earn a place.
    if (f.candidate) {
      feature["kept"] = f.kept;
      formFeatures.push_back(std::move(feature));
    } else {
      features.push_back(std::move(feature));
    }
  }
  out["features"] = std::move(features);
  // Left out when there were no candidates, while "features" is written even when empty.
  if (!formFeatures.empty()) {
    out["form_features"] = std::move(formFeatures);
  }
  return out;
}

}  // namespace calibrated
