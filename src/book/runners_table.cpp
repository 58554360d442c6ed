/*
 * Stores each runner of a kept race with the verdict on it, and lists runners by race or by horse.
 * A horse is known by the key that horse::HorseKey makes of its name, written beside the name on
 * insert, so a lookup needs a key made the same way. The forecast and going are stored as the
 * numbers in StoredVerdict, and ReadRunner turns them back into text. The queries by horse join
 * races for the date, as the columns written for a runner hold none.
 */
#include "book/runners_table.h"

#include "horse/horse_key.h"

namespace book {

namespace {

constexpr const char* kInsert =
    "INSERT INTO runners (race_id, card, name, age, weight, draw, price_numerator, "
    "price_denominator, rating, position, forecast_numerator, forecast_denominator, going_code, "
    "has_record, horse_key) "
    "VALUES (:race_id, :card, :name, :age, :weight, :draw, :price_numerator, :price_denominator,"
    " :rating, :position, :forecast_numerator, :forecast_denominator, :going_code, :has_record,"
    " :horse_key)";
constexpr const char* kOfRace = "SELECT * FROM runners WHERE race_id = ?1 ORDER BY card";
// One order serves OfHorse and PlacesOf, so their lists match entry by entry. The card comes last,
// for a race that has two runners under the same key.
#define TURFOMEX_BY_KEY_NEWEST_FIRST                 \
  " FROM runners u JOIN races r ON r.id = u.race_id" \
  " WHERE u.horse_key = ?1 ORDER BY r.year DESC, r.month DESC, r.day DESC, r.id DESC, u.card"
// u.* leaves out the columns of races, so the names that RunnerColumns looks up are those of
// runners alone.
constexpr const char* kOfHorse = "SELECT u.*" TURFOMEX_BY_KEY_NEWEST_FIRST;
constexpr const char* kPlacesOf =
    "SELECT r.id AS race_id, r.year AS year, r.month AS month, r.day AS day, u.card AS "
    "card" TURFOMEX_BY_KEY_NEWEST_FIRST;
// Sorting by key first brings a horse's places together, so a visitor can finish one horse when
// the key changes.
constexpr const char* kEveryPlace =
    "SELECT u.horse_key AS horse_key, r.id AS race_id, r.year AS year, r.month AS month,"
    " r.day AS day, u.card AS card FROM runners u JOIN races r ON r.id = u.race_id"
    " ORDER BY u.horse_key, r.year DESC, r.month DESC, r.day DESC, r.id DESC, u.card";
// Names that share a key form one group, shown under the smallest of them. Two runners of one key
// in the same race count as one race: runners in races 4, 4 and 9 give 2.
constexpr const char* kHorses =
    "SELECT min(name) AS name, count(DISTINCT race_id) AS races FROM runners"
    " GROUP BY horse_key ORDER BY 1";
constexpr const char* kNames =
    "SELECT horse_key, min(name) AS name, count(DISTINCT race_id) AS races FROM runners"
    " GROUP BY horse_key";

// The flag hasPastRace is kept in the column has_record, the name under which Insert writes it.
struct RunnerColumns {
  int race, card, name, age, weight, draw, priceNumerator, priceDenominator, rating, position,
      forecastNumerator, forecastDenominator, goingCode, hasPastRace;
  explicit RunnerColumns(const Statement& row)
      : race(row.Column("race_id")),
        card(row.Column("card")),
        name(row.Column("name")),
        age(row.Column("age")),
        weight(row.Column("weight")),
        draw(row.Column("draw")),
        priceNumerator(row.Column("price_numerator")),
        priceDenominator(row.Column("price_denominator")),
        rating(row.Column("rating")),
        position(row.Column("position")),
        forecastNumerator(row.Column("forecast_numerator")),
        forecastDenominator(row.Column("forecast_denominator")),
        goingCode(row.Column("going_code")),
        hasPastRace(row.Column("has_record")) {}
};

KeptRunner ReadRunner(const Statement& row, const RunnerColumns& at) {
  KeptRunner kept;
  kept.race = row.Int(at.race);
  kept.card = row.Int(at.card);
  racecard::TypedRunner& runner = kept.runner;
  runner.name = row.Text(at.name);
  runner.age = row.Int16(at.age);
  runner.weightPounds = row.Int16(at.weight);
  runner.draw = row.Int16(at.draw);
  // A price needs both halves: if either is NULL, the price is left unset.
  if (!row.IsNull(at.priceNumerator) && !row.IsNull(at.priceDenominator)) {
    runner.price = race::Price{row.Int16(at.priceNumerator), row.Int16(at.priceDenominator)};
  }
  RunnerVerdict& verdict = kept.verdict;
  verdict.rating = row.Int16(at.rating);
  verdict.position = row.Int16(at.position);
  std::optional<race::Price> forecast;
  if (!row.IsNull(at.forecastNumerator) && !row.IsNull(at.forecastDenominator)) {
    forecast = {row.Int16(at.forecastNumerator), row.Int16(at.forecastDenominator)};
  }
  // The texts are made anew from the stored numbers, so their wording follows ForecastText and
  // GoingText as they are now, not as they were when the race was kept. A missing forecast or
  // going is passed on as nullopt.
  verdict.forecast = ForecastText(forecast);
  verdict.going =
      GoingText(row.IsNull(at.goingCode) ? std::nullopt : std::optional(row.Int16(at.goingCode)));
  verdict.hasPastRace = row.Int(at.hasPastRace) != 0;
  return kept;
}

// The caller must bind the parameters first, since this steps the statement to its end. It takes a
// reference, so the caller's hold on the statement lasts through the read.
std::vector<KeptRunner> ReadRunners(InUse& select) {
  const auto& at = select->Named<RunnerColumns>();
  std::vector<KeptRunner> runners;
  while (select->Step()) {
    runners.push_back(ReadRunner(*select, at));
  }
  return runners;
}

struct PlaceColumns {
  int race, year, month, day, card;
  explicit PlaceColumns(const Statement& row)
      : race(row.Column("race_id")),
        year(row.Column("year")),
        month(row.Column("month")),
        day(row.Column("day")),
        card(row.Column("card")) {}
};

RunnerPlace ReadPlace(const Statement& row, const PlaceColumns& at) {
  return {row.Int(at.race),
          {row.Int16(at.year), row.Int16(at.month), row.Int16(at.day)},
          row.Int(at.card)};
}

}  // namespace

void RunnersTable::Insert(int64_t race, int64_t card, const racecard::TypedRunner& runner,
                          const RunnerVerdict& verdict, const StoredVerdict& stored) {
  InUse insert = sql_.Use(kInsert);
  insert->BindNamed(":race_id", race)
      .BindNamed(":card", card)
      .BindNamed(":name", std::string_view(runner.name))
      .BindNamed(":age", int64_t{runner.age})
      .BindNamed(":weight", int64_t{runner.weightPounds})
      .BindNamed(":draw", int64_t{runner.draw});
  // A parameter left unbound is NULL in SQLite, which ReadRunner reads as no price. This needs the
  // statement to start without the values bound for an earlier runner. The same goes for the
  // forecast and going below.
  if (runner.price) {
    insert->BindNamed(":price_numerator", int64_t{runner.price->numerator})
        .BindNamed(":price_denominator", int64_t{runner.price->denominator});
  }
  insert->BindNamed(":rating", int64_t{verdict.rating})
      .BindNamed(":position", int64_t{verdict.position});
  if (stored.forecast) {
    insert->BindNamed(":forecast_numerator", int64_t{stored.forecast->numerator})
        .BindNamed(":forecast_denominator", int64_t{stored.forecast->denominator});
  }
  if (stored.goingCode) {
    insert->BindNamed(":going_code", int64_t{*stored.goingCode});
  }
  insert->BindNamed(":has_record", int64_t{verdict.hasPastRace ? 1 : 0})
      .BindNamed(":horse_key", std::string_view(horse::HorseKey(runner.name)));
  insert->Run();
}

std::vector<KeptRunner> RunnersTable::OfRace(int64_t race) {
  InUse select = sql_.Use(kOfRace);
  select->Bind(1, race);
  return ReadRunners(select);
}

std::vector<KeptRunner> RunnersTable::OfHorse(const std::string& key) {
  InUse select = sql_.Use(kOfHorse);
  select->Bind(1, key);
  return ReadRunners(select);
}

std::vector<RunnerPlace> RunnersTable::PlacesOf(const std::string& key) {
  InUse select = sql_.Use(kPlacesOf);
  const auto& at = select->Named<PlaceColumns>();
  select->Bind(1, key);
  std::vector<RunnerPlace> places;
  while (select->Step()) {
    places.push_back(ReadPlace(*select, at));
  }
  return places;
}

void RunnersTable::ForEachPlace(
    const std::function<void(std::string_view key, const RunnerPlace&)>& visit) {
  // A statement of its own, read to the end: no cached statement is held.
  Statement select = sql_.db.Prepare(kEveryPlace);
  const PlaceColumns at(select);
  const int key = select.Column("horse_key");
  while (select.Step()) {
    // The key is a view of the current row's text, so a visitor that keeps it beyond the call must
    // copy it.
    visit(select.TextView(key), ReadPlace(select, at));
  }
}

std::vector<HorseSummary> RunnersTable::Horses() {
  InUse select = sql_.Use(kHorses);
  const int name = select->Column("name");
  const int races = select->Column("races");
  std::vector<HorseSummary> horses;
  while (select->Step()) {
    horses.push_back({select->Text(name), select->Int(races)});
  }
  return horses;
}

std::vector<KeptName> RunnersTable::Names() {
  InUse select = sql_.Use(kNames);
  const int key = select->Column("horse_key");
  const int name = select->Column("name");
  const int races = select->Column("races");
  std::vector<KeptName> names;
  while (select->Step()) {
    names.push_back({select->Text(key), select->Text(name), select->Int(races)});
  }
  return names;
}

}  // namespace book
