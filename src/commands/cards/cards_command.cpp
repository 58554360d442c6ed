/*
 * Turns racecards files into race files, taking the files and their races one by one, so that a
 * failure with one leaves the others to be tried. Each file is read whole, recognised by its
 * content as JSON or declarations CSV, parsed, and its races saved in the folder. Three flags
 * carry what went wrong across all the files and are turned into one exit status at the end.
 */
#include "commands/cards/cards_command.h"

#include <filesystem>
#include <system_error>

#include "racecards/declarations_csv.h"
#include "racecards/racecards_json.h"
#include "racefile/race_file_load.h"
#include "racefile/race_file_save.h"
#include "status/exit_status.h"
#include "status/worse_status.h"
#include "text/one_line.h"

namespace commands::cards {

namespace {

// The largest racecards file read, as analyse reads it.
constexpr std::size_t kMostCardsBytes = std::size_t{64} << 20;

}  // namespace

int RunCards(const requests::CardsRequest& command, std::ostream& out, std::ostream& err) {
  std::error_code error;
  // A folder that already exists is no error, and this overload reports a failure through error
  // instead of throwing.
  std::filesystem::create_directories(command.outDir, error);
  if (error) {
    err << text::OneLineShown(command.outDir) << ": cannot make the folder: " << error.message()
        << '\n';
    return status::kCannotCreate;
  }
  bool refused = false;
  bool unreadable = false;
  bool unwritten = false;
  for (const std::string& file : command.files) {
    const racefile::FileContent content = racefile::ReadFileContent(file, kMostCardsBytes);
    if (content.error != 0) {
      err << racefile::UnreadableMessage(file, content.error) << '\n';
      unreadable = true;
      continue;
    }
    const bool json = racecards::LooksLikeJson(content.bytes);
    const racecards::CsvKind csv =
        json ? racecards::CsvKind::kNone : racecards::CsvKindOf(content.bytes);
    if (csv == racecards::CsvKind::kResults) {
      err << text::OneLineShown(file)
          << ": a results file, with its result columns, not a declarations file: import it "
             "into the book with turfomex import\n";
      refused = true;
      continue;
    }
    // JSON leaves csv at kNone, so without the json test a good JSON file would be refused here.
    if (!json && csv != racecards::CsvKind::kDeclarations) {
      err << text::OneLineShown(file) << ": not a racecards file (the racecards JSON, an object "
          << "by region, course and off time or a list of races)\n";
      refused = true;
      continue;
    }
    const racecards::CardsRead read =
        json ? racecards::ReadRacecardsJson(content.bytes, file, command.abroad)
             : racecards::ReadDeclarationsCsv(content.bytes, file, command.abroad);
    // Faults do not end the file: the races that came through the read are still saved below,
    // though the exit status then tells of the refusal.
    for (const std::string& fault : read.faults) {
      err << fault << '\n';
      refused = true;
    }
    std::size_t written = 0;
    for (const racecards::CardRace& race : read.races) {
      const racefile::SaveResult saved = racefile::SaveRaceFile(race.race, command.outDir);
      if (!saved.saved()) {
        err << text::OneLineShown(saved.error) << '\n';
        unwritten = true;
        continue;
      }
      ++written;
      out << saved.path << '\n';
    }
    // Goes to err, which leaves out with nothing but paths for a script to read.
    const std::string leftOut = racecards::LeftOutText(read.leftOut);
    err << text::OneLineShown(file) << ": " << written
        << (written == 1 ? " race file written" : " race files written")
        << (leftOut.empty() ? "" : "; " + leftOut) << '\n';
  }
  // Flushed before the test, since a failed write may show in the stream's state only when its
  // buffer is emptied.
  out.flush();
  if (!out) {
    err << "turfomex: the list of race files could not be written\n";
  }
  return status::Worst({refused ? status::kDataError : status::kSuccess,
                        unreadable ? status::kNoInput : status::kSuccess,
                        unwritten || !out ? status::kIoError : status::kSuccess});
}

}  // namespace commands::cards
