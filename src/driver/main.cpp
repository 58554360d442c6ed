// The program's entry point: chooses the console backend and the printer,
// then runs the one program entry that the tests call too.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "console/console.h"
#include "console/signals.h"
#include "console/stream_device.h"
#include "console/system_printer.h"
#include "driver/program.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--help") == 0 && argc == 2) {
      std::cout << "Usage: turfomex\n"
                   "Assesses the runners of one horse race from their recent form.\n"
                   "The printer is set by TURFOMEX_PRINTER: a device or file path, or\n"
                   "|command; the default is |lp, the system print spooler.\n";
      return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0 && argc == 2) {
      std::cout << "turfomex " TURFOMEX_VERSION "\n";
      return 0;
    }
    std::cerr << "usage: turfomex [--help | --version]\n";
    return 2;
  }

  console::InstallSignalHandlers();
  std::unique_ptr<console::PrinterChannel> printer =
      console::MakeSystemPrinter(std::getenv(console::kPrinterSetting));
  console::StreamDevice device(STDIN_FILENO, STDOUT_FILENO, !::isatty(STDIN_FILENO));
  console::Console con(device);
  return driver::RunProgram(con, *printer);
}
