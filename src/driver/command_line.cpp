/*
 * Turns argv into the request for the one thing to run, or into an exit status. CLI11 writes the
 * values it reads into a single Parsed struct, bound by the define functions of the command table.
 * ParseCommandLine parses first, then hands Parsed to the finish function of the command that was
 * named, which checks how the options fit together; with no command named, FinishDialogue does
 * that work for the dialogue. The options hold references into Parsed, so it has to stay in place
 * until the parse is over.
 */
#include "driver/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>

#include "book/book_date.h"
#include "book/imported_race.h"
#include "driver/save_folder.h"
#include "race/race_date.h"
#include "racefile/race_file_load.h"
#include "status/exit_status.h"

namespace driver {

namespace {

// Written by hand and printed after a usage error's message, while --help is built by CLI11 from
// the options themselves. A new option or command therefore has to be added here as well as to the
// table.
constexpr const char* kUsage =
    "usage: turfomex [--save DIR] [--load FILE] [--explain] [--book FILE [--abroad]]\n"
    "                [--calibrated]\n"
    "       turfomex analyse [--json] [--explain] [--book FILE [--abroad]] [--summary]\n"
    "                        [--calibrated [--with-market]] [-j N] FILE...\n"
    "       turfomex book [--json] [--book FILE] [horse NAME | export DIR | check]\n"
    "       turfomex results [--book FILE]\n"
    "       turfomex import [--book FILE] FILE...\n"
    "       turfomex record [--book FILE] [--from DATE] [--to DATE] [--type TYPE]\n"
    "                       [--json] [--chart FILE] [--calibrated] [--fit]\n"
    "                       [--with-market] [--bets FILE]\n"
    "       turfomex cards [--abroad] --out DIR FILE...\n"
    "       turfomex [--help | --version]\n";

// Closes the program's --help. Commands added later inherit it from the program, unless they set a
// footer of their own as analyse does.
constexpr const char* kFooter =
    "The printer is set by TURFOMEX_PRINTER: a device or file path, or\n"
    "|command; the default is |lp, the system print spooler.\n"
    "The form book is set by --book FILE or, without it, TURFOMEX_BOOK.";

CommandLine Exit(int status) {
  return ExitRequest{status};
}

// The message comes without the program's name and without a line end, as both are added here.
// Returning the exit lets a caller refuse the command line in one statement.
CommandLine UsageError(const std::string& message, std::ostream& err) {
  err << "turfomex: " << message << '\n' << kUsage;
  return Exit(status::kUsage);
}

// Why the text of a date option is no day of the calendar, or empty:
// "2025-02-30" has the form of a date but February 2025 has 28 days.
std::string DateFault(const std::string& text, book::BookDate& date) {
  // Settles the form, the month and the earliest year first; the length of the month is looked up
  // only for a date that passed.
  const std::optional<book::BookDate> form = race::DateFormOf(text);
  if (!form || form->year < book::kFirstYear) {
    return "is not a date (YYYY-MM-DD)";
  }
  // Written before the day is checked, so the caller may use the date only when the returned text
  // is empty.
  date = *form;
  const int days = race::DaysInMonth(date.year, date.month);
  if (date.day > days) {
    // The first seven characters are the year and month: "2025-02-30" gives "is not a date
    // (2025-02 has 28 days)". The caller puts the option and its text in front.
    return "is not a date (" + text.substr(0, 7) + " has " + std::to_string(days) + " days)";
  }
  return {};
}

// Reads "flat", "hurdle" or "chase" (in any letter case).
std::optional<book::RaceKind> ParseRaceType(const std::string& text) {
  // Compares a lower-case copy, so the text as typed remains for the error message.
  std::string lower;
  for (const char c : text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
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
  // No match is left to the caller to report; the whole word has to fit, so "flats" or "flat "
  // ends here.
  return std::nullopt;
}

// A value is never taken from the next option: `--save --explain` is a
// --save without its folder, not a folder named "--explain". A lone "-"
// (standard input) is a value.
const CLI::Validator kNotAnOption(
    [](const std::string& value) -> std::string {
      // The length test comes first, so front() is not called on an empty text. An empty value
      // passes, and whoever reads it decides what it means.
      if (value.size() > 1 && value.front() == '-') {
        return "\"" + value + "\" is an option, not a value";
      }
      // To CLI11 an empty text means the value is accepted; any other text becomes the message of
      // a ParseError, which ends as a usage error.
      return {};
    },
    "", "not an option");

// What was left over: the first word that no option or command took.
std::string Unexpected(const std::vector<std::string>& left, const CLI::ExtrasError& error) {
  // Falls back to CLI11's own wording, so front() below has a word to read.
  if (left.empty()) {
    return error.what();
  }
  const std::string& first = left.front();
  // The same test as in kNotAnOption, so a lone "-" is called an unexpected argument and not an
  // unknown option.
  if (first.size() > 1 && first.front() == '-') {
    return "unknown option " + first;
  }
  return "unexpected argument \"" + first + "\"";
}

// Reads and checks the --load file; an exit when it cannot be used.
std::optional<CommandLine> LoadFirstRace(requests::DialogueRequest& options, std::ostream& err) {
  // The dialogue's own runner limit goes to the reader, so the limit is applied at the load and
  // not on the screen.
  const racefile::LoadResult loaded =
      racefile::LoadRaceFile(*options.loadPath, racefile::kMostDialogueRunners);
  // Printed before the status is looked at, so messages that come with a race that did load are
  // shown too.
  for (const std::string& message : loaded.messages) {
    err << message << '\n';
  }
  switch (loaded.status) {
    case racefile::LoadResult::Status::kLoaded:
      // The one case that fills options.load; the others end the run before the request is used.
      options.load = loaded.race;
      return std::nullopt;
    case racefile::LoadResult::Status::kRefused:
      return Exit(status::kDataError);
    // Leaves the switch for the return below it, which also answers for a status without a case of
    // its own.
    case racefile::LoadResult::Status::kUnreadable:
      break;
  }
  return Exit(status::kNoInput);
}

// What the command line holds while it is parsed.
struct Parsed {
  // The requests, each filled by its own options.
  requests::DialogueRequest dialogue;
  requests::AnalyseRequest analyse;
  requests::BookRequest listing;
  requests::ResultsRequest results;
  requests::ImportRequest import;
  requests::RecordRequest record;
  requests::CardsRequest cards;
  // These texts are bound to options and stay empty when the option is not given. Finish functions
  // turn them into the request's own fields, so an absent option can leave such a field unset.
  std::string save;
  std::string load;
  // Shared by the program's --book and the --book of the commands, so "--book F book" and "book
  // --book F" fill the same field.
  std::string book;
  std::string from;  // record's dates and race type, as given
  std::string to;
  std::string type;
  std::string chart;
  std::string bets;
};

// One command beside the dialogue: its name, its own options (added by
// Define), the program's options that may also come before its name, and
// what its parsed options make of the command line (Finish gives the
// command's request, or an exit when they cannot be used). A new command is
// one more of these.
struct Command {
  const char* name;
  // Spelled exactly as in ParseCommandLine's programOptions, since the two are compared as whole
  // strings.
  std::vector<std::string> programOptionsTaken;
  // Called once for each command before the parse, whichever command is then named. It may bind
  // options to Parsed but finds no values there yet.
  std::function<void(CLI::App&, Parsed&)> define;
  // Called after a successful parse, for the command that was named. Parsed is not const because
  // the request inside it is completed here.
  std::function<CommandLine(Parsed&, std::ostream& err)> finish;
  // Set by ParseCommandLine and owned by the program's CLI::App, so it is null until then and must
  // not be used once that App is gone.
  CLI::App* app = nullptr;
};

// getenv gives null for a variable that is not set, and that null is passed on as it is. An empty
// result means that no book was named.
std::string BookPath(const Parsed& parsed) {
  return requests::ChooseBookPath(parsed.book, std::getenv(kBookSetting));
}

// book, results, import and record need a form book, from --book or the
// environment.
std::optional<CommandLine> NeedBook(const Parsed& parsed, std::string& bookPath,
                                    const char* command, std::ostream& err) {
  // Callers pass their request's own bookPath, so a successful check has already filled the
  // request.
  bookPath = BookPath(parsed);
  if (bookPath.empty()) {
    return UsageError(
        std::string(command) + " needs the form book: --book FILE or " + kBookSetting + "=FILE",
        err);
  }
  return std::nullopt;
}

// The order of the table is the order in which ParseCommandLine adds the commands and later looks
// for the one that was named.
std::vector<Command> Commands() {
  std::vector<Command> commands;
  // The empty list means that no program option may stand before the name: "--book F analyse R" is
  // refused, although analyse has a --book of its own.
  commands.push_back(Command{
      "analyse",
      {},
      [](CLI::App& app, Parsed& parsed) {
        app.description(
            "Analyse race files and racecards files without the dialogue; - is standard input");
        app.add_flag("--json", parsed.analyse.json, "One JSON object per race, one line each");
        app.add_flag("--explain", parsed.analyse.explain, "Show how each rating came about");
        app.add_option("--book", parsed.book,
                       "A runner without form in its file takes it from FILE")
            ->type_name("FILE")
            ->check(kNotAnOption);
        app.add_flag("--abroad", parsed.analyse.abroad,
                     "With --book, runs abroad are form too, and racecards' races abroad");
        app.add_flag("--summary", parsed.analyse.summary,
                     "One line a race, in the order run, then the selections");
        // A number outside 1 to 1024, such as 0, is refused during the parse. The empty
        // description keeps the range out of the help text.
        app.add_option("-j,--jobs", parsed.analyse.threads,
                       "Threads to use (default: every core it may run on)")
            ->type_name("N")
            ->check(CLI::Range(1U, 1024U).description(""));
        app.add_flag("--calibrated", parsed.analyse.calibrated,
                     "With --book, calibrated prices too");
        app.add_flag("--with-market", parsed.analyse.withMarket,
                     "With --calibrated, read today's prices too");
        // Checked once the command line is read, so that an unknown option
        // is named first.
        app.add_option("FILE", parsed.analyse.files, "Race files or racecards files to analyse")
            ->check(kNotAnOption);
        // Replaces the footer inherited from the program, so "analyse --help" ends with these
        // lines instead.
        app.footer(
            "A race file's courses are read in any letter case, as results files write them\n"
            "(\"Lingfield (AW)\" is LINGFIELD PARK); a course taken for another name is said.\n"
            "A racecards file is the racecards JSON, or a declarations CSV: a results layout\n"
            "without its result columns (no placing, no SP), one row a declared runner.");
      },
      [](Parsed& parsed, std::ostream& err) -> CommandLine {
        if (parsed.analyse.files.empty()) {
          return UsageError("analyse: FILE is required", err);
        }
        // Only the book named on its command line: a race file's analysis
        // does not change with the environment.
        if (!parsed.book.empty()) {
          // Stays unset without --book, which the tests below rely on.
          parsed.analyse.book = parsed.book;
        }
        if (parsed.analyse.abroad && !parsed.analyse.book) {
          return UsageError("analyse: --abroad needs --book FILE", err);
        }
        if (parsed.analyse.calibrated && !parsed.analyse.book) {
          return UsageError("analyse: --calibrated needs --book FILE", err);
        }
        // The tests form a chain. "--with-market" alone is told that it needs --calibrated; with
        // --calibrated but no book, the test above answers first. Past this line, --with-market
        // implies both.
        if (parsed.analyse.withMarket && !parsed.analyse.calibrated) {
          return UsageError("analyse: --with-market needs --calibrated", err);
        }
        // Racecards take their form from TURFOMEX_BOOK too.
        if (const char* setting = std::getenv(kBookSetting);
            setting != nullptr && *setting != '\0') {
          // Kept apart from analyse.book, so TURFOMEX_BOOK alone does not satisfy the --abroad and
          // --calibrated tests above. With --book given too, the request carries both paths.
          parsed.analyse.cardsBook = setting;
        }
        return parsed.analyse;
      }});
  commands.push_back(Command{
      "book",
      {"--book"},
      [](CLI::App& app, Parsed& parsed) {
        app.description("List the form book's horses and races, as text or JSON Lines");
        app.add_option("--book", parsed.book, "The form book FILE")
            ->type_name("FILE")
            ->check(kNotAnOption);
        app.add_flag("--json", parsed.listing.json, "One JSON object per line, for scripts");
        // With no subcommand none of the callbacks below runs, and listing.action keeps its
        // initial value.
        app.require_subcommand(0, 1);
        CLI::App* horse = app.add_subcommand("horse", "Show one horse's races");
        horse->set_help_flag("--help", "Show this help and exit");
        horse->add_option("NAME", parsed.listing.horseName, "The horse's name, in any letter case")
            ->required()
            ->check(kNotAnOption);
        // --book and --json may come after the horse's name too.
        horse->fallthrough();
        // Runs when "horse" was named. Finish sees Parsed and not the App, so the action is how it
        // learns which subcommand was chosen.
        horse->callback([&parsed] { parsed.listing.action = requests::BookAction::kHorse; });
        CLI::App* exporting =
            app.add_subcommand("export", "Write every kept race as a race file into DIR");
        exporting->set_help_flag("--help", "Show this help and exit");
        exporting->add_option("DIR", parsed.listing.exportDir, "The folder, made when missing")
            ->required()
            ->check(kNotAnOption);
        exporting->fallthrough();
        exporting->callback([&parsed] { parsed.listing.action = requests::BookAction::kExport; });
        CLI::App* check = app.add_subcommand("check", "Read the whole form book for damage");
        check->set_help_flag("--help", "Show this help and exit");
        check->fallthrough();
        check->callback([&parsed] { parsed.listing.action = requests::BookAction::kCheck; });
      },
      [](Parsed& parsed, std::ostream& err) -> CommandLine {
        // The book is asked for here and not with required(), because the environment may name it
        // instead. "book --help" ends the parse before this runs and so needs no book.
        if (std::optional<CommandLine> exit =
                NeedBook(parsed, parsed.listing.bookPath, "book", err)) {
          return *exit;
        }
        return parsed.listing;
      }});
  commands.push_back(Command{"results",
                             {"--book"},
                             [](CLI::App& app, Parsed& parsed) {
                               app.description("Record the results of races kept in the form book");
                               app.add_option("--book", parsed.book, "The form book FILE")
                                   ->type_name("FILE")
                                   ->check(kNotAnOption);
                             },
                             [](Parsed& parsed, std::ostream& err) -> CommandLine {
                               if (std::optional<CommandLine> exit =
                                       NeedBook(parsed, parsed.results.bookPath, "results", err)) {
                                 return *exit;
                               }
                               return parsed.results;
                             }});
  commands.push_back(Command{
      "import",
      {"--book"},
      [](CLI::App& app, Parsed& parsed) {
        app.description(
            "Read results files (CSV, one row a runner, plain or gzip; - is standard input) "
            "into the form book, made when missing");
        app.add_option("--book", parsed.book, "The form book FILE")
            ->type_name("FILE")
            ->check(kNotAnOption);
        app.add_option("FILE", parsed.import.files, "Results files to import")->check(kNotAnOption);
      },
      [](Parsed& parsed, std::ostream& err) -> CommandLine {
        // The book is checked before the files, so a bare "import" without TURFOMEX_BOOK set hears
        // about the book first.
        if (std::optional<CommandLine> exit =
                NeedBook(parsed, parsed.import.bookPath, "import", err)) {
          return *exit;
        }
        if (parsed.import.files.empty()) {
          return UsageError("import: FILE is required", err);
        }
        return parsed.import;
      }});
  commands.push_back(Command{
      "record",
      {"--book"},
      [](CLI::App& app, Parsed& parsed) {
        app.description("The method's record on the form book's results, rated as on the morning");
        app.add_option("--book", parsed.book, "The form book FILE")
            ->type_name("FILE")
            ->check(kNotAnOption);
        // Both dates are read as text and converted in finish, where a refusal can quote them as
        // typed.
        app.add_option("--from", parsed.from, "Races on or after DATE, a day (YYYY-MM-DD)")
            ->type_name("DATE")
            ->check(kNotAnOption);
        app.add_option("--to", parsed.to, "Races on or before DATE, a day (YYYY-MM-DD)")
            ->type_name("DATE")
            ->check(kNotAnOption);
        app.add_option("--type", parsed.type, "Races of one type: flat, hurdle or chase")
            ->type_name("TYPE")
            ->check(kNotAnOption);
        app.add_flag("--json", parsed.record.json, "One JSON object with every figure");
        app.add_flag("--calibrated", parsed.record.calibrated,
                     "The calibrated price's record too (reads only)");
        app.add_flag("--fit", parsed.record.fit,
                     "Fit and keep the book's model (or end 74); what each feature adds");
        app.add_flag("--with-market", parsed.record.withMarket,
                     "With --calibrated or --fit, the market's too");
        app.add_option("--chart", parsed.chart, "Also draw the record as an SVG chart in FILE")
            ->type_name("FILE")
            ->check(kNotAnOption);
        app.add_option("--bets", parsed.bets, "Also write each bet as a CSV row in FILE")
            ->type_name("FILE")
            ->check(kNotAnOption);
      },
      [](Parsed& parsed, std::ostream& err) -> CommandLine {
        requests::RecordRequest& record = parsed.record;
        if (std::optional<CommandLine> exit = NeedBook(parsed, record.bookPath, "record", err)) {
          return *exit;
        }
        // One pass for each end of the range. The tuples hold pointers, so writing through date
        // sets record.from or record.to itself.
        for (const auto& [text, date, option] : {std::tuple{&parsed.from, &record.from, "--from"},
                                                 std::tuple{&parsed.to, &record.to, "--to"}}) {
          // An empty text counts as not given and leaves that end of the range open.
          if (text->empty()) {
            continue;
          }
          book::BookDate parsedDate;
          if (const std::string fault = DateFault(*text, parsedDate); !fault.empty()) {
            // Gives, for example: record: --from "2025-02-30" is not a date (2025-02 has 28 days).
            return UsageError(std::string("record: ") + option + " \"" + *text + "\" " + fault,
                              err);
          }
          *date = parsedDate;
        }
        // Unlike analyse, --fit is enough here without --calibrated.
        if (record.withMarket && !record.calibrated && !record.fit) {
          return UsageError("record: --with-market needs --calibrated or --fit", err);
        }
        // Compared only when both ends are given. The same day for both is accepted and selects
        // that one day.
        if (record.from && record.to &&
            book::DateKey(record.from->year, record.from->month, record.from->day) >
                book::DateKey(record.to->year, record.to->month, record.to->day)) {
          return UsageError("record: --from " + parsed.from + " is after --to " + parsed.to, err);
        }
        if (!parsed.type.empty()) {
          // Parsed straight into the request, since a text that is no race type ends the run on
          // the next lines.
          record.kind = ParseRaceType(parsed.type);
          if (!record.kind) {
            return UsageError("record: --type \"" + parsed.type + "\" is not flat, hurdle or chase",
                              err);
          }
        }
        // Without --chart the path stays unset instead of becoming an empty file name; --bets
        // below works the same way.
        if (!parsed.chart.empty()) {
          record.chartPath = parsed.chart;
        }
        if (!parsed.bets.empty()) {
          record.betsPath = parsed.bets;
        }
        return parsed.record;
      }});
  commands.push_back(Command{
      "cards",
      {},
      [](CLI::App& app, Parsed& parsed) {
        app.description(
            "Write each race of racecards files (the racecards JSON or a declarations CSV; - is "
            "standard input) as a race file into DIR");
        app.add_option("--out", parsed.cards.outDir, "The folder, made when missing")
            ->type_name("DIR")
            ->check(kNotAnOption);
        // A flag of its own, apart from the dialogue's: "cards --abroad" sets it, while "--abroad
        // cards" is refused in ParseCommandLine.
        app.add_flag("--abroad", parsed.cards.abroad, "Races run abroad too");
        app.add_option("FILE", parsed.cards.files, "Racecards files")->check(kNotAnOption);
      },
      [](Parsed& parsed, std::ostream& err) -> CommandLine {
        if (parsed.cards.files.empty()) {
          return UsageError("cards: FILE is required", err);
        }
        if (parsed.cards.outDir.empty()) {
          return UsageError("cards: --out DIR is required", err);
        }
        return parsed.cards;
      }});
  return commands;
}

// The dialogue's options, checked and the --load file read.
std::optional<CommandLine> FinishDialogue(CLI::App& app, Parsed& parsed, std::ostream& err) {
  requests::DialogueRequest& options = parsed.dialogue;
  const std::string bookPath = BookPath(parsed);
  if (!bookPath.empty()) {
    // A book from the environment counts here as much as one from --book, so either satisfies the
    // two tests below; analyse is stricter.
    options.book = bookPath;
  }
  if (options.abroad && !options.book) {
    return UsageError(
        std::string("--abroad needs the form book: --book FILE or ") + kBookSetting + "=FILE", err);
  }
  if (options.calibrated && !options.book) {
    return UsageError(
        "--calibrated needs the form book: --book FILE or " + std::string(kBookSetting) + "=FILE",
        err);
  }
  // Asks whether the option was given, not whether its text is empty, so an empty FILE is still
  // tried and not ignored.
  if (app.count("--load") > 0) {
    options.loadPath = parsed.load;
    if (std::optional<CommandLine> exit = LoadFirstRace(options, err)) {
      return exit;
    }
  }
  // Made last: a run refused for its other options leaves no folder behind.
  if (app.count("--save") > 0) {
    // The fault brings its own status, so a folder that cannot be made and one that cannot be
    // written end differently.
    if (std::optional<SaveFolderFault> fault = PrepareSaveFolder(parsed.save)) {
      err << "turfomex: --save " << fault->message << '\n';
      return Exit(fault->status);
    }
    options.save = parsed.save;
  }
  // Nothing to refuse: the caller goes on with parsed.dialogue, which is now complete.
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  // Declared before app so that it outlives the options and callbacks that refer to it.
  Parsed parsed;
  CLI::App app("Assesses the runners of one horse race from their recent form.", "turfomex");
  app.footer(kFooter);
  // TURFOMEX_VERSION is joined to the text before it by the compiler, so the build has to define
  // it as a quoted string.
  app.set_version_flag("--version", "turfomex " TURFOMEX_VERSION, "Show the version and exit");
  // Replaces CLI11's default pair of -h and --help, which leaves -h an unknown option.
  app.set_help_flag("--help", "Show this help and exit");

  // The program's own options, for the dialogue.
  const std::vector<std::string> programOptions = {"--save", "--load",   "--explain",
                                                   "--book", "--abroad", "--calibrated"};
  app.add_option("--save", parsed.save, "After each race's analysis, save the race in DIR")
      ->type_name("DIR")
      ->check(kNotAnOption);
  app.add_option("--load", parsed.load,
                 "Take the first race from the race file FILE, for amendment")
      ->type_name("FILE")
      ->check(kNotAnOption);
  // Sets the dialogue's flag, not the one analyse has, which is why an --explain before a
  // command's name has to be caught after the parse.
  app.add_flag("--explain", parsed.dialogue.explain, "Show how each rating came about");
  app.add_option("--book", parsed.book, "Keep the races in the form book FILE")
      ->type_name("FILE")
      ->check(kNotAnOption);
  app.add_flag("--abroad", parsed.dialogue.abroad,
               "With the form book, offer imported races run abroad too");
  app.add_flag("--calibrated", parsed.dialogue.calibrated,
               "After each report, the calibrated prices");

  std::vector<Command> commands = Commands();
  for (Command& command : commands) {
    command.app = app.add_subcommand(command.name);
    command.app->set_help_flag("--help", "Show this help and exit");
    command.define(*command.app, parsed);
  }

  try {
    // CallForHelp, CallForVersion and ExtrasError all derive from CLI::ParseError, so the general
    // handler must stay last; placed first, it would turn --help into a usage error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    // The help of the command it was asked of: the program's or a command's.
    return Exit(app.exit(help, out, err));
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return Exit(0);
  } catch (const CLI::ExtrasError& error) {
    // The argument true makes remaining() include words left over inside a command, not just the
    // program's own.
    return UsageError(Unexpected(app.remaining(true), error), err);
  } catch (const CLI::ParseError& error) {
    // Covers the other refusals of the parse: a value that kNotAnOption or the -j range rejects,
    // or a missing NAME or DIR.
    return UsageError(error.what(), err);
  }

  for (Command& command : commands) {
    if (!command.app->parsed()) {
      continue;
    }
    // The dialogue's options do nothing for a command: refused, not dropped.
    for (const std::string& option : programOptions) {
      const bool taken =
          std::find(command.programOptionsTaken.begin(), command.programOptionsTaken.end(),
                    option) != command.programOptionsTaken.end();
      // Commands other than the book's subcommands do not fall through to their parent, so a count
      // here means the option stood before the command's name.
      if (app.count(option) > 0 && !taken) {
        std::string message = option + " does not apply to " + command.name;
        // Adds the right spelling when the command has that option itself: "--explain analyse" is
        // answered with "turfomex analyse --explain", but "--save D analyse" just with "does not
        // apply". The lookup returns null for an unknown option where get_option would throw.
        if (command.app->get_option_no_throw(option) != nullptr) {
          message += " before its name: turfomex " + std::string(command.name) + " " + option;
        }
        return UsageError(message, err);
      }
    }
    return command.finish(parsed, err);
  }
  // Reached when no command was named, also with no arguments at all; TURFOMEX_BOOK is still read
  // then.
  if (std::optional<CommandLine> exit = FinishDialogue(app, parsed, err)) {
    return *exit;
  }
  return parsed.dialogue;
}

}  // namespace driver
