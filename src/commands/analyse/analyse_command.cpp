#include "commands/analyse/analyse_command.h"

#include "analysis/analysis.h"
#include "commands/analyse/analysis_output.h"
#include "racefile/race_file_load.h"

namespace analyse {

int RunAnalyse(const std::vector<std::string>& files, bool json, bool explain, std::ostream& out,
               std::ostream& err) {
  bool refused = false;
  bool unreadable = false;
  // One file at a time: nothing of a file is kept once its analysis is out.
  for (const std::string& file : files) {
    const racefile::LoadResult loaded = racefile::LoadRaceFile(file);
    for (const std::string& message : loaded.messages) {
      err << message << '\n';
    }
    if (loaded.status == racefile::LoadResult::Status::kUnreadable) {
      unreadable = true;
      continue;
    }
    if (loaded.status == racefile::LoadResult::Status::kRefused) {
      refused = true;
      continue;
    }
    const analysis::Analysis analysis = analysis::AnalyseRecord(*loaded.race);
    if (json) {
      out << AnalysisJson(file, analysis, explain);
    } else {
      out << AnalysisText(analysis);
      if (explain) {
        out << ExplanationText(analysis);
      }
    }
  }
  out.flush();
  if (!out) {
    err << "turfomex: the analysis could not be written\n";
    return kOutputError;
  }
  if (unreadable) {
    return kNoInput;
  }
  return refused ? kDataError : kAllAnalysed;
}

}  // namespace analyse
