/*
 * Recognises which of two column layouts a header row follows and maps each known field to its
 * column index. MatchHeader tries the layouts in table order and returns the first with no
 * required column missing; failing that, it reports the closest layout and what it lacks. The
 * layout also matters afterwards, because RaceKindOf reads the same type word differently in each,
 * and RaceKindNamed can then correct a hurdle from the race name.
 */
#include "resultsfile/results_layout.h"

#include "resultsfile/field_text.h"
#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

struct ColumnName {
  std::string_view name;  // as the layout writes it
  Field field;
};

// A required value, held by the first column or (when there is one) the
// second.
struct Requirement {
  Field field;
  std::optional<Field> alternative;
};

// The columns of a race's result, which a declarations file has not.
bool IsResult(const Requirement& requirement) {
  // The odds requirement is recognised by its first field, kFraction, although a kDecimal column
  // can satisfy it as well.
  return requirement.field == Field::kPosition || requirement.field == Field::kStatus ||
         requirement.field == Field::kFraction;
}

struct LayoutColumns {
  Layout layout;
  std::vector<ColumnName> names;
  std::vector<Requirement> required;
};

// The layouts in the order they are tried, so the scraper's wins when a header satisfies both.
// Each requirement's fields must also appear among that layout's names, or no header could meet
// it.
const std::array<LayoutColumns, 2>& Layouts() {
  static const std::array<LayoutColumns, 2> layouts = {{
      {Layout::kScraper,
       {{"date", Field::kDate},
        {"course", Field::kCourse},
        {"off", Field::kOff},
        {"type", Field::kType},
        {"dist_f", Field::kFurlongs},
        {"dist", Field::kDistance},
        {"going", Field::kGoing},
        {"pos", Field::kPosition},
        {"draw", Field::kDraw},
        {"horse", Field::kHorse},
        {"horse_id", Field::kHorseId},
        {"age", Field::kAge},
        {"lbs", Field::kPounds},
        {"wgt", Field::kStones},
        {"sp", Field::kFraction},
        {"dec", Field::kDecimal},
        {"prize", Field::kPrize},
        {"ran", Field::kRan},
        {"num", Field::kCardNumber},
        {"race_id", Field::kRaceId},
        {"race_name", Field::kRaceName},
        {"or", Field::kOfficialRating},
        {"class", Field::kRaceClass},
        {"ovr_btn", Field::kBeatenDistance},
        {"btn", Field::kBeatenFromAhead}},
       {{Field::kDate, {}},
        {Field::kCourse, {}},
        {Field::kOff, {}},
        {Field::kType, {}},
        {Field::kFurlongs, Field::kDistance},
        {Field::kGoing, {}},
        {Field::kPosition, {}},
        {Field::kHorse, {}},
        {Field::kFraction, Field::kDecimal}}},
      {Layout::kDataSet,
       {{"CourseName", Field::kCourse},
        {"Off", Field::kDateTime},
        {"RaceType", Field::kType},
        {"DistanceInFurlongs", Field::kFurlongs},
        {"Going", Field::kGoing},
        {"HorseId", Field::kHorseId},
        {"HorseName", Field::kHorse},
        {"Age", Field::kAge},
        {"StallNumber", Field::kDraw},
        {"Weight", Field::kStones},
        {"WeightInPounds", Field::kPounds},
        {"FractionalOdds", Field::kFraction},
        {"DecimalOdds", Field::kDecimal},
        {"ResultStatus", Field::kStatus},
        {"FinishingPosition", Field::kPosition},
        {"RaceCardNumber", Field::kCardNumber},
        {"RaceId", Field::kRaceId},
        {"RaceName", Field::kRaceName},
        {"OfficialRating", Field::kOfficialRating},
        {"RaceClass", Field::kRaceClass},
        {"BeatenDistance", Field::kBeatenDistance}},
       {{Field::kCourse, {}},
        {Field::kDateTime, {}},
        {Field::kType, {}},
        {Field::kFurlongs, {}},
        {Field::kGoing, {}},
        {Field::kHorse, {}},
        {Field::kFraction, Field::kDecimal},
        {Field::kStatus, {}},
        {Field::kPosition, {}}}},
  }};
  return layouts;
}

// The layout's own spelling of a field, used to tell which columns are missing; empty when the
// layout has no such column.
std::string_view NameOf(const LayoutColumns& layout, Field field) {
  for (const ColumnName& column : layout.names) {
    if (column.field == field) {
      return column.name;
    }
  }
  return {};
}

}  // namespace

HeaderMatch MatchHeader(const std::vector<std::string>& header) {
  return MatchHeader(header, HeaderMode::kResults);
}

// Header names are compared folded, but the map keeps them as the file wrote them. In
// kResultsOrDeclarations mode a missing result column is noted and not counted as missing, so a
// header without "pos" can still match as declarations.
HeaderMatch MatchHeader(const std::vector<std::string>& header, HeaderMode mode) {
  std::vector<std::string> folded;
  folded.reserve(header.size());
  for (const std::string& name : header) {
    folded.push_back(Folded(name));
  }
  HeaderMatch match;
  // Below any real share, so even a layout with every required column missing (share 0) is taken
  // as closest.
  double bestShare = -1.0;
  for (const LayoutColumns& layout : Layouts()) {
    ColumnMap map;
    map.layout = layout.layout;
    map.headerColumns = header.size();
    map.names = header;
    for (const ColumnName& column : layout.names) {
      const std::string name = Folded(column.name);
      for (std::size_t index = 0; index < folded.size(); ++index) {
        std::optional<std::size_t>& slot = map.column[static_cast<std::size_t>(column.field)];
        // When a header repeats a name, the first column with it is kept.
        if (folded[index] == name && !slot) {
          slot = index;
        }
      }
    }
    std::vector<std::string> missing;
    bool resultsMissing = false;
    for (const Requirement& requirement : layout.required) {
      // Either column of a pair is enough: "dist" alone meets the scraper's need for "dist_f" or
      // "dist".
      if (map[requirement.field] || (requirement.alternative && map[*requirement.alternative])) {
        continue;
      }
      if (mode == HeaderMode::kResultsOrDeclarations && IsResult(requirement)) {
        resultsMissing = true;
        continue;
      }
      std::string name(NameOf(layout, requirement.field));
      if (requirement.alternative) {
        name += " or ";
        name += NameOf(layout, *requirement.alternative);
      }
      missing.push_back(name);
    }
    if (missing.empty()) {
      // One absent result requirement is enough to set this, even when the others are present.
      map.declarations = resultsMissing;
      match.columns = map;
      // An earlier layout that failed may have left its missing names here.
      match.missing.clear();
      match.closest = layout.layout;
      return match;
    }
    // The part of the required columns that was found: 3 missing of 9 gives about 0.67. A tie
    // keeps the earlier layout, since only a larger share replaces it.
    const double share =
        1.0 - static_cast<double>(missing.size()) / static_cast<double>(layout.required.size());
    if (share > bestShare) {
      bestShare = share;
      match.closest = layout.layout;
      match.missing = missing;
    }
  }
  return match;
}

std::string_view LayoutName(Layout layout) {
  return layout == Layout::kScraper ? "scraper" : "data set";
}

std::optional<RaceKind> RaceKindOf(Layout layout, std::string_view text) {
  const std::string folded = Folded(text);
  if (folded == "hurdle") {
    return RaceKind::kHurdle;
  }
  if (folded == "chase" || folded == "steeplechase") {
    return RaceKind::kChase;
  }
  // "Flat" depends on the layout: the scraper means a flat race by it and writes "NH Flat" for a
  // bumper, while the data set calls a flat race "Other" and a bumper "Flat".
  if (layout == Layout::kScraper) {
    if (folded == "flat") {
      return RaceKind::kFlat;
    }
    if (folded == "nhflat") {
      return RaceKind::kBumper;
    }
  } else {
    if (folded == "other") {
      return RaceKind::kFlat;
    }
    if (folded == "flat") {
      return RaceKind::kBumper;
    }
  }
  return std::nullopt;
}

// Only a hurdle can change, and only to a bumper: "Open NH Flat Race" folds to "opennhflatrace",
// which contains "nhflat". The words may stand anywhere in the name.
RaceKind RaceKindNamed(RaceKind kind, std::string_view raceName) {
  if (kind != RaceKind::kHurdle) {
    return kind;
  }
  // Folded as Folded does, without making a string of it (a name is at
  // most kLongestName characters).
  std::array<char, kLongestName * 4> folded;
  std::size_t length = 0;
  for (const char c : raceName) {
    // Once the buffer is full the remaining bytes are passed over, so a longer name is searched
    // only in its first part and nothing is written past the end.
    if (c == ' ' || c == '_' || c == '\t' || length == folded.size()) {
      continue;
    }
    folded[length++] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const std::string_view name(folded.data(), length);
  for (const std::string_view words : {"nationalhuntflat", "nhflat", "bumper"}) {
    if (name.find(words) != std::string_view::npos) {
      return RaceKind::kBumper;
    }
  }
  return kind;
}

}  // namespace resultsfile
