#include "commands/record/record_command.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <ostream>
#include <span>
#include <thread>
#include <vector>

#include "book/book_error.h"
#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "calibrated/book_model_summary.h"
#include "calibrated/calibrated_report.h"
#include "calibrated/held_out_table.h"
#include "calibrated/history_races.h"
#include "commands/record/scored_history.h"
#include "history/rated_race.h"
#include "performance/record.h"
#include "performance/record_chart.h"
#include "performance/record_json.h"
#include "performance/record_text.h"
#include "status/exit_status.h"

namespace recordcmd {

namespace {

// A history this long is worth a progress line on a terminal.
constexpr std::size_t kLargeHistory = 2000;

int Threads(int asked) {
  if (asked > 0) {
    return asked;
  }
  return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

}  // namespace

std::optional<book::RaceKind> ParseRaceType(const std::string& text) {
  std::string lower;
  for (const char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lower == "flat") {
    return book::RaceKind::kFlat;
  }
  if (lower == "hurdle") {
    return book::RaceKind::kHurdle;
  }
  if (lower == "chase") {
    return book::RaceKind::kChase;
  }
  return std::nullopt;
}

int RunRecord(const RecordCommand& command, std::ostream& out, std::ostream& err,
              std::ostream* progress) {
  history::Filter filter;
  filter.from = command.from;
  filter.to = command.to;
  filter.kind = command.kind;
  std::map<std::string, int64_t> leftOut;
  std::vector<history::RatedRace> rated;
  std::vector<calibrated::BookModel> models;       // the method's, then the market's
  std::vector<history::RatedRace> every;           // the whole book's, when the filter chose some
  std::vector<calibrated::FinishedRace> finished;  // every race learned from
  bool shown = false;
  const history::Progress tell = [&](std::size_t done, std::size_t races) {
    if (progress == nullptr || races < kLargeHistory) {
      return;
    }
    if (done < races) {
      *progress << "\rturfomex record: " << done << " of " << races << " races rated" << std::flush;
      shown = true;
    } else if (shown) {
      *progress << "\r\033[K" << std::flush;
    }
  };
  try {
    book::FormBook formBook = book::FormBook::Open(command.bookPath, book::OpenMode::kRead);
    rated = history::RateHistory(formBook, filter, leftOut, Threads(command.threads), tell);
    // The book's models are brought up to date (fitted again with --fit).
    if (command.fit || command.calibrated) {
      // Every race of the book is learned from: the races rated here unless
      // the command line chose some, which are then the races scored.
      const bool everyRace = !filter.from && !filter.to && !filter.kind;
      if (!everyRace) {
        std::map<std::string, int64_t> notLearned;
        every =
            history::RateHistory(formBook, history::Filter{}, notLearned, Threads(command.threads));
      }
      finished = calibrated::FinishedRacesOf(everyRace ? rated : every, filter);
      for (const bool market : {false, true}) {
        if (!market || command.withMarket) {
          models.push_back(calibrated::CurrentModelOf(
              command.bookPath,
              {.withMarket = market, .refit = command.fit, .threads = Threads(command.threads)},
              finished));
        }
      }
    }
  } catch (const book::BookError& error) {
    err << error.what() << '\n';
    return error.status();
  }

  std::vector<performance::ScoredRace> scored;
  scored.reserve(rated.size());
  for (const history::RatedRace& race : rated) {
    scored.push_back(ScoredRaceOf(race));
  }
  std::map<std::string, int32_t> reasons;
  for (const auto& [reason, races] : leftOut) {
    reasons[reason] = static_cast<int32_t>(races);
  }
  const performance::Record record = performance::ScoreRecord(scored, std::move(reasons));
  // With --fit: what each feature of each model adds out of sample.
  std::vector<std::optional<calibration::HeldOutWorth>> heldOut;
  if (command.fit) {
    for (std::size_t i = 0; i < models.size(); ++i) {
      heldOut.push_back(calibrated::HeldOutOf(finished, i > 0, Threads(command.threads)));
    }
  }
  std::optional<calibrated::CalibratedRecord> calibratedRecord;
  if (command.calibrated) {
    calibrated::RecordOptions options;
    options.withMarket = command.withMarket;
    options.walk.fit.threads = Threads(command.threads);
    calibratedRecord = calibrated::ScoreCalibrated(finished, options);
  }

  if (command.chartPath) {
    std::ofstream chart(*command.chartPath, std::ios::binary | std::ios::trunc);
    if (chart) {
      chart << performance::RecordChartSvg(record);
      chart.close();
    }
    if (!chart) {
      err << "turfomex record: cannot write the chart " << *command.chartPath << '\n';
      return status::kCannotCreate;
    }
  }
  if (command.json) {
    nlohmann::ordered_json json = performance::RecordJson(record);
    if (calibratedRecord) {
      json["calibrated"] = calibrated::CalibratedJson(*calibratedRecord);
    }
    if (command.fit) {
      json["model"] = calibrated::BookModelJson(models.front());
      json["model"]["out_of_sample"] = calibrated::HeldOutJson(heldOut.front());
      if (models.size() > 1) {
        json["model_with_market"] = calibrated::BookModelJson(models.back());
        json["model_with_market"]["out_of_sample"] = calibrated::HeldOutJson(heldOut.back());
      }
    }
    out << json.dump() << '\n';
  } else {
    out << performance::RecordText(record);
    if (calibratedRecord) {
      out << '\n' << calibrated::CalibratedText(*calibratedRecord);
    }
    if (command.fit) {
      out << '\n';
      for (std::size_t i = 0; i < models.size(); ++i) {
        out << calibrated::BookModelLine(models[i], i > 0) << '\n'
            << calibrated::FeatureTable(models[i]) << calibrated::HeldOutText(heldOut[i]);
      }
    }
  }
  out.flush();
  if (!out) {
    err << "turfomex record: cannot write standard output\n";
    return status::kIoError;
  }
  return status::kSuccess;
}

}  // namespace recordcmd
