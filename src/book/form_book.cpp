// FormBook's kept races: each race analysed with its runners, their verdicts
// and their typed form, and the result recorded later; read back whole, as
// summaries and as a horse's runs.
#include "book/form_book.h"

#include <utility>

#include "book/book_date.h"
#include "book/book_file.h"
#include "book/races_table.h"
#include "book/results_table.h"
#include "book/runners_table.h"
#include "book/stored_verdict.h"
#include "book/transaction.h"
#include "book/typed_races_table.h"
#include "form/past_race.h"
#include "horse/horse_key.h"
#include "racecard/runner_table.h"

namespace book {

namespace {

// Held as std::size_t so that they compare with vector sizes without mixing signed and unsigned.
constexpr auto kMostRunners = static_cast<std::size_t>(racecard::kMaxRunners);
constexpr auto kMostPastRaces = static_cast<std::size_t>(form::kMostPastRaces);

// The message joins file, action and reason, as in "<path>: cannot keep the race: a race has at
// most 14 runners". Being noreturn, it lets the callers' code after a check rely on that check
// having passed.
[[noreturn]] void Refuse(const std::string& path, std::string_view doing, const std::string& why) {
  throw BookError(kDataError, path + ": " + std::string(doing) + ": " + why);
}

}  // namespace

FormBook FormBook::Open(const std::string& path, OpenMode mode) {
  OpenedBook opened = OpenBookFile(path, mode);
  return FormBook(std::move(opened.db), opened.writer);
}

// The source's writer number becomes 0, the number of a book opened for reading, so that its
// destructor does not take away the row this book now answers for.
FormBook::FormBook(FormBook&& other) noexcept
    : db_(std::move(other.db_)),
      writer_(std::exchange(other.writer_, 0)),
      statements_(std::move(other.statements_)) {}

FormBook::~FormBook() {
  // The members are destroyed after this body, so the statements are cleared by hand to be gone
  // before CloseWriter changes the book.
  statements_.Clear();
  CloseWriter(db_, writer_);
}

std::string FormBook::CheckWhole() {
  return CheckWholeBook(db_, true);
}

// Starts no transaction of its own: the caller must hold one, because a race is spread over three
// tables and a refusal can come after some rows are in.
int64_t FormBook::InsertRace(const racecard::TypedRace& race, const KeptVerdicts& analysis,
                             std::string_view analysedOn) {
  constexpr std::string_view kDoing = "cannot keep the race";
  BookDate analysed;
  if (!ParseDate(analysedOn, analysed)) {
    Refuse(path(), kDoing,
           "the day of analysis is not YYYY-MM-DD: \"" + std::string(analysedOn) + "\"");
  }
  if (race.runners.size() > kMostRunners) {
    Refuse(path(), kDoing, "a race has at most 14 runners");
  }
  // The loops below use one index for a runner and its verdict, so the two lists must be equally
  // long.
  if (analysis.runners.size() != race.runners.size()) {
    Refuse(path(), kDoing, "the analysis does not have one verdict for each runner");
  }
  // Every verdict is converted before the first insert, so an unreadable forecast or going is
  // refused with nothing written.
  std::vector<StoredVerdict> stored(analysis.runners.size());
  for (std::size_t i = 0; i < analysis.runners.size(); ++i) {
    const RunnerVerdict& verdict = analysis.runners[i];
    if (!StoreVerdict(verdict.forecast, verdict.going, stored[i])) {
      Refuse(path(), kDoing,
             "a verdict's forecast is a price such as 5/2 and its going one of the six, or "
             "none: \"" +
                 verdict.forecast + "\", \"" + verdict.going + "\"");
    }
  }
  // A year typed with the race is taken as it is; with 0 or less, the year is worked out from the
  // day, the month and the day of analysis.
  const int64_t id = RacesTable(Sql()).Insert(
      race, race.year > 0 ? race.year : RaceYear(race.day, race.month, analysed), analysedOn);
  RunnersTable runners(Sql());
  TypedRacesTable typed(Sql());
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    const racecard::TypedRunner& runner = race.runners[i];
    // Cards count from 1: runners[0] is card 1. Race turns the card back into an index the same
    // way.
    const auto card = static_cast<int64_t>(i + 1);
    // This check comes after the race's row is in: a second runner with 4 past races throws when
    // the first is already inserted, and the caller's Commit is then not reached.
    if (runner.form.size() > kMostPastRaces) {
      Refuse(path(), kDoing, "a runner has at most 3 past races");
    }
    runners.Insert(id, card, runner, analysis.runners[i], stored[i]);
    for (std::size_t j = 0; j < runner.form.size(); ++j) {
      typed.Insert(id, card, static_cast<int64_t>(j + 1), runner.form[j]);
    }
  }
  return id;
}

int64_t FormBook::KeepRace(const racecard::TypedRace& race, const KeptVerdicts& analysis,
                           std::string_view analysedOn) {
  WriteTransaction transaction(db_);
  const int64_t id = InsertRace(race, analysis, analysedOn);
  transaction.Commit();
  return id;
}

// The pointers in each entry must not be null and must stay valid during the call. A refused race
// throws before Commit, so the races inserted ahead of it are not kept either.
void FormBook::KeepRaces(const std::vector<RaceToKeep>& races) {
  WriteTransaction transaction(db_);
  for (const RaceToKeep& race : races) {
    InsertRace(*race.race, *race.analysis, race.analysedOn);
  }
  transaction.Commit();
}

std::vector<RaceSummary> FormBook::RacesWithoutResult() {
  return RacesTable(Sql()).Summaries(true);
}

void FormBook::KeepResult(int64_t raceId, const RaceResult& result) {
  constexpr std::string_view kDoing = "cannot record the result";
  const std::string race = "race " + std::to_string(raceId);
  if (result.going < 1 || result.going > 6) {
    Refuse(path(), kDoing, "the going is a number 1 to 6");
  }
  for (const Finish& finish : result.finishes) {
    // Only a horse that ran has its placing and price checked. A placing of 0 is accepted; a price
    // of 5/2 passes and 0/0 is refused.
    if (finish.ran &&
        (finish.placing < 0 ||
         !form::AreUsableOdds(finish.startingPrice.numerator, finish.startingPrice.denominator))) {
      Refuse(path(), kDoing,
             "a placing is 0 or more and a starting price two numbers, neither negative, not "
             "both 0");
    }
  }
  // The race is looked up inside the transaction that writes the result, so that the checks and
  // the insert see the same state of the book.
  WriteTransaction transaction(db_);
  const std::optional<RaceSummary> kept = RacesTable(Sql()).Summary(raceId);
  if (!kept) {
    Refuse(path(), kDoing, "there is no " + race + " in the book");
  }
  if (kept->hasResult) {
    Refuse(path(), kDoing, race + " already has a result");
  }
  // Horses that did not run still count: a kept race of 8 runners with one withdrawn needs 8
  // finishes, one of them with ran false.
  if (kept->runnerCount != static_cast<int64_t>(result.finishes.size())) {
    Refuse(path(), kDoing,
           race + " has " + std::to_string(kept->runnerCount) + " runners, not " +
               std::to_string(result.finishes.size()));
  }
  ResultsTable(Sql()).Insert(raceId, result);
  transaction.Commit();
}

std::vector<HorseSummary> FormBook::Horses() {
  return RunnersTable(Sql()).Horses();
}

std::vector<RaceSummary> FormBook::Races() {
  return RacesTable(Sql()).Summaries(false);
}

int64_t FormBook::RaceCount() {
  return RacesTable(Sql()).Count();
}

std::vector<HorseRun> FormBook::HorseRuns(std::string_view name) {
  std::vector<HorseRun> runs;
  RacesTable races(Sql());
  ResultsTable results(Sql());
  TypedRacesTable typed(Sql());
  for (KeptRunner& kept : RunnersTable(Sql()).OfHorse(horse::HorseKey(name))) {
    HorseRun run;
    // A run whose race has no summary is still listed, with a default one.
    run.race = races.Summary(kept.race).value_or(RaceSummary{});
    run.runner = std::move(kept.runner);
    // Set after the runner is moved in, since that move would overwrite the form.
    run.runner.form = typed.OfRunner(kept.race, kept.card);
    run.verdict = std::move(kept.verdict);
    run.finish = results.FinishOf(kept.race, kept.card);
    runs.push_back(std::move(run));
  }
  return runs;
}

std::optional<KeptRace> FormBook::Race(int64_t id) {
  std::optional<RaceSummary> summary = RacesTable(Sql()).Summary(id);
  if (!summary) {
    return std::nullopt;
  }
  KeptRace kept;
  kept.summary = std::move(*summary);
  // Refers to the summary in its new place, the optional's own having been moved from.
  const RaceSummary& race = kept.summary;
  kept.race = {race.type, race.course, race.day, race.month, race.time, race.furlongs, {}};
  // Runner and verdict are added together, so the same index finds both. The runners must come in
  // card order, because the past races below are placed by card number.
  for (KeptRunner& runner : RunnersTable(Sql()).OfRace(id)) {
    kept.race.runners.push_back(std::move(runner.runner));
    kept.analysis.runners.push_back(std::move(runner.verdict));
  }
  TypedRacesTable(Sql()).ForEachOfRace(id, [&](int64_t card, racecard::TypedPastRace past) {
    // A past race of card 3 goes to runners[2]. A card outside 1 to the number of runners is
    // passed over, which keeps the index in range.
    if (card >= 1 && card <= static_cast<int64_t>(kept.race.runners.size())) {
      kept.race.runners[static_cast<std::size_t>(card - 1)].form.push_back(std::move(past));
    }
  });
  if (race.hasResult) {
    kept.result = ResultsTable(Sql()).Of(id);
  }
  return kept;
}

void FormBook::ForEachRace(const std::function<bool(const KeptRace&)>& visit) {
  // The ids are listed first and each race is then loaded by Race, so the runners and form of one
  // race at a time are in memory. An id that no longer finds a race is visited as an empty
  // KeptRace.
  for (int64_t id : RacesTable(Sql()).Ids()) {
    const std::optional<KeptRace> kept = Race(id);
    if (!visit(kept.value_or(KeptRace{}))) {
      return;
    }
  }
}

}  // namespace book
