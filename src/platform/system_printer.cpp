#include "platform/system_printer.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "console/write_all.h"

extern char** environ;

namespace platform {

namespace {

int OpenErrorNumber(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return console::kPathNotFound;
    case ENXIO:
    case ENODEV:
      return console::kFileNotFound;
    default:
      return console::kAccessDenied;
  }
}

std::string WithLineEnd(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return line;
}

}  // namespace

FilePrinter::~FilePrinter() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::optional<console::RuntimeError> FilePrinter::Open() {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    return console::RuntimeError(OpenErrorNumber(errno), "Printer.Open");
  }
  return std::nullopt;
}

void FilePrinter::WriteLine(std::string_view text) {
  if (fd_ < 0 || !console::WriteAll(fd_, WithLineEnd(text))) {
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
}

CommandPrinter::~CommandPrinter() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (child_ > 0) {
    Reap();
  }
}

void CommandPrinter::Start() {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The command gets the signals as a shell would give them, not ours.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGPIPE, SIGTERM, SIGHUP, SIGQUIT}) {
    sigaddset(&defaults, signal);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char shell[] = "/bin/sh";
  char dashC[] = "-c";
  std::string command = command_;
  char* argv[] = {shell, dashC, command.data(), nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[0]);
  if (spawned != 0) {
    ::close(pipeFds[1]);
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
  child_ = child;
  fd_ = pipeFds[1];
}

bool CommandPrinter::Reap() {
  int status = 0;
  pid_t done = -1;
  do {
    done = ::waitpid(child_, &status, 0);
  } while (done < 0 && errno == EINTR);
  child_ = -1;
  return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CommandPrinter::WriteLine(std::string_view text) {
  if (fd_ < 0) {
    Start();
  }
  if (!console::WriteAll(fd_, WithLineEnd(text))) {
    ::close(fd_);
    fd_ = -1;
    Reap();
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
}

void CommandPrinter::EndJob() {
  if (fd_ < 0) {
    return;  // nothing was printed
  }
  ::close(fd_);
  fd_ = -1;
  if (!Reap()) {
    throw console::RuntimeError(console::kWriteFault, "Printer.EndJob");
  }
}

std::unique_ptr<console::PrinterChannel> MakeSystemPrinter(const char* setting) {
  const std::string value = (setting == nullptr || *setting == '\0') ? kDefaultPrinter : setting;
  if (value.front() == '|') {
    return std::make_unique<CommandPrinter>(value.substr(1));
  }
  return std::make_unique<FilePrinter>(value);
}

}  // namespace platform
