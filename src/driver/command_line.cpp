#include "driver/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "commands/analyse/analyse_command.h"
#include "racefile/race_file_load.h"

namespace driver {

namespace {

constexpr const char* kUsage =
    "usage: turfomex [--save DIR] [--load FILE] [--explain] [--book FILE]\n"
    "       turfomex analyse [--json] [--explain] FILE...\n"
    "       turfomex book [--json] [--book FILE] [horse NAME | export DIR | check]\n"
    "       turfomex results [--book FILE]\n"
    "       turfomex [--help | --version]\n";

constexpr const char* kFooter =
    "The printer is set by TURFOMEX_PRINTER: a device or file path, or\n"
    "|command; the default is |lp, the system print spooler.\n"
    "The form book is set by --book FILE or, without it, TURFOMEX_BOOK.";

CommandLine Exit(int status) {
  CommandLine line;
  line.action = CommandLine::Action::kExit;
  line.exitStatus = status;
  return line;
}

// Reads and checks the --load file; an exit when it cannot be used.
std::optional<CommandLine> LoadFirstRace(CommandLine& line, std::ostream& err) {
  const racefile::LoadResult loaded = racefile::LoadRaceFile(*line.options.loadPath);
  for (const std::string& message : loaded.messages) {
    err << message << '\n';
  }
  switch (loaded.status) {
    case racefile::LoadResult::Status::kLoaded:
      line.options.load = loaded.race;
      return std::nullopt;
    case racefile::LoadResult::Status::kRefused:
      return Exit(analyse::kDataError);
    case racefile::LoadResult::Status::kUnreadable:
      break;
  }
  return Exit(analyse::kNoInput);
}

}  // namespace

Options OptionsFromEnvironment() {
  Options options;
  const std::string bookPath = bookcli::ChooseBookPath("", std::getenv(kBookSetting));
  if (!bookPath.empty()) {
    options.book = bookPath;
  }
  return options;
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CommandLine line;
  CLI::App app("Assesses the runners of one horse race from their recent form.", "turfomex");
  app.footer(kFooter);
  app.set_version_flag("--version", "turfomex " TURFOMEX_VERSION, "Show the version and exit");
  app.set_help_flag("--help", "Show this help and exit");

  std::string save;
  std::string load;
  std::string book;
  app.add_option("--save", save, "After each race's analysis, save the race in DIR")
      ->type_name("DIR");
  app.add_option("--load", load, "Take the first race from the race file FILE, for amendment")
      ->type_name("FILE");
  app.add_flag("--explain", line.options.explain, "Show how each rating came about");
  app.add_option("--book", book, "Keep the races in the form book FILE")->type_name("FILE");

  CLI::App* analyseCommand =
      app.add_subcommand("analyse", "Analyse race files without the dialogue; - is standard input");
  analyseCommand->set_help_flag("--help", "Show this help and exit");
  analyseCommand->add_flag("--json", line.json, "One JSON object per file, one line each");
  analyseCommand->add_flag("--explain", line.explain, "Show how each rating came about");
  analyseCommand->add_option("FILE", line.files, "Race files to analyse")->required();

  CLI::App* bookCommand =
      app.add_subcommand("book", "List the form book's horses and races, as text or JSON Lines");
  bookCommand->set_help_flag("--help", "Show this help and exit");
  bookCommand->add_option("--book", book, "The form book FILE")->type_name("FILE");
  bookCommand->add_flag("--json", line.book.json, "One JSON object per line, for scripts");
  bookCommand->require_subcommand(0, 1);
  CLI::App* horseCommand = bookCommand->add_subcommand("horse", "Show one horse's races");
  horseCommand->set_help_flag("--help", "Show this help and exit");
  horseCommand->add_option("NAME", line.book.horseName, "The horse's name, in any letter case")
      ->required();
  // --book and --json may come after the horse's name too.
  horseCommand->fallthrough();
  CLI::App* exportCommand =
      bookCommand->add_subcommand("export", "Write every kept race as a race file into DIR");
  exportCommand->set_help_flag("--help", "Show this help and exit");
  exportCommand->add_option("DIR", line.book.exportDir, "The folder, made when missing")
      ->required();
  exportCommand->fallthrough();
  CLI::App* checkCommand =
      bookCommand->add_subcommand("check", "Read the whole form book for damage");
  checkCommand->set_help_flag("--help", "Show this help and exit");
  checkCommand->fallthrough();

  CLI::App* resultsCommand =
      app.add_subcommand("results", "Record the results of races kept in the form book");
  resultsCommand->set_help_flag("--help", "Show this help and exit");
  resultsCommand->add_option("--book", book, "The form book FILE")->type_name("FILE");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    // The help of the command it was asked of: the program's or analyse's.
    return Exit(app.exit(help, out, err));
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return Exit(0);
  } catch (const CLI::ParseError& error) {
    err << "turfomex: " << error.what() << '\n' << kUsage;
    return Exit(kUsageError);
  }

  if (analyseCommand->parsed()) {
    line.action = CommandLine::Action::kAnalyse;
    return line;
  }
  const std::string bookPath = bookcli::ChooseBookPath(book, std::getenv(kBookSetting));
  if (bookCommand->parsed() || resultsCommand->parsed()) {
    if (bookPath.empty()) {
      err << "turfomex: " << (bookCommand->parsed() ? "book" : "results")
          << " needs the form book: --book FILE or " << kBookSetting << "=FILE\n"
          << kUsage;
      return Exit(kUsageError);
    }
    line.action =
        bookCommand->parsed() ? CommandLine::Action::kBook : CommandLine::Action::kResults;
    line.book.bookPath = bookPath;
    line.book.action = horseCommand->parsed()    ? bookcli::BookAction::kHorse
                       : exportCommand->parsed() ? bookcli::BookAction::kExport
                       : checkCommand->parsed()  ? bookcli::BookAction::kCheck
                                                 : bookcli::BookAction::kList;
    return line;
  }
  if (app.count("--save") > 0) {
    line.options.save = save;
  }
  if (!bookPath.empty()) {
    line.options.book = bookPath;
  }
  if (app.count("--load") > 0) {
    line.options.loadPath = load;
    if (std::optional<CommandLine> exit = LoadFirstRace(line, err)) {
      return *exit;
    }
  }
  return line;
}

}  // namespace driver
