/*
 * Takes arbitrary bytes through reading, writing, reading again and analysing, and gives false at
 * the first check that fails. Refused bytes end the case early, since only a race that was read
 * can go on to the writer and the analysis.
 */
#include "support/fuzz_race_file.h"

#include <string_view>

#include "analysis/analysis.h"
#include "commands/analyse/analysis_output.h"
#include "racefile/race_file_reader.h"
#include "racefile/race_file_writer.h"
#include "text/one_line.h"

namespace testing_support {

bool CheckFuzzedRaceFile(const uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const racefile::ReadResult read = racefile::ReadRaceFile(content, "fuzz.toml");
  if (!read.race) {
    // Refused: at least one message, each at a place in the file.
    if (read.faults.empty()) {
      return false;
    }
    // and each one line that cannot drive a terminal.
    for (const std::string& fault : read.faults) {
      // Asked to start at 0, rfind can match only there, so this is a test for a prefix.
      if (fault.rfind("fuzz.toml:", 0) != 0 || !text::IsOneLineText(fault)) {
        return false;
      }
    }
    return read.faults.size() <= 101;
  }
  // A race that was read comes with no faults at all.
  if (!read.faults.empty()) {
    return false;
  }
  // Equal races show that writing lost nothing; equal text shows that writing the race again
  // changes no byte.
  const std::string written = racefile::WriteRaceFile(*read.race);
  const racefile::ReadResult again = racefile::ReadRaceFile(written, "written.toml");
  if (!again.race || !(*again.race == *read.race) ||
      racefile::WriteRaceFile(*again.race) != written) {
    return false;
  }
  const analysis::Analysis analysis = analysis::AnalyseTypedRace(*read.race);
  const std::string text = commands::analyse::AnalysisText(analysis);
  const std::string json = commands::analyse::AnalysisJson("fuzz.toml", analysis);
  return !text.empty() && !json.empty() && json.back() == '\n';
}

}  // namespace testing_support
