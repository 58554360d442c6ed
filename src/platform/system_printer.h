// The printer channel on this system, chosen by the setting TURFOMEX_PRINTER:
//   a path (a device such as /dev/usb/lp0, or a file): opened for appending
//     at start-up; every line is written at once;
//   "|command": each report is piped to one run of the command by /bin/sh,
//     so each report is one print job, with the job's title in the command's
//     environment as TURFOMEX_JOB_TITLE; the command's standard output is
//     discarded, the first line of its standard error kept; a command that
//     cannot run or fails is a failed printer write, with that line as its
//     reason;
//   unset or empty: |lp -t "$TURFOMEX_JOB_TITLE", the system print spooler.
// The command runs in a process group of its own, which the break key ends
// while the program waits for it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "console/printer_channel.h"

namespace platform {

inline constexpr const char* kPrinterSetting = "TURFOMEX_PRINTER";
inline constexpr const char* kJobTitleVariable = "TURFOMEX_JOB_TITLE";
inline constexpr const char* kDefaultPrinter = "|lp -t \"$TURFOMEX_JOB_TITLE\"";

// A device or file opened for appending.
class FilePrinter : public console::PrinterChannel {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  std::optional<console::RuntimeError> Open() override;
  void WriteLine(std::string_view text) override;
  void EndJob(console::PrinterWait&) override {}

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
  void StartJob(std::string_view title) override { title_ = title; }
  void WriteLine(std::string_view text) override;
  void EndJob(console::PrinterWait& wait) override;

 private:
  void Start();
  // Keeps what the command has written to its standard error so far (the
  // start of it), without waiting; closes the pipe at its end.
  void TakeErrors();
  // Waits for the running command (or, without block, looks whether it has
  // ended); true once it has ended.
  bool Reap(bool block);
  // Kills the command and everything it started, and waits for it.
  void Kill();
  void CloseAll();
  // The failed write at location, with the command's first error line.
  console::RuntimeError Failure(const char* location) const;

  std::string command_;
  std::string title_;  // of the next job
  int fd_ = -1;        // the command's standard input
  int errorFd_ = -1;   // its standard error
  int endFd_ = -1;     // readable once it has ended (a pidfd), or -1
  pid_t child_ = -1;
  int exitStatus_ = 0;  // once reaped
  std::string errors_;  // the start of its standard error
};

// The printer named by the setting's value (nullptr or "" for the default).
std::unique_ptr<console::PrinterChannel> MakeSystemPrinter(const char* setting);

}  // namespace platform
