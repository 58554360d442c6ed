#include "racefile/race_file_writer.h"

#include <optional>
#include <sstream>

#include "race/price.h"
#include "race/race_kind.h"
#include "racefile/race_file_reader.h"
#include "racefile/race_file_values.h"
#include "racefile/toml_library.h"
#include "text/one_line.h"
#include "text/utf8.h"

namespace racefile {

namespace {

constexpr std::string_view kHeader =
    "# TURFOMEX race file: one race as typed, the runners in card order and each\n"
    "# runner's past races most recent first (a runner without any has no record).\n";

// text as a race file may hold it: valid UTF-8 (a bad byte becomes U+FFFD)
// of one line, each character that would break the line a blank, as the
// dialogue makes a typed answer.
std::string Writable(std::string_view text) {
  const std::string valid = text::SanitizeUtf8(text);
  if (text::IsOneLineText(valid)) {
    return valid;
  }
  std::string out;
  for (std::size_t pos = 0; pos < valid.size();) {
    const char32_t c = text::NextCharacter(valid, pos);
    text::AppendUtf8(out, text::BreaksOneLine(c) ? U' ' : c);
  }
  return out;
}

// A TOML string, quoted and escaped by the TOML library: always one line in
// double quotes, controls (a tab too) escaped, other characters as they are.
std::string Quoted(std::string_view text) {
  const toml::value<std::string> value(Writable(text));
  std::ostringstream out;
  out << toml::toml_formatter(value, toml::format_flags::allow_unicode_strings);
  return out.str();
}

void Key(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += " = ";
  out += value;
  out += '\n';
}

void Key(std::string& out, std::string_view key, int64_t value) {
  Key(out, key, std::to_string(value));
}

// The race's date with its year as a TOML local date, when the year is known
// and the day and month make a date of that year.
std::optional<toml::date> RaceDate(const racecard::TypedRace& race) {
  if (race.year < 1 || race.year > 9999 || race.month < 1 || race.month > 12 || race.day < 1) {
    return std::nullopt;
  }
  const int year = race.year;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int days = kDays[race.month - 1] + (race.month == 2 && leap ? 1 : 0);
  if (race.day > days) {
    return std::nullopt;
  }
  return toml::date{race.year, race.month, race.day};
}

void WriteFinish(std::string& out, const race::Finish& finish) {
  if (!finish.ran) {
    Key(out, "ran", "false");
    return;
  }
  Key(out, "placing", finish.placing);
  Key(out, "sp", Quoted(race::PriceText(finish.startingPrice)));
}

void WritePastRace(std::string& out, const racecard::TypedPastRace& race, bool first) {
  out += "\n[[runners.form]]\n";
  if (first) {
    Key(out, "day", race.day);
    Key(out, "month", race.month);
  }
  Key(out, "course", Quoted(race.course));
  Key(out, "furlongs", race.furlongs);
  Key(out, "prize", race.prize);
  Key(out, "going", race.going);
  Key(out, "placing", race.placing);
  Key(out, "sp", Quoted(race::PriceText(race.startingPrice)));
}

}  // namespace

std::string WriteRaceFile(const racecard::TypedRace& race,
                          const std::optional<race::RaceResult>& result) {
  std::string out(kHeader);
  Key(out, "turfomex", kFormatVersion);
  out += "\n[race]\n";
  Key(out, "type", Quoted(race::RaceKindName(race.type)));
  Key(out, "course", Quoted(race.course));
  if (const std::optional<toml::date> date = RaceDate(race)) {
    std::ostringstream text;
    text << *date;
    Key(out, "date", text.str());
  } else {
    Key(out, "day", race.day);
    Key(out, "month", race.month);
  }
  Key(out, "time", Quoted(race.time));
  Key(out, "furlongs", race.furlongs);
  if (result) {
    out += "\n[result]\n";
    Key(out, "going", result->going);
    Key(out, "prize", result->prize);
  }
  for (std::size_t i = 0; i < race.runners.size(); ++i) {
    const racecard::TypedRunner& runner = race.runners[i];
    out += "\n[[runners]]\n";
    Key(out, "name", Quoted(runner.name));
    Key(out, "age", runner.age);
    Key(out, "weight", Quoted(FormatWeight(runner.weightPounds)));
    if (runner.draw != 0) {
      Key(out, "draw", runner.draw);
    }
    if (runner.price) {
      Key(out, "price", Quoted(race::PriceText(*runner.price)));
    }
    if (result) {
      const auto& finishes = result->finishes;
      WriteFinish(out, i < finishes.size() ? finishes[i] : race::Finish{false, 0, {}});
    }
    bool first = true;
    for (const racecard::TypedPastRace& past : runner.form) {
      WritePastRace(out, past, first);
      first = false;
    }
  }
  return out;
}

}  // namespace racefile
