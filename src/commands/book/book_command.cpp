#include "commands/book/book_command.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <system_error>

#include "book/book_error.h"
#include "book/form_book.h"
#include "form/going.h"
#include "racefile/race_file_save.h"
#include "racefile/race_file_values.h"
#include "status/exit_status.h"
#include "text/ordinal.h"
#include "text/trimmed.h"

namespace bookcli {

namespace {

using nlohmann::json;

// The going by the review screen's name, as a race file writes it.
std::string_view GoingName(int16_t going) {
  const form::Going* named = form::GoingOfCode(going);
  return named != nullptr ? named->menuName : "?";
}

using racefile::FormatOdds;
using racefile::FormatWeight;
using racefile::RaceTypeName;
using text::Ordinal;
using text::Trimmed;

std::string DateText(int16_t day, int16_t month, int16_t year = 0) {
  std::string text = std::to_string(day) + "/" + std::to_string(month);
  return year > 0 ? text + "/" + std::to_string(year) : text;
}

// A line of JSON; text that is not UTF-8 (a book written by hand) is shown
// with replacement characters rather than refused.
void WriteJson(std::ostream& out, const json& object) {
  out << object.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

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
          {"result", race.hasResult}};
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
      << races.size() << (races.size() == 1 ? " race" : " races") << "\n";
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

json FinishJson(const std::optional<book::Finish>& finish) {
  if (!finish) {
    return nullptr;
  }
  if (!finish->ran) {
    return {{"ran", false}};
  }
  return {{"ran", true}, {"placing", finish->placing}, {"sp", FormatOdds(finish->startingPrice)}};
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

void ShowHorse(book::FormBook& formBook, const std::string& name, bool asJson, std::ostream& out) {
  const std::vector<book::HorseRun> runs = formBook.HorseRuns(name);
  if (asJson) {
    for (const book::HorseRun& run : runs) {
      json object = RaceJson(run.race);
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
      object["forecast"] = Trimmed(run.verdict.forecast);
      object["going"] = Trimmed(run.verdict.going);
      object["result"] = FinishJson(run.finish);
      json form = json::array();
      for (const racecard::PastRaceRecord& past : run.runner.form) {
        form.push_back(PastRaceJson(past));
      }
      object["form"] = std::move(form);
      WriteJson(out, object);
    }
    return;
  }
  if (runs.empty()) {
    out << formBook.path() << ": no horse named \"" << name << "\"\n";
    return;
  }
  out << name << ": " << runs.size() << (runs.size() == 1 ? " race" : " races")
      << " in the form book, newest first\n";
  for (const book::HorseRun& run : runs) {
    out << "\n" << RaceText(run.race) << "\n";
    out << "  age " << run.runner.age << ", weight " << FormatWeight(run.runner.weightPounds);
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
  const std::vector<racecard::PastRaceRecord> offered = formBook.RecallForm(name);
  out << "\nNext time the book offers " << offered.size()
      << (offered.size() == 1 ? " past race:\n" : " past races:\n");
  for (std::size_t i = 0; i < offered.size(); ++i) {
    out << "  " << (i + 1) << ". " << PastRaceText(offered[i]) << "\n";
  }
}

// The race files' own saving, which never replaces a file.
WrittenFile SaveAsRaceFile(const racecard::RaceRecord& race, const std::string& folder) {
  const racefile::SaveResult saved = racefile::SaveRaceFile(race, folder);
  return {saved.path, saved.error};
}

int ExportBook(book::FormBook& formBook, const std::string& dir, bool asJson,
               const RaceFileWriter& writeRaceFile, std::ostream& out, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    err << dir << ": cannot make the folder: " << error.message() << "\n";
    return status::kIoError;
  }
  int64_t written = 0;
  std::string failure;
  formBook.ForEachRace([&](const book::KeptRace& kept) {
    const WrittenFile file = writeRaceFile(kept.race, dir);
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
    book::FormBook formBook = book::FormBook::Open(command.bookPath, book::OpenMode::kRead);
    switch (command.action) {
      case BookAction::kList:
        ListBook(formBook, command.json, out);
        break;
      case BookAction::kHorse:
        ShowHorse(formBook, command.horseName, command.json, out);
        break;
      case BookAction::kExport:
        return ExportBook(formBook, command.exportDir, command.json,
                          writeRaceFile ? writeRaceFile : SaveAsRaceFile, out, err);
    }
  } catch (const book::BookError& error) {
    err << error.what() << "\n";
    return error.status();
  }
  out.flush();
  return out ? 0 : status::kIoError;
}

std::string ChooseBookPath(const std::string& option, const char* environment) {
  if (!option.empty()) {
    return option;
  }
  return environment != nullptr ? std::string(environment) : std::string();
}

}  // namespace bookcli
