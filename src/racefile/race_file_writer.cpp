#include "racefile/race_file_writer.h"

#include <sstream>

#include "racefile/parser_guard.h"
#include "racefile/race_file_reader.h"
#include "racefile/race_file_values.h"
#include "racefile/toml_library.h"
#include "text/utf8.h"

namespace racefile {

namespace {

constexpr std::string_view kHeader =
    "# TURFOMEX race file: one race as typed, the runners in card order and each\n"
    "# runner's past races most recent first (a runner without any has no record).\n";

// text as valid UTF-8 without the plane-15 private-use characters that a
// race file may not hold (see parser_guard.h); each becomes U+FFFD.
std::string Writable(std::string_view text) {
  const std::string valid = text::SanitizeUtf8(text);
  std::string out;
  std::size_t pos = 0;
  while (pos < valid.size()) {
    const char32_t c = text::NextCharacter(valid, pos);
    text::AppendUtf8(out, IsPlane15Character(c) ? text::kReplacementCharacter : c);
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

void WritePastRace(std::string& out, const racecard::PastRaceRecord& race, bool first) {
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
  Key(out, "sp", Quoted(FormatOdds(race.startingPrice)));
}

}  // namespace

std::string WriteRaceFile(const racecard::RaceRecord& race) {
  std::string out(kHeader);
  Key(out, "turfomex", kFormatVersion);
  out += "\n[race]\n";
  Key(out, "type", Quoted(RaceTypeName(race.type)));
  Key(out, "course", Quoted(race.course));
  Key(out, "day", race.day);
  Key(out, "month", race.month);
  Key(out, "time", Quoted(race.time));
  Key(out, "furlongs", race.furlongs);
  for (const racecard::RunnerRecord& runner : race.runners) {
    out += "\n[[runners]]\n";
    Key(out, "name", Quoted(runner.name));
    Key(out, "age", runner.age);
    Key(out, "weight", Quoted(FormatWeight(runner.weightPounds)));
    if (runner.draw != 0) {
      Key(out, "draw", runner.draw);
    }
    if (runner.price) {
      Key(out, "price", Quoted(FormatOdds(*runner.price)));
    }
    bool first = true;
    for (const racecard::PastRaceRecord& past : runner.form) {
      WritePastRace(out, past, first);
      first = false;
    }
  }
  return out;
}

}  // namespace racefile
