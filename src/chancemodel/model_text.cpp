/*
 * Writes a fitted model as JSON text and reads it back. ModelText trusts its input and writes each
 * feature as one object, its numbers beside its name. ModelFromText trusts nothing: it tests
 * presence, then type, then value before each read, and the first failure ends it through Refused
 * with a reason. The order of tests matters, since reading an absent key or a wrong type from the
 * JSON value is not allowed.
 */
#include "chancemodel/model_text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace chancemodel {

namespace {

using nlohmann::json;

constexpr const char* kKind = "conditional logit";

// Lets each failed check be a single return: it gives back no model and stores the reason only if
// the caller passed a string for it.
std::optional<Model> Refused(std::string* error, std::string what) {
  if (error != nullptr) {
    *error = std::move(what);
  }
  return std::nullopt;
}

// The type is tested first because get<double> throws on a value that is not a number.
bool IsFiniteNumber(const json& value) {
  return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

std::string ModelText(const Model& model) {
  json features = json::array();
  for (std::size_t i = 0; i < model.features.size(); ++i) {
    json feature = {{"name", std::string(FeatureName(model.features[i]))},
                    {"weight", model.weights[i]},
                    {"mean", model.means[i]},
                    {"scale", model.scales[i]}};
    // Ranges are written only when both lists cover every feature. Otherwise the keys are left
    // out, and the model reads back with empty lows and highs.
    if (model.lows.size() == model.features.size() && model.highs.size() == model.features.size()) {
      feature["low"] = model.lows[i];
      feature["high"] = model.highs[i];
    }
    features.push_back(std::move(feature));
  }
  const json text = {{"model", kKind},
                     {"version", kModelTextVersion},
                     {"features", features},
                     {"penalty", model.penalty},
                     {"firstRace", DateText(model.firstRace)},
                     {"lastRace", DateText(model.lastRace)},
                     {"races", model.races}};
  // The library writes a NaN or an infinity as null, which ModelFromText then refuses as not
  // finite.
  return text.dump();
}

std::optional<Model> ModelFromText(std::string_view text, std::string* error) {
  // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
  const json value = json::parse(text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    return Refused(error, "not a JSON object");
  }
  if (!value.contains("model") || !value["model"].is_string() ||
      value["model"].get<std::string>() != kKind) {
    return Refused(error, "not a conditional logit model");
  }
  // Only a JSON integer passes, so a version written as 1.0 is refused.
  if (!value.contains("version") || !value["version"].is_number_integer() ||
      value["version"].get<int64_t>() != kModelTextVersion) {
    return Refused(error, "a model version this program does not read");
  }
  if (!value.contains("features") || !value["features"].is_array()) {
    return Refused(error, "no list of features");
  }
  Model model;
  // The range of each feature: given for every feature or for none (a model
  // kept before ranges were kept reads its values as they are).
  std::size_t ranges = 0;
  for (const json& entry : value["features"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      return Refused(error, "a feature without a name");
    }
    const std::string name = entry["name"].get<std::string>();
    const std::optional<Feature> feature = FeatureNamed(name);
    if (!feature) {
      return Refused(error, "unknown feature \"" + name + "\"");
    }
    for (const char* field : {"weight", "mean", "scale"}) {
      if (!entry.contains(field) || !IsFiniteNumber(entry[field])) {
        return Refused(error, "feature \"" + name + "\" has no finite " + field);
      }
    }
    // A runner's score divides by the scale, so zero cannot be let through.
    if (!(entry["scale"].get<double>() > 0.0)) {
      return Refused(error, "feature \"" + name + "\" has a scale not above 0");
    }
    // A feature listed twice would be counted twice in every score.
    if (std::find(model.features.begin(), model.features.end(), *feature) != model.features.end()) {
      return Refused(error, "feature \"" + name + "\" is read twice");
    }
    model.features.push_back(*feature);
    model.weights.push_back(entry["weight"].get<double>());
    model.means.push_back(entry["mean"].get<double>());
    model.scales.push_back(entry["scale"].get<double>());
    // One end of a range calls for the other, and low may equal high but not exceed it.
    if (entry.contains("low") || entry.contains("high")) {
      if (!entry.contains("low") || !IsFiniteNumber(entry["low"]) || !entry.contains("high") ||
          !IsFiniteNumber(entry["high"]) ||
          entry["low"].get<double>() > entry["high"].get<double>()) {
        return Refused(error, "feature \"" + name + "\" has no finite range");
      }
      model.lows.push_back(entry["low"].get<double>());
      model.highs.push_back(entry["high"].get<double>());
      ++ranges;
    }
  }
  // The lists are matched by index, so with 2 ranges for 3 features the entries would no longer
  // line up with their features.
  if (ranges != 0 && ranges != model.features.size()) {
    return Refused(error, "a range for some features and not others");
  }
  if (!value.contains("penalty") || !IsFiniteNumber(value["penalty"])) {
    return Refused(error, "no finite penalty");
  }
  model.penalty = value["penalty"].get<double>();
  // Each key is paired with the member it fills, so both dates pass the same checks.
  for (const auto& [field, date] :
       {std::pair{"firstRace", &model.firstRace}, std::pair{"lastRace", &model.lastRace}}) {
    const std::optional<RaceDate> read = value.contains(field) && value[field].is_string()
                                             ? DateFromText(value[field].get<std::string>())
                                             : std::nullopt;
    if (!read) {
      return Refused(error, std::string("no date YYYY-MM-DD for ") + field);
    }
    *date = *read;
  }
  // The count is compared as 64 bits before it is narrowed: 3000000000 is refused here instead of
  // wrapping in an int32_t.
  if (!value.contains("races") || !value["races"].is_number_integer() ||
      value["races"].get<int64_t>() < 0 || value["races"].get<int64_t>() > INT32_MAX) {
    return Refused(error, "no count of races");
  }
  model.races = value["races"].get<int32_t>();
  return model;
}

}  // namespace chancemodel
