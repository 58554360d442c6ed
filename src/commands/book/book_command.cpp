/*
 * Carries out one command on a form book opened for reading: lists it, shows a horse, checks it or
 * exports its races as race files. RunBookCommand opens the book, hands it to the action's
 * function and turns a BookError into a message on err and an exit status. Below that, functions
 * named for Json build or write objects and those named for Text do the same for plain lines, so a
 * field changed in one form usually has a counterpart in the other. ShowHorse gathers a whole
 * HorseView before either writer runs.
 */
#include "commands/book/book_command.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <system_error>

#include "book/book_date.h"
#include "book/book_error.h"
#include "book/form_book.h"
#include "book/horse_listing.h"
#include "form/going.h"
#include "race/price.h"
#include "race/race_kind.h"
#include "racefile/race_file_name.h"
#include "racefile/race_file_save.h"
#include "racefile/race_file_values.h"
#include "racefile/race_file_writer.h"
#include "status/exit_status.h"
#include "text/ordinal.h"
#include "text/trimmed.h"

namespace bookcli {

namespace {

using nlohmann::json;

// A day after any race the book can hold: what it offers "next time".
constexpr book::BookDate kAfterEveryRace{9999, 12, 31};

// The going by the review screen's name, as a race file writes it.
std::string_view GoingName(int16_t going) {
  // A code without a named going becomes "?" instead of a null dereference, so a listing goes on
  // past it.
  const form::Going* named = form::GoingOfCode(going);
  return named != nullptr ? named->menuName : "?";
}

using race::PriceText;
using race::RaceKindName;
using racefile::FormatWeight;
using text::Ordinal;
using text::Trimmed;

// Day first, with the year left off when it is 0: 7, 6, 0 gives "7/6" and a year of 1998 gives
// "7/6/1998". It stands beside book::DateText, which writes the full dates of the JSON.
std::string DateText(int16_t day, int16_t month, int16_t year = 0) {
  std::string text = std::to_string(day) + "/" + std::to_string(month);
  return year > 0 ? text + "/" + std::to_string(year) : text;
}

// A line of JSON; text that is not UTF-8 (a book written by hand) is shown
// with replacement characters rather than refused.
void WriteJson(std::ostream& out, const json& object) {
  // Indent -1 puts the object on one line. This json type sorts its keys by name, so the order of
  // assignment elsewhere doesn't show in the output.
  out << object.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

// A race's result, the same object in every listing: null without one; the
// going and prize, and in a horse's listing its finish besides.
json ResultJson(const book::RaceSummary& race) {
  if (!race.hasResult) {
    return nullptr;
  }
  return {{"going", GoingName(race.resultGoing)}, {"prize", race.resultPrize}};
}

// KeptRunJson starts from this object and drops what doesn't fit a single horse, so a key added
// here turns up in `book horse` too.
json RaceJson(const book::RaceSummary& race) {
  return {{"race", race.id},
          {"type", RaceKindName(race.type)},
          {"course", race.course},
          {"day", race.day},
          {"month", race.month},
          {"year", race.year},
          {"time", race.time},
          {"furlongs", race.furlongs},
          {"runners", race.runnerCount},
          {"analysed", race.analysedOn},
          {"result", ResultJson(race)}};
}

std::string RaceText(const book::RaceSummary& race) {
  return "race " + std::to_string(race.id) + ": " + race.course + " " + race.time + " on " +
         DateText(race.day, race.month, race.year) + ", " + std::string(RaceKindName(race.type)) +
         ", " + std::to_string(race.furlongs) + " furlongs";
}

json PastRaceJson(const racecard::TypedPastRace& past) {
  json object = {{"course", past.course},   {"furlongs", past.furlongs},
                 {"prize", past.prize},     {"going", GoingName(past.going)},
                 {"placing", past.placing}, {"sp", PriceText(past.startingPrice)}};
  // Day 0 marks a past race without a known day; the two keys are then left out rather than
  // written as 0.
  if (past.day != 0) {
    object["day"] = past.day;
    object["month"] = past.month;
  }
  return object;
}

std::string PastRaceText(const racecard::TypedPastRace& past) {
  std::string text;
  if (past.day != 0) {
    text = DateText(past.day, past.month) + " ";
  }
  return text + past.course + ", " + std::to_string(past.furlongs) + " furlongs, prize " +
         std::to_string(past.prize) + ", " + std::string(GoingName(past.going)) + ", placed " +
         std::to_string(past.placing) + ", SP " + PriceText(past.startingPrice);
}

std::string Plural(int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A horse of the listing: the file's id where another horse shares the name.
std::string ListedName(const book::FormBook::ListedHorse& horse) {
  return horse.shared && !horse.horseId.empty() ? horse.name + ", id " + horse.horseId : horse.name;
}

std::string ListedCounts(const book::FormBook::ListedHorse& horse) {
  // A zero count is left out where the other is not: 3 and 0 give "3 races", 0 and 2 "2 imported
  // runs", 3 and 1 "3 races, 1 imported run".
  if (horse.imported == 0) {
    return Plural(horse.races, "race", "races");
  }
  const std::string imported = Plural(horse.imported, "imported run", "imported runs");
  return horse.races == 0 ? imported : Plural(horse.races, "race", "races") + ", " + imported;
}

json ListedJson(const book::FormBook::ListedHorse& horse) {
  json object = {{"horse", horse.name}, {"races", horse.races}};
  // Keys that would say nothing are left out: a reader takes a missing "shared" as not shared and
  // a missing "imported" as none.
  if (horse.imported > 0) {
    object["imported"] = horse.imported;
    object["lastRun"] = book::DateText(horse.lastImported);
  }
  if (!horse.horseId.empty()) {
    object["id"] = horse.horseId;
  }
  if (horse.shared) {
    object["shared"] = true;
  }
  return object;
}

void ListBook(book::FormBook& formBook, bool asJson, std::ostream& out) {
  // Both lists are read before the first line is written, so an error in reading them leaves no
  // partial listing.
  const std::vector<book::FormBook::ListedHorse> horses = formBook.ListHorses();
  const std::vector<book::RaceSummary> races = formBook.Races();
  if (asJson) {
    // Horses first, then races; a script tells the lines apart by their "horse" or "race" key, as
    // no kind is written.
    for (const book::FormBook::ListedHorse& horse : horses) {
      WriteJson(out, ListedJson(horse));
    }
    for (const book::RaceSummary& race : races) {
      WriteJson(out, RaceJson(race));
    }
    return;
  }
  out << formBook.path() << ": " << horses.size() << (horses.size() == 1 ? " horse, " : " horses, ")
      << races.size() << (races.size() == 1 ? " race" : " races");
  if (const int64_t imported = formBook.ImportedRunCount(); imported > 0) {
    out << ", " << imported << (imported == 1 ? " imported run" : " imported runs");
  }
  out << "\n";
  if (!horses.empty()) {
    out << "\nHorses:\n";
    for (const book::FormBook::ListedHorse& horse : horses) {
      out << "  " << ListedName(horse) << " (" << ListedCounts(horse) << ")\n";
    }
  }
  if (!races.empty()) {
    out << "\nRaces, newest first:\n";
    for (const book::RaceSummary& race : races) {
      out << "  " << RaceText(race) << ", " << race.runnerCount
          << (race.runnerCount == 1 ? " runner" : " runners") << "; kept " << race.analysedOn
          << "; " << (race.hasResult ? "result recorded" : "no result yet") << "\n";
    }
  }
}

json FinishJson(const book::RaceSummary& race, const std::optional<book::Finish>& finish) {
  json result = ResultJson(race);
  // Null without a result. With a result but no finish for this horse, the going and prize stand
  // alone; a non-runner adds "ran": false and neither placing nor price.
  if (result.is_null() || !finish) {
    return result;
  }
  result["ran"] = finish->ran;
  if (finish->ran) {
    result["placing"] = finish->placing;
    result["sp"] = PriceText(finish->startingPrice);
  }
  return result;
}

json OfferedJson(const book::RecalledRun& run) {
  json object = PastRaceJson(run.race);
  if (run.date.year != 0) {
    object["date"] = book::DateText(run.date);
  }
  // Whatever is neither typed nor from a result counts as imported, so a new RunSource would need
  // its own case here.
  object["source"] = run.source == book::RunSource::kTyped    ? "typed"
                     : run.source == book::RunSource::kResult ? "result"
                                                              : "imported";
  return object;
}

std::string FinishText(const std::optional<book::Finish>& finish) {
  // Three cases are settled before a placing is written as an ordinal: no finish, a non-runner,
  // and a placing of 0, which stands for a horse that ran without completing.
  if (!finish) {
    return "no result yet";
  }
  if (!finish->ran) {
    return "result: did not run";
  }
  const std::string placed =
      finish->placing == 0 ? std::string("fell, unseated or pulled up") : Ordinal(finish->placing);
  return "result: " + placed + ", SP " + PriceText(finish->startingPrice);
}

// A horse that answers to a shared name, as the dialogue's choice names it,
// with the file's id when it has one.
std::string CandidateName(const book::HorseCandidate& horse, const std::string& typed) {
  // An empty key stands for the runs kept in the book's own races, which have no file id, so the
  // name as typed is used.
  if (horse.horse.empty()) {
    return typed + " as kept in the book's races";
  }
  const std::string id = book::FileIdOf(horse.horse);
  return id.empty() ? horse.name : horse.name + ", id " + id;
}

// A past race the book offers, with the day it was run when the book knows
// it (not the day the method is shown: see FormBook::RecallForm).
std::string OfferedText(const book::RecalledRun& run) {
  // Worked on a copy: the day and month are cleared so that PastRaceText adds no date of its own,
  // and the run's date is put in front when its year is known.
  racecard::TypedPastRace race = run.race;
  race.day = 0;
  race.month = 0;
  const std::string text = PastRaceText(race);
  return run.date.year != 0 ? DateText(run.date.day, run.date.month, run.date.year) + " " + text
                            : text;
}

std::string ImportedText(const book::ImportedAppearance& run) {
  // Copied so that the course can be marked without touching the caller's run. The JSON form has a
  // "british" key for this instead.
  racecard::TypedPastRace race = run.race;
  if (!run.british) {
    race.course += " (abroad)";
  }
  return DateText(run.date.day, run.date.month, run.date.year) + " " + PastRaceText(race);
}

json ImportedJson(const book::ImportedAppearance& run) {
  json object = PastRaceJson(run.race);
  object["source"] = "imported";
  object["horse"] = run.horseName;
  const std::string id = book::FileIdOf(run.horse);
  if (!id.empty()) {
    object["id"] = id;
  }
  object["date"] = book::DateText(run.date);
  object["british"] = run.british;
  return object;
}

json OfferedList(const book::RecalledForm& offered) {
  json next = json::array();
  for (const book::RecalledRun& run : offered.runs) {
    next.push_back(OfferedJson(run));
  }
  return next;
}

void WriteOffered(const book::RecalledForm& offered, const std::string& of, std::ostream& out) {
  out << "\nNext time the book offers " << offered.runs.size()
      << (offered.runs.size() == 1 ? " past race" : " past races") << of << ":\n";
  for (std::size_t i = 0; i < offered.runs.size(); ++i) {
    out << "  " << (i + 1) << ". " << OfferedText(offered.runs[i]) << "\n";
  }
}

// What `book horse NAME` shows: the kept races, the imported runs, what the
// book offers next and, for a shared name, what it offers each horse.
struct HorseView {
  std::vector<book::HorseRun> runs;
  std::vector<book::ImportedAppearance> imported;
  book::RecalledForm offered;
  std::vector<book::RecalledForm> offeredEach;  // in the order of offered.candidates
};

json KeptRunJson(const book::HorseRun& run) {
  json object = RaceJson(run.race);
  // The field size is dropped, and the race's result gives way to FinishJson's below, which adds
  // this horse's own finish.
  object.erase("runners");
  object.erase("result");
  object["horse"] = run.runner.name;
  object["age"] = run.runner.age;
  object["weight"] = FormatWeight(run.runner.weightPounds);
  object["draw"] = run.runner.draw;
  if (run.runner.price) {
    object["price"] = PriceText(*run.runner.price);
  }
  object["rating"] = run.verdict.rating;
  object["position"] = run.verdict.position;
  object["record"] = run.verdict.hasPastRace;
  // The verdict's texts are trimmed before use; a going that is blank after that becomes null, as
  // does the forecast of a horse without a past race.
  object["forecast"] =
      run.verdict.hasPastRace ? json(Trimmed(run.verdict.forecast)) : json(nullptr);
  const std::string going = Trimmed(run.verdict.going);
  object["going"] = going.empty() ? json(nullptr) : json(going);
  object["result"] = FinishJson(run.race, run.finish);
  json form = json::array();
  for (const racecard::TypedPastRace& past : run.runner.form) {
    form.push_back(PastRaceJson(past));
  }
  object["form"] = std::move(form);
  return object;
}

void WriteHorseJson(const HorseView& view, const std::string& name, std::ostream& out) {
  for (const book::HorseRun& run : view.runs) {
    WriteJson(out, KeptRunJson(run));
  }
  for (const book::ImportedAppearance& run : view.imported) {
    WriteJson(out, ImportedJson(run));
  }
  // The last line: what the book will offer next, and for a shared name
  // each of its horses with what it would be offered.
  const book::RecalledForm& offered = view.offered;
  json last = {{"horse", name}, {"offered", OfferedList(offered)}};
  if (offered.sharedName()) {
    json horses = json::array();
    for (std::size_t i = 0; i < offered.candidates.size(); ++i) {
      const book::HorseCandidate& horse = offered.candidates[i];
      // A null key tells a script that this candidate is the book's own races under the typed
      // name.
      json object = {{"horse", horse.horse.empty() ? json(nullptr) : json(horse.horse)},
                     {"name", horse.horse.empty() ? name : horse.name}};
      const std::string id = book::FileIdOf(horse.horse);
      if (!id.empty()) {
        object["id"] = id;
      }
      object["lastRun"] =
          horse.lastRun.year != 0 ? json(book::DateText(horse.lastRun)) : json(nullptr);
      // The same index serves both lists: offeredEach holds one entry for each candidate, in the
      // same order, as ShowHorse filled it.
      object["offered"] = OfferedList(view.offeredEach[i]);
      horses.push_back(std::move(object));
    }
    last["sharedName"] = true;
    last["horses"] = std::move(horses);
  }
  WriteJson(out, last);
}

void WriteKeptRunText(const book::HorseRun& run, std::ostream& out) {
  out << "\n" << RaceText(run.race) << "\n";
  out << "  age " << run.runner.age << ", weight " << FormatWeight(run.runner.weightPounds);
  // A draw of 0 counts as none and is left unsaid here, while the JSON writes the 0.
  if (run.runner.draw != 0) {
    out << ", draw " << run.runner.draw;
  }
  if (run.runner.price) {
    out << ", price " << PriceText(*run.runner.price);
  }
  out << "\n  rated " << run.verdict.rating << ", " << Ordinal(run.verdict.position) << " of "
      << run.race.runnerCount << " in the analysis";
  if (run.verdict.hasPastRace) {
    out << ", forecast " << Trimmed(run.verdict.forecast);
    if (!Trimmed(run.verdict.going).empty()) {
      out << ", going " << Trimmed(run.verdict.going);
    }
  } else {
    out << ", no past race";
  }
  out << "\n  " << FinishText(run.finish) << "\n";
  for (const racecard::TypedPastRace& past : run.runner.form) {
    out << "  form: " << PastRaceText(past) << "\n";
  }
}

// The imported runs a horse at a time, the horses of a shared name in the
// order the book names them.
void WriteImportedText(const HorseView& view, std::ostream& out) {
  // The order of the groups is settled first: the candidates as the book names them, then owners
  // found just among the imported runs, in order of first appearance. The search below keeps a
  // horse with several runs from being listed twice.
  std::vector<std::string> owners;
  for (const book::HorseCandidate& horse : view.offered.candidates) {
    owners.push_back(horse.horse);
  }
  for (const book::ImportedAppearance& run : view.imported) {
    if (std::find(owners.begin(), owners.end(), run.horse) == owners.end()) {
      owners.push_back(run.horse);
    }
  }
  for (const std::string& owner : owners) {
    // The first match is the newest run as long as the list comes newest first, which the heading
    // promises; its spelling of the name heads the group.
    const auto latest =
        std::find_if(view.imported.begin(), view.imported.end(),
                     [&](const book::ImportedAppearance& run) { return run.horse == owner; });
    // A candidate can have no imported run, and reading a name through the end iterator would be
    // undefined.
    if (latest == view.imported.end()) {
      continue;
    }
    const std::string id = book::FileIdOf(owner);
    out << "\nImported runs of " << latest->horseName
        << (view.offered.sharedName() && !id.empty() ? ", id " + id : "") << ", newest first:\n";
    for (const book::ImportedAppearance& run : view.imported) {
      if (run.horse == owner) {
        out << "  " << ImportedText(run) << "\n";
      }
    }
  }
}

void WriteHorseText(const HorseView& view, const std::string& name, std::ostream& out) {
  const auto kept = static_cast<int64_t>(view.runs.size());
  const auto imported = static_cast<int64_t>(view.imported.size());
  out << name << ": ";
  if (imported == 0) {
    out << Plural(kept, "race", "races");
  } else if (kept == 0) {
    out << Plural(imported, "imported run", "imported runs");
  } else {
    out << Plural(kept, "race", "races") << " kept and "
        << Plural(imported, "imported run", "imported runs");
  }
  out << " in the form book, newest first\n";
  const book::RecalledForm& offered = view.offered;
  if (offered.sharedName()) {
    out << "\nThe name is shared by " << offered.candidates.size()
        << " horses, the last to run first:\n";
    for (std::size_t i = 0; i < offered.candidates.size(); ++i) {
      const book::HorseCandidate& horse = offered.candidates[i];
      out << "  " << (i + 1) << ". " << CandidateName(horse, name);
      if (horse.lastRun.year != 0) {
        out << ", last ran "
            << DateText(horse.lastRun.day, horse.lastRun.month, horse.lastRun.year);
      }
      out << "\n";
    }
  }
  for (const book::HorseRun& run : view.runs) {
    WriteKeptRunText(run, out);
  }
  WriteImportedText(view, out);
  // A name with a single horse gets one offer. A shared name gets one for each horse, since the
  // combined recall follows just one of them.
  if (!offered.sharedName()) {
    WriteOffered(offered, "", out);
    return;
  }
  for (std::size_t i = 0; i < offered.candidates.size(); ++i) {
    WriteOffered(view.offeredEach[i], " of " + CandidateName(offered.candidates[i], name), out);
  }
}

int ShowHorse(book::FormBook& formBook, const std::string& name, bool asJson, std::ostream& out,
              std::ostream& err) {
  HorseView view;
  view.runs = formBook.HorseRuns(name);
  view.imported = formBook.RunsOf(name).imported;
  view.offered = formBook.RecallForm(name, kAfterEveryRace);
  // The name is unknown when all three are empty. The message goes to err and nothing to out, in
  // JSON mode too.
  if (view.runs.empty() && view.imported.empty() && view.offered.runs.empty()) {
    err << formBook.path() << ": no horse named \"" << name << "\"\n";
    return kNoSuchHorse;
  }
  // A name shared: what each of its horses would be offered.
  for (const book::HorseCandidate& horse : view.offered.candidates) {
    // The horse's key picks one of the sharers; the false before it leaves runs abroad out. One
    // entry is added per candidate, in the order the writers index by.
    view.offeredEach.push_back(formBook.RecallForm(name, kAfterEveryRace, false, horse.horse));
  }
  if (asJson) {
    WriteHorseJson(view, name, out);
  } else {
    WriteHorseText(view, name, out);
  }
  return 0;
}

int CheckBook(book::FormBook& formBook, bool asJson, std::ostream& out, std::ostream& err) {
  // An empty text means no fault was found. A damaged book is reported on err with no JSON object,
  // so a script has to look at the exit status.
  const std::string fault = formBook.CheckWhole();
  if (!fault.empty()) {
    err << formBook.path() << ": is a damaged form book (" << fault << ")\n";
    return book::kDataError;
  }
  const int64_t races = formBook.RaceCount();
  const int64_t imported = formBook.ImportedRunCount();
  if (asJson) {
    WriteJson(
        out,
        {{"book", formBook.path()}, {"sound", true}, {"races", races}, {"imported", imported}});
  } else {
    out << formBook.path() << ": the form book is sound (" << races
        << (races == 1 ? " race, " : " races, ") << imported
        << (imported == 1 ? " imported run)\n" : " imported runs)\n");
  }
  return 0;
}

// Writes the race as a new file at path, never replacing one, with the race
// files' own atomic saving: the file whole or not at all.
WrittenFile WriteNewRaceFile(const racecard::TypedRace& race,
                             const std::optional<race::RaceResult>& result,
                             const std::string& path) {
  const std::filesystem::path file(path);
  // A bare name has no parent path, so "race.toml" is saved in "." and "out/race.toml" in "out".
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  const racefile::SaveResult saved =
      racefile::SaveRaceFileAs(race, result, folder, file.filename().string());
  // The taken flag travels apart from the error, as ExportBook answers it with another name and
  // doesn't look at that attempt's error.
  return WrittenFile{saved.path, saved.error, saved.taken};
}

// The kept race as a race file holds it: with the year it was run in (its
// result, when recorded, is written beside it).
racecard::TypedRace ExportedRace(const book::KeptRace& kept) {
  racecard::TypedRace race = kept.race;
  // The year comes from the book's summary of the race and has to be set before RaceFileName is
  // called, as the name includes it.
  race.year = kept.summary.year;
  return race;
}

int ExportBook(book::FormBook& formBook, const std::string& dir, bool asJson,
               const RaceFileWriter& writeRaceFile, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // A folder that exists already is no error, so an export can be repeated into it.
  std::filesystem::create_directories(dir, error);
  if (error) {
    err << dir << ": cannot make the folder: " << error.message() << "\n";
    return status::kIoError;
  }
  const std::filesystem::path folder(dir);
  int64_t written = 0;
  std::string failure;
  // A failure leaves the callback with false and its text in failure, which is read after the
  // walk; files and lines written before it stay.
  formBook.ForEachRace([&](const book::KeptRace& kept) {
    // The race files' own name, with the year; a name taken (the same race
    // kept twice, or an export before) is made unique by the race's number
    // in the book: one more try, never a walk.
    const racecard::TypedRace race = ExportedRace(kept);
    const std::string name = racefile::RaceFileName(race);
    WrittenFile file = writeRaceFile(race, kept.result, (folder / name).string());
    if (file.taken) {
      // Takes the ending off by length, which needs a name ending in ".toml": for race 12,
      // "a.toml" becomes "a-race-12.toml".
      const std::string stem = name.substr(0, name.size() - std::string_view(".toml").size());
      file = writeRaceFile(
          race, kept.result,
          (folder / (stem + "-race-" + std::to_string(kept.summary.id) + ".toml")).string());
    }
    if (!file.error.empty()) {
      failure = file.error;
      return false;
    }
    ++written;
    if (asJson) {
      WriteJson(out, {{"race", kept.summary.id}, {"file", file.path}});
    } else {
      out << "race " << kept.summary.id << ": " << file.path << "\n";
    }
    return true;
  });
  if (!failure.empty()) {
    err << failure << "\n";
    return status::kIoError;
  }
  if (!asJson) {
    out << written << (written == 1 ? " race" : " races") << " written into " << dir << "\n";
  }
  return 0;
}

}  // namespace

int RunBookCommand(const BookCommand& command, std::ostream& out, std::ostream& err,
                   const RaceFileWriter& writeRaceFile) {
  try {
    // Opened for reading, as no action changes the book. A BookError met later, inside an action,
    // arrives at the same catch.
    book::FormBook formBook = book::FormBook::Open(command.bookPath, book::OpenMode::kRead);
    switch (command.action) {
      case BookAction::kList:
        ListBook(formBook, command.json, out);
        break;
      case BookAction::kHorse:
        // A status other than 0 means the message is already on err, so it is returned at once.
        if (const int status = ShowHorse(formBook, command.horseName, command.json, out, err);
            status != 0) {
          return status;
        }
        break;
      case BookAction::kCheck:
        if (const int status = CheckBook(formBook, command.json, out, err); status != 0) {
          return status;
        }
        break;
      case BookAction::kExport:
        // An empty writer falls back to WriteNewRaceFile; a caller can pass its own to take over
        // the saving.
        return ExportBook(formBook, command.exportDir, command.json,
                          writeRaceFile ? writeRaceFile : WriteNewRaceFile, out, err);
    }
  } catch (const book::BookError& error) {
    err << error.what() << "\n";
    return error.status();
  }
  // Buffered output can fail as late as the flush, so the stream is tested after it; otherwise a
  // full disk or closed pipe could end with status 0.
  out.flush();
  if (!out) {
    err << "turfomex: cannot write the form book's listing to the standard output\n";
    return status::kIoError;
  }
  return 0;
}

std::string ChooseBookPath(const std::string& option, const char* environment) {
  // The option wins over the environment. A null environment becomes an empty string, as building
  // a string from a null pointer is undefined, so an empty result means neither names a book.
  if (!option.empty()) {
    return option;
  }
  return environment != nullptr ? std::string(environment) : std::string();
}

}  // namespace bookcli
