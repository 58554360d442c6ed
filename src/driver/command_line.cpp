#include "driver/command_line.h"

#include <CLI/CLI.hpp>

#include "analyse/analyse_command.h"
#include "racefile/race_file_load.h"

namespace driver {

namespace {

constexpr const char* kUsage =
    "usage: turfomex [--save DIR] [--load FILE] [--explain] [--book FILE]\n"
    "       turfomex analyse [--json] [--explain] FILE...\n"
    "       turfomex [--help | --version]\n";

constexpr const char* kFooter =
    "The printer is set by TURFOMEX_PRINTER: a device or file path, or\n"
    "|command; the default is |lp, the system print spooler.";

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
  if (app.count("--save") > 0) {
    line.options.save = save;
  }
  if (app.count("--book") > 0) {
    line.options.book = book;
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
