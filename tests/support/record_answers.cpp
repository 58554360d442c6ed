/*
 * Turns a race record into the lines a person would type to enter it, and makes random records to
 * try this with. AnswersForRecord adds to one list in the order of the dialogue's questions, and
 * SessionAnswersForRecord puts the opening answers before it. RandomRace draws its values from the
 * caller's generator, in ranges that AnswersForRecord can turn into answers.
 */
#include "support/record_answers.h"

namespace testing_support {

namespace {

void Add(std::vector<std::string>& lines, std::initializer_list<std::string> more) {
  lines.insert(lines.end(), more);
}

std::string N(int value) {
  return std::to_string(value);
}

// A distance as the dialogue asks it: furlongs alone after a yes to the
// under-a-mile question on the Flat, otherwise miles and furlongs.
void Distance(std::vector<std::string>& lines, bool flat, int16_t furlongs) {
  // On the Flat, 7 furlongs gives "Y", "7" and 12 gives "N", "1", "4". Otherwise there is no yes
  // or no, and 20 gives "2", "4".
  if (flat && furlongs < 8) {
    Add(lines, {"Y", N(furlongs)});
  } else if (flat) {
    Add(lines, {"N", N(furlongs / 8), N(furlongs % 8)});
  } else {
    Add(lines, {N(furlongs / 8), N(furlongs % 8)});
  }
}

int Between(std::mt19937& random, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

std::string Name(std::mt19937& random, int longest) {
  static const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ  '.-";
  // The blank stands twice in the letters, so it comes up twice as often as any one letter.
  std::string name(static_cast<std::size_t>(Between(random, 1, longest)), 'A');
  for (char& c : name) {
    c = kLetters[static_cast<std::size_t>(
        Between(random, 0, static_cast<int>(kLetters.size()) - 1))];
  }
  // A name is never blank at its ends, as the dialogue would keep it.
  name.front() = 'A';
  // In a name of one character this replaces the 'A' just set, so such a name is "Z".
  name.back() = 'Z';
  return name;
}

race::Price RandomOdds(std::mt19937& random) {
  race::Price odds{static_cast<int16_t>(Between(random, 0, 40)),
                   static_cast<int16_t>(Between(random, 0, 12))};
  // Only the pair 0/0 is changed, to 0/1. One part alone may still be 0, as in 5/0 or 0/3.
  if (odds.numerator == 0 && odds.denominator == 0) {
    odds.denominator = 1;
  }
  return odds;
}

}  // namespace

// The list has no marks to say which question a line answers. One line too many or too few would
// shift all those after it to the wrong questions, so each condition here must match one in the
// dialogue.
std::vector<std::string> AnswersForRecord(const racecard::TypedRace& race) {
  const bool flat = race.type == racecard::kFlat;
  std::vector<std::string> lines;
  Add(lines, {flat ? "Y" : "N", race.course, N(race.day), N(race.month), race.time});
  // Only a race that is not Flat is asked whether it is a Hurdle; a second "N" leaves the
  // remaining type.
  if (!flat) {
    lines.push_back(race.type == racecard::kHurdle ? "Y" : "N");
  }
  Distance(lines, flat, race.furlongs);
  for (const racecard::TypedRunner& runner : race.runners) {
    // The weight is typed as stones and pounds: 130 pounds becomes "9" and "4".
    Add(lines,
        {runner.name, N(runner.age), N(runner.weightPounds / 14), N(runner.weightPounds % 14)});
    if (flat) {
      lines.push_back(N(runner.draw));
    }
  }
  Add(lines, {"*", "N", "N"});  // end of entry, no amendment of race or runners
  // The form is typed in a second pass, after the whole field has been entered.
  for (const racecard::TypedRunner& runner : race.runners) {
    bool first = true;
    for (const racecard::TypedPastRace& past : runner.form) {
      lines.push_back("Y");
      // The date is typed for the first past race only, so the day and month of later ones never
      // reach the dialogue.
      if (first) {
        Add(lines, {N(past.day), N(past.month)});
      }
      first = false;
      lines.push_back(past.course);
      // The type of today's race decides how a past distance is typed too: in a Hurdle race, 7
      // furlongs is "0", "7".
      Distance(lines, flat, past.furlongs);
      // The last "N" declines to amend the past race just typed.
      Add(lines, {N(past.prize), N(past.going), N(past.placing), N(past.startingPrice.numerator),
                  N(past.startingPrice.denominator), "N"});
    }
    // A runner with two past races needs this "N" to refuse a third. After three there is no such
    // question, and the line would answer the next one.
    if (runner.form.size() < 3) {
      lines.push_back("N");
    }
  }
  Add(lines, {"Y", "Y", "", "N"});  // printed, the printer ready, the key, no more races
  return lines;
}

std::vector<std::string> SessionAnswersForRecord(const racecard::TypedRace& race) {
  std::vector<std::string> lines = {"Y", "", "Y", "Y"};
  const std::vector<std::string> answers = AnswersForRecord(race);
  lines.insert(lines.end(), answers.begin(), answers.end());
  return lines;
}

// Each value uses up numbers from the generator, so a draw added or moved here changes what later
// ones give for the same seed.
racecard::TypedRace RandomRace(std::mt19937& random) {
  racecard::TypedRace race;
  race.type = static_cast<racecard::RaceType>(Between(random, 0, 2));
  static const char* const kCourses[] = {"CATTERICK", "CARTMEL",  "YORK",           "FAKENHAM",
                                         "Cartmel",   "PLUMPTON", "LINGFIELD PARK", "REDCAR"};
  race.course = kCourses[Between(random, 0, 7)];
  // Day and month are drawn apart, so a date such as 31/2 can come up.
  race.day = static_cast<int16_t>(Between(random, 1, 31));
  race.month = static_cast<int16_t>(Between(random, 1, 12));
  race.time = N(Between(random, 1, 9)) + "." + N(Between(random, 10, 59));
  race.furlongs = static_cast<int16_t>(Between(random, 4, 32));
  const int runners = Between(random, 0, 14);
  for (int r = 0; r < runners; ++r) {
    racecard::TypedRunner runner;
    runner.name = Name(random, 24);
    runner.age = static_cast<int16_t>(Between(random, 2, 12));
    runner.weightPounds = static_cast<int16_t>(Between(random, 100, 180));
    // The draw is asked only on the Flat; elsewhere it stays 0, as no answer would carry it.
    runner.draw = race.type == racecard::kFlat ? static_cast<int16_t>(Between(random, 1, 20)) : 0;
    // About half the runners get a price. AnswersForRecord does not type it, so it cannot be
    // compared after a session.
    if (Between(random, 0, 1) == 1) {
      runner.price = RandomOdds(random);
    }
    const int races = Between(random, 0, 3);
    for (int k = 0; k < races; ++k) {
      racecard::TypedPastRace past;
      // Later past races keep their default dates, to match the answers, which give a date for the
      // first alone.
      if (k == 0) {
        past.day = static_cast<int16_t>(Between(random, 1, 31));
        past.month = static_cast<int16_t>(Between(random, 1, 12));
      }
      past.course = kCourses[Between(random, 0, 7)];
      // The range lies on both sides of 8 furlongs, so both ways of typing a Flat distance are
      // tried.
      past.furlongs = static_cast<int16_t>(Between(random, 4, 32));
      past.prize = Between(random, 0, 60000);
      past.going = static_cast<int16_t>(Between(random, 1, 6));
      past.placing = static_cast<int16_t>(Between(random, 0, 12));
      past.startingPrice = RandomOdds(random);
      runner.form.push_back(past);
    }
    race.runners.push_back(runner);
  }
  return race;
}

}  // namespace testing_support
