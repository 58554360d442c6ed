/*
 * Reports on a form book and exports its races. RunBookCommand opens the book for reading, hands
 * it to one function per action and turns a BookError into a message and an exit status. Listings
 * go to out, as text or as one JSON object per line, and complaints go to err, so that out can be
 * piped into another program. The book's listing and the horse's report share RaceJson and
 * RaceText, so a change to either shows in both. Export instead rebuilds each race's record and
 * passes it to a RaceFileWriter, which the caller may supply.
 */
#include "commands/book/book_command.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <system_error>

#include "book/book_date.h"
#include "book/book_error.h"
#include "book/form_book.h"
#include "form/going.h"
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
  // A code that names no going is shown as "?" rather than stopping the listing.
  const form::Going* named = form::GoingOfCode(going);
  return named != nullptr ? named->menuName : "?";
}

using racefile::FormatOdds;
using racefile::FormatWeight;
using racefile::RaceTypeName;
using text::Ordinal;
using text::Trimmed;

// Gives "5/6", or "5/6/1988" when the year is above 0; past races are written without one.
std::string DateText(int16_t day, int16_t month, int16_t year = 0) {
  std::string text = std::to_string(day) + "/" + std::to_string(month);
  return year > 0 ? text + "/" + std::to_string(year) : text;
}

// A line of JSON; text that is not UTF-8 (a book written by hand) is shown
// with replacement characters rather than refused.
void WriteJson(std::ostream& out, const json& object) {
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

// This json type keeps its keys sorted, so they are printed alphabetically and not in the order
// written here. ShowHorse starts from the same object, then removes and replaces some of its keys.
json RaceJson(const book::RaceSummary& race) {
  return {{"race", race.id},
          {"type", RaceTypeName(race.type)},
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
         DateText(race.day, race.month, race.year) + ", " + std::string(RaceTypeName(race.type)) +
         ", " + std::to_string(race.furlongs) + " furlongs";
}

json PastRaceJson(const racecard::PastRaceRecord& past) {
  json object = {{"course", past.course},   {"furlongs", past.furlongs},
                 {"prize", past.prize},     {"going", GoingName(past.going)},
                 {"placing", past.placing}, {"sp", FormatOdds(past.startingPrice)}};
  // Day 0 stands for a past race without a date; both keys are then left out rather than written
  // as 0.
  if (past.day != 0) {
    object["day"] = past.day;
    object["month"] = past.month;
  }
  return object;
}

std::string PastRaceText(const racecard::PastRaceRecord& past) {
  std::string text;
  if (past.day != 0) {
    text = DateText(past.day, past.month) + " ";
  }
  return text + past.course + ", " + std::to_string(past.furlongs) + " furlongs, prize " +
         std::to_string(past.prize) + ", " + std::string(GoingName(past.going)) + ", placed " +
         std::to_string(past.placing) + ", SP " + FormatOdds(past.startingPrice);
}

// As JSON the horses come first, then the races, with no totals line; a reader tells them apart by
// their keys, "horse" or "race".
void ListBook(book::FormBook& formBook, bool asJson, std::ostream& out) {
  const std::vector<book::HorseSummary> horses = formBook.Horses();
  const std::vector<book::RaceSummary> races = formBook.Races();
  if (asJson) {
    for (const book::HorseSummary& horse : horses) {
      WriteJson(out, {{"horse", horse.name}, {"races", horse.races}});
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
    for (const book::HorseSummary& horse : horses) {
      out << "  " << horse.name << " (" << horse.races << (horse.races == 1 ? " race" : " races")
          << ")\n";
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
  // There are three outcomes: null when the race has no result, the going and prize alone when
  // there is no finish for this horse, and otherwise "ran" as well, with the placing and SP only
  // if it did run.
  json result = ResultJson(race);
  if (result.is_null() || !finish) {
    return result;
  }
  result["ran"] = finish->ran;
  if (finish->ran) {
    result["placing"] = finish->placing;
    result["sp"] = FormatOdds(finish->startingPrice);
  }
  return result;
}

json OfferedJson(const book::RecalledRun& run) {
  json object = PastRaceJson(run.race);
  // A year of 0 marks a run without a full date; the object then has at most the day and month
  // from PastRaceJson.
  if (run.date.year != 0) {
    object["date"] = book::DateText(run.date);
  }
  // Whatever is neither typed nor a result is written as "imported", so a new RunSource would need
  // its own case here.
  object["source"] = run.source == book::RunSource::kTyped    ? "typed"
                     : run.source == book::RunSource::kResult ? "result"
                                                              : "imported";
  return object;
}

std::string FinishText(const std::optional<book::Finish>& finish) {
  if (!finish) {
    return "no result yet";
  }
  if (!finish->ran) {
    return "result: did not run";
  }
  const std::string placed =
      finish->placing == 0 ? std::string("fell, unseated or pulled up") : Ordinal(finish->placing);
  return "result: " + placed + ", SP " + FormatOdds(finish->startingPrice);
}

// Joins two views of the horse: the kept races it was entered in, each with its verdict and
// finish, and the runs the book would offer for its next race. Gives 0, or kNoSuchHorse when both
// are empty.
int ShowHorse(book::FormBook& formBook, const std::string& name, bool asJson, std::ostream& out,
              std::ostream& err) {
  const std::vector<book::HorseRun> runs = formBook.HorseRuns(name);
  // RecallForm takes runs from before the date it is given, so a date at the end of 9999 shuts
  // none of them out.
  const book::RecalledForm offered = formBook.RecallForm(name, kAfterEveryRace);
  // Both have to be empty, because the book can have runs to offer for a horse, such as imported
  // ones, without a kept race that names it.
  if (runs.empty() && offered.runs.empty()) {
    err << formBook.path() << ": no horse named \"" << name << "\"\n";
    return kNoSuchHorse;
  }
  if (asJson) {
    for (const book::HorseRun& run : runs) {
      json object = RaceJson(run.race);
      // The runner count and the race-wide result are dropped here; "result" is set again below by
      // FinishJson, with this horse's own finish in it.
      object.erase("runners");
      object.erase("result");
      object["horse"] = run.runner.name;
      object["age"] = run.runner.age;
      object["weight"] = FormatWeight(run.runner.weightPounds);
      object["draw"] = run.runner.draw;
      if (run.runner.price) {
        object["price"] = FormatOdds(*run.runner.price);
      }
      object["rating"] = run.verdict.rating;
      object["position"] = run.verdict.position;
      object["record"] = run.verdict.hasRecord;
      object["forecast"] =
          run.verdict.hasRecord ? json(Trimmed(run.verdict.forecast)) : json(nullptr);
      // A going that is blank once trimmed becomes null, so a reader has one way to see that there
      // is none.
      const std::string going = Trimmed(run.verdict.going);
      object["going"] = going.empty() ? json(nullptr) : json(going);
      object["result"] = FinishJson(run.race, run.finish);
      json form = json::array();
      for (const racecard::PastRaceRecord& past : run.runner.form) {
        form.push_back(PastRaceJson(past));
      }
      object["form"] = std::move(form);
      WriteJson(out, object);
    }
    // The last line: what the book will offer next.
    json next = json::array();
    for (const book::RecalledRun& run : offered.runs) {
      next.push_back(OfferedJson(run));
    }
    // Carries the name as it was asked for, while the lines above carry the name each race's
    // runner has. With nothing to offer, "offered" is an empty array.
    WriteJson(out, {{"horse", name}, {"offered", std::move(next)}});
    return 0;
  }
  out << name << ": " << runs.size() << (runs.size() == 1 ? " race" : " races")
      << " in the form book, newest first\n";
  for (const book::HorseRun& run : runs) {
    out << "\n" << RaceText(run.race) << "\n";
    out << "  age " << run.runner.age << ", weight " << FormatWeight(run.runner.weightPounds);
    // A draw of 0 means none was given, so the text leaves it out; the JSON form writes the 0.
    if (run.runner.draw != 0) {
      out << ", draw " << run.runner.draw;
    }
    if (run.runner.price) {
      out << ", price " << FormatOdds(*run.runner.price);
    }
    out << "\n  rated " << run.verdict.rating << ", " << Ordinal(run.verdict.position) << " of "
        << run.race.runnerCount << " in the analysis";
    if (run.verdict.hasRecord) {
      out << ", forecast " << Trimmed(run.verdict.forecast);
      if (!Trimmed(run.verdict.going).empty()) {
        out << ", going " << Trimmed(run.verdict.going);
      }
    } else {
      out << ", no past race";
    }
    out << "\n  " << FinishText(run.finish) << "\n";
    for (const racecard::PastRaceRecord& past : run.runner.form) {
      out << "  form: " << PastRaceText(past) << "\n";
    }
  }
  out << "\nNext time the book offers " << offered.runs.size()
      << (offered.runs.size() == 1 ? " past race:\n" : " past races:\n");
  for (std::size_t i = 0; i < offered.runs.size(); ++i) {
    out << "  " << (i + 1) << ". " << PastRaceText(offered.runs[i].race) << "\n";
  }
  return 0;
}

// CheckWhole gives an empty string for a sound book. The counts are read only after that, so a
// damaged book yields its fault on err and no totals.
int CheckBook(book::FormBook& formBook, bool asJson, std::ostream& out, std::ostream& err) {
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
WrittenFile WriteNewRaceFile(const racecard::RaceRecord& race, const std::string& path) {
  const std::filesystem::path file(path);
  // A bare file name has no parent path, and "." then means the current folder.
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  const racefile::SaveResult saved =
      racefile::SaveRaceFileAs(race, folder, file.filename().string());
  return WrittenFile{saved.path, saved.error, saved.taken};
}

// The kept race as a race file holds it: with the year it was run in and
// its result, when recorded.
racecard::RaceRecord ExportedRace(const book::KeptRace& kept) {
  racecard::RaceRecord race = kept.race;
  race.year = kept.summary.year;
  if (kept.result) {
    racecard::RecordedResult result{kept.result->going, kept.result->prize, {}};
    for (const book::Finish& finish : kept.result->finishes) {
      result.finishes.push_back({finish.ran, finish.placing, finish.startingPrice});
    }
    race.result = std::move(result);
  }
  return race;
}

// Stops at the first race that cannot be written; the files already written stay. The callback can
// only say whether to go on, so it leaves the message in failure and returns false, and the status
// is chosen after the walk.
int ExportBook(book::FormBook& formBook, const std::string& dir, bool asJson,
               const RaceFileWriter& writeRaceFile, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // Makes missing parent folders too, and a folder that already exists is no error.
  std::filesystem::create_directories(dir, error);
  if (error) {
    err << dir << ": cannot make the folder: " << error.message() << "\n";
    return status::kIoError;
  }
  const std::filesystem::path folder(dir);
  int64_t written = 0;
  std::string failure;
  formBook.ForEachRace([&](const book::KeptRace& kept) {
    // The race files' own name, with the year; a name taken (the same race
    // kept twice, or an export before) is made unique by the race's number
    // in the book: one more try, never a walk.
    const racecard::RaceRecord race = ExportedRace(kept);
    const std::string name = racefile::RaceFileName(race);
    WrittenFile file = writeRaceFile(race, (folder / name).string());
    if (file.taken) {
      // For the name "a.toml" and race 12 the stem is "a" and the second try is "a-race-12.toml".
      // Cutting a fixed five characters relies on RaceFileName ending its names in ".toml".
      const std::string stem = name.substr(0, name.size() - std::string_view(".toml").size());
      file = writeRaceFile(
          race, (folder / (stem + "-race-" + std::to_string(kept.summary.id) + ".toml")).string());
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
  // The total is not a JSON object, so it would break a reader that parses the output line by
  // line.
  if (!asJson) {
    out << written << (written == 1 ? " race" : " races") << " written into " << dir << "\n";
  }
  return 0;
}

}  // namespace

// A status other than 0 from an action goes straight back, its message already on err. A BookError
// thrown while opening the book or later while reading it reaches the one handler below, so the
// functions above need none of their own.
int RunBookCommand(const BookCommand& command, std::ostream& out, std::ostream& err,
                   const RaceFileWriter& writeRaceFile) {
  try {
    book::FormBook formBook = book::FormBook::Open(command.bookPath, book::OpenMode::kRead);
    switch (command.action) {
      case BookAction::kList:
        ListBook(formBook, command.json, out);
        break;
      case BookAction::kHorse:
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
        // Calling an empty std::function would throw, so a caller that passes no writer gets
        // WriteNewRaceFile.
        return ExportBook(formBook, command.exportDir, command.json,
                          writeRaceFile ? writeRaceFile : WriteNewRaceFile, out, err);
    }
  } catch (const book::BookError& error) {
    err << error.what() << "\n";
    return error.status();
  }
  // Buffered text can fail as late as the flush, so the stream is tested only after it; a full
  // disk behind a redirected output then gives an error status and not 0.
  out.flush();
  if (!out) {
    err << "turfomex: cannot write the form book's listing to the standard output\n";
    return status::kIoError;
  }
  return 0;
}

// The option wins over the environment. The pointer is tested because a std::string must not be
// built from null; an empty result means that neither named a book.
std::string ChooseBookPath(const std::string& option, const char* environment) {
  if (!option.empty()) {
    return option;
  }
  return environment != nullptr ? std::string(environment) : std::string();
}

}  // namespace bookcli
