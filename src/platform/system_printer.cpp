#include "platform/system_printer.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/write_all.h"
#include "text/trimmed.h"
#include "text/utf8.h"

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

// The start of a command's standard error that is kept.
constexpr std::size_t kKeptErrorBytes = 4096;

// The first line of a command's standard error that says something, made
// fit to be shown as a line of its own: blanks for control characters, no
// blanks at its ends, at most as long as a typed line.
std::string FirstLine(std::string_view errors) {
  for (std::size_t start = 0; start < errors.size();) {
    std::size_t end = errors.find('\n', start);
    if (end == std::string_view::npos) {
      end = errors.size();
    }
    const std::string line = text::Trimmed(text::BlankControls(errors.substr(start, end - start)));
    if (!line.empty()) {
      return text::FirstCharacters(line, console::kLongestLine);
    }
    start = end + 1;
  }
  return {};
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
    Reap(true);
  }
  CloseAll();
}

void CommandPrinter::CloseAll() {
  for (int* fd : {&fd_, &errorFd_, &endFd_}) {
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  }
}

void CommandPrinter::Start() {
  int input[2];
  int errors[2];
  if (::pipe2(input, O_CLOEXEC) != 0) {
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
  if (::pipe2(errors, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
  // Only the program's end of the error pipe is read without waiting.
  ::fcntl(errors[0], F_SETFL, ::fcntl(errors[0], F_GETFL) | O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // The command gets the signals as a shell would give them, not ours, and a
  // process group of its own, so that it can be ended with all it started.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGPIPE, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) {
    sigaddset(&defaults, signal);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  // The job's title reaches the command as a variable, never as shell text.
  const std::string titleEntry = std::string(kJobTitleVariable) + "=" + title_;
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, titleEntry.c_str(), std::strlen(kJobTitleVariable) + 1) != 0) {
      environment.push_back(*entry);
    }
  }
  if (!title_.empty()) {
    environment.push_back(const_cast<char*>(titleEntry.c_str()));
  }
  environment.push_back(nullptr);
  char shell[] = "/bin/sh";
  char dashC[] = "-c";
  std::string command = command_;
  char* argv[] = {shell, dashC, command.data(), nullptr};
  pid_t child = -1;
  const int spawned =
      posix_spawn(&child, "/bin/sh", &actions, &attributes, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(input[0]);
  ::close(errors[1]);
  if (spawned != 0) {
    ::close(input[1]);
    ::close(errors[0]);
    throw console::RuntimeError(console::kWriteFault, "Printer.WriteLine");
  }
  child_ = child;
  fd_ = input[1];
  errorFd_ = errors[0];
  errors_.clear();
#ifdef SYS_pidfd_open
  // Without one (an old kernel), the end of the error pipe stands in.
  endFd_ = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
#endif
}

void CommandPrinter::TakeErrors() {
  char chunk[4096];
  while (errorFd_ >= 0) {
    const ssize_t got = ::read(errorFd_, chunk, sizeof chunk);
    if (got > 0) {
      const std::size_t room = kKeptErrorBytes - std::min(errors_.size(), kKeptErrorBytes);
      errors_.append(chunk, std::min(room, static_cast<std::size_t>(got)));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else if (got < 0 && errno == EAGAIN) {
      return;
    } else {
      ::close(errorFd_);  // its end, or a failure: nothing more to read
      errorFd_ = -1;
    }
  }
}

bool CommandPrinter::Reap(bool block) {
  int status = 0;
  pid_t done = -1;
  do {
    done = ::waitpid(child_, &status, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) {
    return false;  // still running
  }
  exitStatus_ = done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  child_ = -1;
  return true;
}

void CommandPrinter::Kill() {
  ::kill(-child_, SIGKILL);
  Reap(true);
  CloseAll();
}

console::RuntimeError CommandPrinter::Failure(const char* location) const {
  return console::RuntimeError(console::kWriteFault, location, FirstLine(errors_));
}

void CommandPrinter::WriteLine(std::string_view text) {
  if (fd_ < 0) {
    Start();
  }
  if (!console::WriteAll(fd_, WithLineEnd(text))) {
    ::close(fd_);
    fd_ = -1;
    Reap(true);
    TakeErrors();
    CloseAll();
    throw Failure("Printer.WriteLine");
  }
}

void CommandPrinter::EndJob(console::PrinterWait& wait) {
  title_.clear();  // the next job names itself
  if (fd_ < 0) {
    return;  // nothing was printed
  }
  ::close(fd_);
  fd_ = -1;
  // Its error line is read as it comes, so a command with much to say
  // cannot stall on a full pipe.
  bool ended = false;
  while (!ended && (errorFd_ >= 0 || endFd_ >= 0)) {
    int fds[2];
    std::size_t count = 0;
    for (int fd : {errorFd_, endFd_}) {
      if (fd >= 0) {
        fds[count++] = fd;
      }
    }
    if (!wait.UntilReadable(std::span<const int>(fds, count))) {
      Kill();
      throw console::BreakRequested{};
    }
    TakeErrors();
    ended = Reap(false);
  }
  if (!ended) {
    Reap(true);
  }
  TakeErrors();  // what it wrote just before it ended
  CloseAll();
  if (exitStatus_ != 0) {
    throw Failure("Printer.EndJob");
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
