/*
 * Turns a Record into one JSON object whose members keep the order in which they are set here.
 * RecordJson builds it from top to bottom through small helpers that each write one kind of value.
 * Fractional figures pass through Rounded, and a figure with no data behind it becomes null, not a
 * misleading 0. The breakdowns share AddBreakdown, which walks a list of keys and asks a callback
 * for each selection's tally.
 */
#include "performance/record_json.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace performance {

namespace {

// The key's type picks the overload, so that AddBreakdown can take course names, years and band
// labels alike.
std::string KeyText(const std::string& key) {
  return key;
}
std::string KeyText(int16_t year) {
  return std::to_string(year);
}
std::string KeyText(std::string_view band) {
  return std::string(band);
}

// value to places decimal places, never a negative zero.
double Rounded(double value, int places) {
  const double scale = std::pow(10.0, places);
  // Halves go away from zero: 2.25 to one place is 22.5, then 23, then 2.3. A loss of 0.04 to one
  // place is -0.4, which rounds to -0.0; adding 0.0 turns that into plain 0.0.
  return std::round(value * scale) / scale + 0.0;
}

nlohmann::ordered_json TallyJson(const Tally& tally) {
  nlohmann::ordered_json entry;
  entry["bets"] = tally.bets;
  entry["winners"] = Rounded(tally.winners, 2);
  const bool any = tally.bets > 0;
  // Both branches need one type, so the number is built as ordered_json and nullptr converts to a
  // JSON null. Testing any first means that no ratio is asked of a tally without bets.
  entry["strike"] = any ? nlohmann::ordered_json(Rounded(tally.StrikeRate(), 1)) : nullptr;
  entry["profit"] = Rounded(tally.profit, 1);
  entry["roi"] = any ? nlohmann::ordered_json(Rounded(tally.Roi(), 1)) : nullptr;
  entry["ae"] = any ? nlohmann::ordered_json(Rounded(tally.ActualOverExpected(), 3)) : nullptr;
  return entry;
}

nlohmann::ordered_json DateJson(const std::optional<RaceDate>& date) {
  return date ? nlohmann::ordered_json(DateText(*date)) : nullptr;
}

nlohmann::ordered_json IntervalJson(const std::optional<Interval>& interval, int places) {
  if (!interval) {
    // The member stays in the object with a null value, so a script can tell a missing interval
    // from one of 0 to 0.
    return nullptr;
  }
  return nlohmann::ordered_json::array(
      {Rounded(interval->low, places), Rounded(interval->high, places)});
}

nlohmann::ordered_json RunJson(const SelectionRecord& followed) {
  const BetRun& run = followed.run;
  nlohmann::ordered_json entry;
  entry["name"] = SelectionName(followed.selection);
  entry["place_bets"] = run.placeBets;
  entry["placed"] = Rounded(run.placed, 2);
  const std::optional<double> rate = run.PlacedRate();
  entry["placed_strike"] = rate ? nlohmann::ordered_json(Rounded(*rate, 1)) : nullptr;
  entry["longest_losing_run"] = run.longestLosingRun;
  entry["largest_drawdown"] = Rounded(run.largestDrawdown, 2);
  entry["roi_interval"] = IntervalJson(run.RoiInterval(), 1);
  entry["ae_interval"] = IntervalJson(run.AeInterval(), 3);
  return entry;
}

// Each key's tallies, a selection each (none for a selection with no bet
// there); the random runner's left out of the price bands.
template <typename Key, typename Pick>
void AddBreakdown(nlohmann::ordered_json& out, const Record& record, const Key& keys, Pick pick,
                  bool priced = false) {
  // The order of keys is the order in the output. Each entry starts as an empty object, so a key
  // for which pick finds no tally still appears, as {}.
  for (const auto& key : keys) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    for (const SelectionRecord& followed : record.selections) {
      if (priced && followed.selection == Selection::kRandomRunner) {
        continue;
      }
      // A null from pick leaves the selection out of the entry. The course and year callbacks
      // return null for a key the selection's map lacks; the band callbacks return the matching
      // slot even when it holds no bets.
      if (const Tally* tally = pick(followed.breakdown, key)) {
        entry[std::string(SelectionName(followed.selection))] = TallyJson(*tally);
      }
    }
    out[KeyText(key)] = std::move(entry);
  }
}

}  // namespace

nlohmann::ordered_json RecordJson(const Record& record) {
  nlohmann::ordered_json out;
  out["races"] = record.races;
  out["from"] = DateJson(record.first);
  out["to"] = DateJson(record.last);
  nlohmann::ordered_json byType = nlohmann::ordered_json::object();
  for (RaceKind kind : kRaceKinds) {
    byType[std::string(RaceKindName(kind))] = record.racesByKind[KindIndex(kind)];
  }
  out["races_by_type"] = std::move(byType);
  // With no race left out the loop adds nothing, and object() makes the member read {} where a
  // default-built value would read null.
  nlohmann::ordered_json leftOut = nlohmann::ordered_json::object();
  for (const auto& [reason, races] : record.leftOut) {
    leftOut[reason] = races;
  }
  out["left_out"] = std::move(leftOut);

  nlohmann::ordered_json selections = nlohmann::ordered_json::array();
  for (const SelectionRecord& followed : record.selections) {
    nlohmann::ordered_json entry;
    entry["name"] = SelectionName(followed.selection);
    // update merges the tally's members into the entry itself, after name, so they sit beside
    // by_type and not in a nested object.
    entry.update(TallyJson(followed.overall));
    nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
    for (RaceKind kind : kRaceKinds) {
      kinds[std::string(RaceKindName(kind))] = TallyJson(followed.byKind[KindIndex(kind)]);
    }
    entry["by_type"] = std::move(kinds);
    selections.push_back(std::move(entry));
  }
  out["selections"] = std::move(selections);

  nlohmann::ordered_json calibration = nlohmann::ordered_json::array();
  for (const PriceCheck& band : record.priceChecks) {
    nlohmann::ordered_json entry;
    entry["forecast"] = PriceText(band.price);
    entry["runners"] = band.runners;
    entry["chance"] = Rounded(band.Chance(), 3);
    entry["won"] = band.runners > 0 ? nlohmann::ordered_json(Rounded(band.ShareWon(), 3)) : nullptr;
    entry["flag"] = band.Flagged();
    calibration.push_back(std::move(entry));
  }
  out["calibration"] = std::move(calibration);

  // The guards differ because the Brier score is taken per runner and the log loss per race.
  const auto brier = [](const ProbabilityScore& score) {
    return score.runners > 0 ? nlohmann::ordered_json(Rounded(score.Brier(), 4)) : nullptr;
  };
  const auto logLoss = [](const ProbabilityScore& score) {
    return score.races > 0 ? nlohmann::ordered_json(Rounded(score.LogLoss(), 3)) : nullptr;
  };
  // The library reads a braced list as an object when each element is a pair that starts with a
  // string, so this gives named members and not nested arrays.
  out["brier"] = {{"forecast", brier(record.forecast)}, {"market", brier(record.market)}};
  out["log_loss"] = {{"forecast", logLoss(record.forecast)}, {"market", logLoss(record.market)}};

  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const SelectionRecord& followed : record.selections) {
    runs.push_back(RunJson(followed));
  }
  out["runs"] = std::move(runs);

  // The maps serve as sorted sets; their values are never read. Keys are gathered from all
  // selections because a course may be in the breakdown of one alone, and it still needs its
  // entry. Courses come out in name order, years as ascending numbers.
  std::map<std::string, int> courses;
  std::map<int16_t, int> years;
  for (const SelectionRecord& followed : record.selections) {
    for (const auto& [course, tally] : followed.breakdown.byCourse) {
      courses[course] = 0;
    }
    for (const auto& [year, tally] : followed.breakdown.byYear) {
      years[year] = 0;
    }
  }
  std::vector<std::string> courseKeys;
  for (const auto& [course, unused] : courses) {
    courseKeys.push_back(course);
  }
  std::vector<int16_t> yearKeys;
  for (const auto& [year, unused] : years) {
    yearKeys.push_back(year);
  }
  nlohmann::ordered_json breakdowns;
  nlohmann::ordered_json byCourse = nlohmann::ordered_json::object();
  AddBreakdown(byCourse, record, courseKeys,
               [](const Breakdown& b, const std::string& key) -> const Tally* {
                 const auto found = b.byCourse.find(key);
                 return found == b.byCourse.end() ? nullptr : &found->second;
               });
  breakdowns["by_course"] = std::move(byCourse);
  nlohmann::ordered_json byClass = nlohmann::ordered_json::object();
  AddBreakdown(byClass, record, kClassBands,
               [](const Breakdown& b, std::string_view key) -> const Tally* {
                 // The label's position is the tally's index: the label at kClassBands[2] selects
                 // byClass[2]. The labels and the tallies must therefore keep the same order, and
                 // the same holds for the field size and price bands below.
                 for (std::size_t band = 0; band < kClassBands.size(); ++band) {
                   if (kClassBands[band] == key) {
                     return &b.byClass[band];
                   }
                 }
                 return nullptr;
               });
  breakdowns["by_class"] = std::move(byClass);
  nlohmann::ordered_json byField = nlohmann::ordered_json::object();
  AddBreakdown(byField, record, kFieldSizeBands,
               [](const Breakdown& b, std::string_view key) -> const Tally* {
                 for (std::size_t band = 0; band < kFieldSizeBands.size(); ++band) {
                   if (kFieldSizeBands[band] == key) {
                     return &b.byFieldSize[band];
                   }
                 }
                 return nullptr;
               });
  breakdowns["by_field_size"] = std::move(byField);
  nlohmann::ordered_json byPrice = nlohmann::ordered_json::object();
  // The closing true sets priced, which drops the random runner here; the other breakdowns keep
  // it.
  AddBreakdown(
      byPrice, record, kPriceBands,
      [](const Breakdown& b, std::string_view key) -> const Tally* {
        for (std::size_t band = 0; band < kPriceBands.size(); ++band) {
          if (kPriceBands[band] == key) {
            return &b.byPrice[band];
          }
        }
        return nullptr;
      },
      true);
  breakdowns["by_sp"] = std::move(byPrice);
  nlohmann::ordered_json byYear = nlohmann::ordered_json::object();
  AddBreakdown(byYear, record, yearKeys, [](const Breakdown& b, int16_t key) -> const Tally* {
    const auto found = b.byYear.find(key);
    return found == b.byYear.end() ? nullptr : &found->second;
  });
  breakdowns["by_year"] = std::move(byYear);
  out["breakdowns"] = std::move(breakdowns);
  return out;
}

}  // namespace performance
