/*
 * Turns a runner's past races into the form features of the chance model in two stages. FormOf
 * reads one runner's races and leaves a figure empty where they do not give it; SetFormFeatures
 * then takes the whole field at once, because the rating is measured against the field's mean. An
 * empty figure becomes 0 there, and for the rating and the beaten distance a separate flag tells
 * that 0 from a real one.
 */
#include "chancemodel/form_features.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace chancemodel {

namespace {

// The races of its form that the beaten distances are read over.
constexpr std::size_t kFormRuns = 3;

bool SameCourse(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

double Flag(bool on) {
  return on ? 1.0 : 0.0;
}

}  // namespace

RunnerForm FormOf(const TodayRun& today, std::span<const PriorRun> newestFirst) {
  RunnerForm form;
  // Races without a rating are stepped over, so the change compares the two newest known ratings,
  // however far apart: 0, 82, 0, 79 gives a rating of 82 and a change of 3.
  for (const PriorRun& run : newestFirst) {
    if (run.officialRating <= 0) {
      continue;
    }
    if (!form.officialRating) {
      form.officialRating = run.officialRating;
    } else {
      form.ratingChange = static_cast<int16_t>(*form.officialRating - run.officialRating);
      break;
    }
  }
  double beaten = 0.0;
  int beatenRuns = 0;
  // The window is the last three races, not the last three with a distance: a missing one is not
  // replaced from a fourth race, it only shrinks the divisor.
  for (std::size_t i = 0; i < newestFirst.size() && i < kFormRuns; ++i) {
    if (newestFirst[i].beatenTenths >= 0) {
      // A distance of 25 tenths is 2.5 lengths and adds log(3.5), about 1.25; a distance of 0 adds
      // 0 but still counts as a run.
      const double lengths = std::min(kBeatenLengthsCap, newestFirst[i].beatenTenths / 10.0);
      beaten += std::log1p(lengths);
      ++beatenRuns;
    }
  }
  if (beatenRuns > 0) {
    form.logBeaten = beaten / beatenRuns;
  }
  if (!newestFirst.empty()) {
    const PriorRun& last = newestFirst.front();
    if (today.raceClass > 0 && last.raceClass > 0) {
      form.classDrop = static_cast<int16_t>(today.raceClass - last.raceClass);
    }
    if (today.weightPounds > 0 && last.weightPounds > 0) {
      form.weightChange = static_cast<int16_t>(today.weightPounds - last.weightPounds);
    }
  }
  for (const PriorRun& run : newestFirst) {
    const bool placed = run.placing >= 1 && run.placing <= 3;
    if (placed && today.furlongs > 0 && std::abs(run.furlongs - today.furlongs) <= 1) {
      form.placedAtTrip = true;
    }
    if (run.placing == 1 && today.furlongs > 0 && run.furlongs == today.furlongs &&
        !today.course.empty() && SameCourse(run.course, today.course)) {
      form.courseDistanceWinner = true;
    }
  }
  return form;
}

void SetFormFeatures(std::span<Features> field, std::span<const RunnerForm> forms) {
  const RunnerForm none;
  const auto formAt = [&](std::size_t i) -> const RunnerForm& {
    return i < forms.size() ? forms[i] : none;
  };
  double ratings = 0.0;
  int rated = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (formAt(i).officialRating) {
      ratings += *formAt(i).officialRating;
      ++rated;
    }
  }
  const double logField = std::log(static_cast<double>(std::max<std::size_t>(field.size(), 1)));
  for (std::size_t i = 0; i < field.size(); ++i) {
    const RunnerForm& form = formAt(i);
    Features& f = field[i];
    // The division is reached only for a rated runner, so rated is at least 1. Ratings of 80, 90
    // and unknown have a mean of 85 and give -5, 5 and 0.
    f[Feature::kRatingAboveField] =
        form.officialRating ? *form.officialRating - ratings / rated : 0.0;
    f[Feature::kRatingUnknown] = Flag(!form.officialRating);
    f[Feature::kRatingChange] = form.ratingChange.value_or(0);
    f[Feature::kLogBeatenInForm] = form.logBeaten.value_or(0.0);
    f[Feature::kBeatenUnknown] = Flag(!form.logBeaten);
    f[Feature::kClassDrop] = form.classDrop.value_or(0);
    f[Feature::kWeightChange] = form.weightChange.value_or(0);
    f[Feature::kPlacedAtTrip] = Flag(form.placedAtTrip);
    f[Feature::kCourseDistanceWinner] = Flag(form.courseDistanceWinner);
    // Reads kLogRatingShare from the same runner, so that feature must be set before this call.
    f[Feature::kRatingShareByLogField] = f[Feature::kLogRatingShare] * logField;
  }
}

}  // namespace chancemodel
