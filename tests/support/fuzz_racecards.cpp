/*
 * Reads the same bytes once for each value of abroad and checks the faults, the counts of what was
 * left out and every race read. Each race is then written, read back and analysed, and the first
 * check that fails ends the case.
 */
#include "support/fuzz_racecards.h"

#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "racecards/racecards_json.h"
#include "racefile/race_file_reader.h"
#include "racefile/race_file_writer.h"
#include "text/one_line.h"

namespace testing_support {

bool CheckFuzzedRacecards(const uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  for (const bool abroad : {false, true}) {
    const racecards::CardsRead read = racecards::ReadRacecardsJson(content, "fuzz.json", abroad);
    // Faults do not end the case here: the races read beside them are still checked below.
    for (const std::string& fault : read.faults) {
      if (fault.rfind("fuzz.json: ", 0) != 0 || !text::IsOneLineText(fault)) {
        return false;
      }
    }
    if (read.leftOut.abroad < 0 || read.leftOut.bumpers < 0 || read.leftOut.nonRunners < 0 ||
        !text::IsOneLineText(racecards::LeftOutText(read.leftOut))) {
      return false;
    }
    for (const racecards::CardRace& card : read.races) {
      // The card numbers are a list apart from the runners, so the two must be of one length for
      // each number to have its runner.
      if (card.cardNumbers.size() != card.race.runners.size()) {
        return false;
      }
      const std::string written = racefile::WriteRaceFile(card.race);
      const racefile::ReadResult again = racefile::ReadRaceFile(written, "written.toml");
      if (!again.race || !(*again.race == card.race)) {
        return false;
      }
      const analysis::Analysis analysis = analysis::AnalyseTypedRace(card.race);
      // The analysis may not drop or add a runner, whatever the form of each.
      if (analysis.runners.size() != card.race.runners.size()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace testing_support
