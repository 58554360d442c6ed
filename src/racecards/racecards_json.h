// RacecardsJson: the racecards JSON of the open scraper, one file a day of
// every race with its declared runners, read into the races a race file of
// each would give. Two shapes: an object nested by region, course and off
// time ({"gb": {"Ascot": {"1:30": RACE}}}) and a list of RACE objects. The
// fields the analysis needs are read; every other field is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "racecards/card_race.h"

namespace racecards {

// True when the content (after a byte order mark and blanks) is a JSON
// object or a JSON list of objects: not a race file, whose TOML starts with
// a key, a comment or a [table].
bool LooksLikeJson(std::string_view content);

struct CardsRead {
  std::vector<CardRace> races;  // in the order of the file
  CardsLeftOut leftOut;
  // "FILE: race 3 (Ascot 1:30 on 2026-06-20): missing field \"lbs\"" for each
  // race refused, or one message for a file that is no racecards JSON.
  std::vector<std::string> faults;
};

// A race with a needed field missing, or a value no card holds, is refused
// and named; the others are read. fileName is used in the messages only.
CardsRead ReadRacecardsJson(std::string_view content, std::string_view fileName, bool abroad);

}  // namespace racecards
