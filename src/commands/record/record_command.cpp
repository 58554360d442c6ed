#include "commands/record/record_command.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "backtest/rate_history.h"
#include "backtest/scored_outcome.h"
#include "betlist/bet_list.h"
#include "book/book_error.h"
#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "calibrated/book_model_summary.h"
#include "calibrated/calibrated_report.h"
#include "calibrated/held_out_table.h"
#include "calibrated/past_races.h"
#include "concurrency/ordered_work.h"
#include "performance/record.h"
#include "performance/record_chart.h"
#include "performance/record_json.h"
#include "performance/record_text.h"
#include "status/exit_status.h"
#include "status/fault_message.h"

namespace commands::record {

namespace {

// A history this long is worth a progress line on a terminal.
constexpr std::size_t kLargeHistory = 2000;

// What --fit says when the model it fitted, or was to fit, is not in the book.
constexpr const char* kNotKept = "record: --fit: no model was kept in the book";

int Threads(int asked) {
  if (asked > 0) {
    return asked;
  }
  return static_cast<int>(concurrency::DefaultThreads());
}

}  // namespace

int RunRecord(const requests::RecordRequest& command, std::ostream& out, std::ostream& err,
              std::ostream* progress) {
  backtest::Filter filter;
  filter.from = command.from;
  filter.to = command.to;
  filter.kind = command.kind;
  bool shown = false;
  const backtest::Progress tell = [&](std::size_t done, std::size_t races) {
    if (progress == nullptr || races < kLargeHistory) {
      return;
    }
    if (done < races) {
      *progress << "\rturfomex record: " << done << " of " << races << " races rated" << std::flush;
      shown = true;
    } else if (shown) {
      *progress << "\r\033[K" << std::flush;
      shown = false;
    }
  };
  // --fit keeps the model it fits, so the book is opened for writing before
  // anything is rated: a book that cannot be written (read-only, damaged,
  // or busy for longer than the book waits) ends the run with nothing
  // fitted. Without --fit the book is only read.
  std::optional<::book::FormBook> formBook;
  try {
    formBook.emplace(::book::FormBook::Open(
        command.bookPath, command.fit ? ::book::OpenMode::kWrite : ::book::OpenMode::kRead));
  } catch (const ::book::BookError& error) {
    err << status::FaultLine(error.what());
    if (command.fit && error.status() == status::kIoError) {
      err << status::FaultLine(kNotKept);
    }
    return error.status();
  }

  // The list of bets is written as the races are scored.
  std::ofstream betsFile;
  std::optional<betlist::BetList> bets;
  const auto betsFailed = [&] {
    err << status::FaultLine("record: cannot write the bets " + *command.betsPath);
    return status::kCannotCreate;
  };
  if (command.betsPath) {
    betsFile.open(*command.betsPath, std::ios::binary | std::ios::trunc);
    if (!betsFile) {
      return betsFailed();
    }
    bets.emplace(betsFile);
  }

  std::map<std::string, int64_t> leftOut;
  std::optional<performance::Record> record;
  std::vector<calibrated::BookModel> models;  // the method's, then the market's
  // With --fit: what each feature of each model adds out of sample.
  std::vector<std::optional<chancemodel::HeldOutWorth>> heldOut;
  std::optional<calibrated::CalibratedRecord> calibratedRecord;
  try {
    // Each race is scored as it is rated and let go; the calibrated price
    // and the fit hold only what the chance model reads of it.
    performance::RecordBuilder builder;
    if (bets) {
      builder.TellBets([&bets](const performance::ScoredRace& race,
                               performance::Selection selection,
                               const std::vector<performance::Pick>& picks) {
        bets->Add(race, selection, picks);
      });
    }
    // With a filter the whole book is rated again to learn from, so the
    // races chosen need not be held.
    const bool everyRace = !filter.from && !filter.to && !filter.kind;
    const bool learn = command.calibrated || command.fit;
    calibrated::PastRaces past;
    struct Scored {
      performance::ScoredRace scored;
      std::optional<calibrated::PastRace> past;  // when held
    };
    backtest::RateEachRace(
        *formBook, filter, leftOut, Threads(command.threads),
        [hold = learn && everyRace, names = bets.has_value()](backtest::RaceOutcome&& race) {
          Scored scored{backtest::ScoredOf(race, names), std::nullopt};
          if (hold) {
            scored.past = calibrated::PastRaceOf(race);
          }
          return scored;
        },
        [&](Scored&& scored) {
          builder.Add(scored.scored);
          if (scored.past) {
            past.Add(std::move(*scored.past));
          }
        },
        tell);
    std::map<std::string, int32_t> reasons;
    for (const auto& [reason, races] : leftOut) {
      reasons[reason] = static_cast<int32_t>(races);
    }
    record = std::move(builder).Finish(std::move(reasons));
    if (bets) {
      betsFile.close();
      if (!betsFile) {
        return betsFailed();
      }
    }
    if (learn) {
      // Every race of the book is learned from: the races rated here unless
      // the command line chose some, which are then the races scored.
      if (!everyRace) {
        std::map<std::string, int64_t> notLearned;
        backtest::RateEachRace(
            *formBook, backtest::Filter{}, notLearned, Threads(command.threads),
            [&filter](backtest::RaceOutcome&& race) {
              return calibrated::PastRaceOf(race, backtest::Takes(filter, race.date, race.kind));
            },
            [&](calibrated::PastRace&& race) { past.Add(std::move(race)); });
      }
      if (command.fit) {
        // Fitted again and kept in the book.
        for (const bool market : {false, true}) {
          if (!market || command.withMarket) {
            models.push_back(calibrated::CurrentModel(*formBook,
                                                      {.withMarket = market,
                                                       .refit = true,
                                                       .keep = true,
                                                       .threads = Threads(command.threads)},
                                                      past.samples));
          }
        }
        for (std::size_t i = 0; i < models.size(); ++i) {
          heldOut.push_back(calibrated::HeldOutOf(past.samples, i > 0, Threads(command.threads)));
        }
      }
      if (command.calibrated && record->races > 0) {
        calibrated::RecordOptions options;
        options.withMarket = command.withMarket;
        options.walk.fit.threads = Threads(command.threads);
        calibratedRecord = calibrated::ScoreCalibrated(past, options);
      }
    }
  } catch (const ::book::BookError& error) {
    tell(1, 1);
    err << status::FaultLine(error.what());
    if (command.fit) {
      err << status::FaultLine(kNotKept);
    }
    return error.status();
  } catch (const std::bad_alloc&) {
    tell(1, 1);
    err << status::FaultLine("record: out of memory rating the races of " + command.bookPath);
    if (command.fit) {
      err << status::FaultLine(kNotKept);
    }
    return status::kIoError;
  }

  if (command.chartPath) {
    std::ofstream chart(*command.chartPath, std::ios::binary | std::ios::trunc);
    if (chart) {
      chart << performance::RecordChartSvg(*record,
                                           calibratedRecord ? &calibratedRecord->record : nullptr);
      chart.close();
    }
    if (!chart) {
      err << status::FaultLine("record: cannot write the chart " + *command.chartPath);
      return status::kCannotCreate;
    }
  }
  if (command.json) {
    nlohmann::ordered_json json = performance::RecordJson(*record);
    if (command.calibrated) {
      json["calibrated"] =
          calibratedRecord ? calibrated::CalibratedJson(*calibratedRecord) : nullptr;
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
    out << performance::RecordText(*record);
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
    err << status::FaultLine("record: cannot write standard output");
    return status::kIoError;
  }
  return status::kSuccess;
}

}  // namespace commands::record
