// The printer channel on this system, chosen by the setting TURFOMEX_PRINTER:
//   a path (a device such as /dev/usb/lp0, or a file): opened for appending
//     at start-up; every line is written at once;
//   "|command": each report is piped to one run of the command by /bin/sh,
//     so each report is one print job; the command's own output is discarded,
//     and a command that cannot run or fails is a failed printer write;
//   unset or empty: "|lp", the system print spooler.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "console/printer_channel.h"

namespace platform {

inline constexpr const char* kPrinterSetting = "TURFOMEX_PRINTER";
inline constexpr const char* kDefaultPrinter = "|lp";

// A device or file opened for appending.
class FilePrinter : public console::PrinterChannel {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  std::optional<console::RuntimeError> Open() override;
  void WriteLine(std::string_view text) override;
  void EndJob() override {}

 private:
  std::string path_;
  int fd_ = -1;
};

// A command that takes one report on its standard input per run.
class CommandPrinter : public console::PrinterChannel {
 public:
  explicit CommandPrinter(std::string command) : command_(std::move(command)) {}
  ~CommandPrinter() override;
  std::optional<console::RuntimeError> Open() override { return std::nullopt; }
  void WriteLine(std::string_view text) override;
  void EndJob() override;

 private:
  void Start();
  // Waits for the running command; true when it ran and exited with 0.
  bool Reap();

  std::string command_;
  int fd_ = -1;
  pid_t child_ = -1;
};

// The printer named by the setting's value (nullptr or "" for the default).
std::unique_ptr<console::PrinterChannel> MakeSystemPrinter(const char* setting);

}  // namespace platform
