// The program's entry point: chooses the console backend and the printer,
// then runs the one program entry that the tests call too. The terminal
// backend is used when the keyboard and the screen are both a terminal that
// understands escape sequences; otherwise the transcript backend.
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <variant>

#include "book/book_error.h"
#include "book/form_book.h"
#include "calibrated/book_model.h"
#include "commands/analyse/analyse_command.h"
#include "commands/book/book_command.h"
#include "commands/cards/cards_command.h"
#include "commands/import/import_command.h"
#include "commands/record/record_command.h"
#include "commands/results/result_entry.h"
#include "console/console.h"
#include "driver/command_line.h"
#include "driver/program.h"
#include "platform/pauses.h"
#include "platform/signals.h"
#include "platform/stream_device.h"
#include "platform/system_printer.h"
#include "platform/terminal_device.h"
#include "status/fault_message.h"

namespace {

// TERM=dumb (an editor's shell buffer, for one) or no TERM at all: the
// terminal is not known to take escape sequences.
bool IsCapableTerminal() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    return false;
  }
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

// A standard descriptor that the caller closed is held by one that fails
// every read and write, so the program reports the failure instead of
// sending the screen to whatever file is opened next in its place.
void HoldClosedStandardDescriptors() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      // /dev/null opened for reading fails every write; for the keyboard, a
      // directory fails every read.
      const int held =
          fd == STDIN_FILENO ? ::open("/", O_RDONLY | O_DIRECTORY) : ::open("/dev/null", O_RDONLY);
      if (held >= 0 && held != fd) {
        ::dup2(held, fd);
        ::close(held);
      }
    }
  }
}

// Runs a screen procedure, run(console) giving the exit status, on the
// terminal or on the transcript backend; its pauses are waited out unless the
// test suite's setting passes them.
template <typename Run>
int OnConsole(const Run& run) {
  HoldClosedStandardDescriptors();
  platform::InstallSignalHandlers();
  const platform::Pauses pauses = platform::PausesOf(std::getenv(platform::kSkipPausesSetting));
  if (IsCapableTerminal()) {
    platform::TerminalDevice device(STDIN_FILENO, STDOUT_FILENO, pauses);
    // Start sets the restore hook before it changes the terminal.
    if (device.Start()) {
      console::Console con(device);
      const int status = run(con);
      device.Stop();
      return status;
    }
  }
  platform::StreamDevice device(STDIN_FILENO, STDOUT_FILENO, !::isatty(STDIN_FILENO), pauses);
  console::Console con(device);
  return run(con);
}

// The dialogue, with the printer that TURFOMEX_PRINTER names and the form
// book of --book or TURFOMEX_BOOK, opened (and made when missing) before the
// screen is touched: a book that cannot be used ends the run at once.
int RunRaces(const requests::DialogueRequest& options) {
  std::optional<book::FormBook> formBook;
  if (options.book.has_value()) {
    try {
      formBook.emplace(book::FormBook::Open(*options.book, book::OpenMode::kCreate));
    } catch (const book::BookError& error) {
      std::cerr << status::FaultLine(error.what());
      return error.status();
    }
  }
  // The model is read or fitted before the screen is touched.
  std::optional<calibrated::BookModel> calibration;
  if (options.calibrated && formBook) {
    try {
      calibration = calibrated::CurrentModel(*formBook, {});
    } catch (const book::BookError& error) {
      std::cerr << status::FaultLine(error.what());
      return error.status();
    }
  }
  std::unique_ptr<console::PrinterChannel> printer =
      platform::MakeSystemPrinter(std::getenv(platform::kPrinterSetting));
  return OnConsole([&](console::Console& con) {
    return driver::RunProgram(con, *printer, options, formBook ? &*formBook : nullptr,
                              calibration ? &*calibration : nullptr);
  });
}

// The form book's results dialogue; a book that cannot be used is refused
// before the screen is touched.
int RunResults(const std::string& bookPath) {
  int status = 0;
  std::optional<book::FormBook> formBook =
      commands::results::OpenResultsBook(bookPath, std::cerr, status);
  if (!formBook) {
    return status;
  }
  return OnConsole([&](console::Console& con) {
    return commands::results::RunResultsCommand(con, *formBook, std::cerr);
  });
}

// One overload a request.
template <typename... Runs>
struct Overloaded : Runs... {
  using Runs::operator()...;
};
template <typename... Runs>
Overloaded(Runs...) -> Overloaded<Runs...>;

}  // namespace

int main(int argc, char** argv) {
  // Without arguments the command line is the dialogue alone, as it always was.
  const driver::CommandLine line = driver::ParseCommandLine(argc, argv, std::cout, std::cerr);
  const bool errorsOnTerminal = ::isatty(STDERR_FILENO) != 0;
  return std::visit(
      Overloaded{
          [](const driver::ExitRequest& exit) { return exit.status; },
          [](const requests::DialogueRequest& options) { return RunRaces(options); },
          [](const requests::AnalyseRequest& request) {
            return commands::analyse::RunAnalyse(request, std::cout, std::cerr);
          },
          [](const requests::BookRequest& request) {
            return commands::book::RunBookCommand(request, std::cout, std::cerr);
          },
          [](const requests::ResultsRequest& request) { return RunResults(request.bookPath); },
          [&](const requests::RecordRequest& request) {
            return commands::record::RunRecord(request, std::cout, std::cerr,
                                               errorsOnTerminal ? &std::cerr : nullptr);
          },
          [&](requests::ImportRequest request) {
            request.showProgress = errorsOnTerminal;
            return commands::import::RunImport(request, std::cout, std::cerr);
          },
          [](const requests::CardsRequest& request) {
            return commands::cards::RunCards(request, std::cout, std::cerr);
          },
      },
      line);
}
