/*
 * Runs the binary in a forked child whose standard input and output are each the slave side of a
 * new pseudo-terminal or a pipe; its standard error goes to the output pipe. The whole input is
 * written first, then one loop gathers the terminal's and the pipe's output into a single text in
 * the order it is read. The same loop notices the child's end and kills it once the deadline has
 * passed.
 */
#include "support/terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "platform/pauses.h"

extern char** environ;

namespace testing_support {

namespace {

// What can be read now; false at the end (or EIO: the terminal's last user
// has gone).
bool ReadSome(int fd, std::string& into) {
  char chunk[4096];
  const ssize_t got = ::read(fd, chunk, sizeof chunk);
  if (got > 0) {
    into.append(chunk, static_cast<std::size_t>(got));
    return true;
  }
  // An interrupted or empty-handed read is not the end, so the caller keeps the descriptor open.
  return got < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace

TerminalOutcome RunOnTerminal(const TerminalRun& run) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string slaveName = ::ptsname(master);
  const winsize size{25, 80, 0, 0};
  ::ioctl(master, TIOCSWINSZ, &size);
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) {
    throw std::runtime_error("pipe");
  }

  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    // Settings from the caller's own shell must not reach the run, and TERM has to be absent
    // unless the run names one.
    if (entry.rfind("TERM=", 0) != 0 && entry.rfind("TURFOMEX_", 0) != 0) {
      environment.push_back(entry);
    }
  }
  environment.push_back("TURFOMEX_PRINTER=/dev/null");
  environment.push_back(std::string(platform::kSkipPausesSetting) + "=1");
  if (run.term.has_value()) {
    environment.push_back("TERM=" + *run.term);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::string binary = TURFOMEX_BINARY;
  char* argv[] = {binary.data(), nullptr};

  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("fork");
  }
  if (child == 0) {
    ::setsid();
    // After setsid the child has no controlling terminal, and the first terminal it opens becomes
    // that. This happens even when both streams are pipes.
    const int slave = ::open(slaveName.c_str(), O_RDWR);  // the controlling terminal
    ::dup2(run.inputIsTerminal ? slave : in[0], STDIN_FILENO);
    ::dup2(run.outputIsTerminal ? slave : out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    for (int fd : {slave, master, in[0], in[1], out[0], out[1]}) {
      ::close(fd);
    }
    ::execve(binary.c_str(), argv, envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  if (run.inputIsTerminal) {
    // In a terminal's line mode Ctrl-D means end of input only at the start of a line, so
    // run.input should end with a line end.
    const std::string typed = run.input + "\x04";
    (void)!::write(master, typed.data(), typed.size());
  } else {
    (void)!::write(in[1], run.input.data(), run.input.size());
  }
  ::close(in[1]);

  TerminalOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool masterOpen = true;
  bool pipeOpen = true;
  int waitStatus = 0;
  bool ended = false;
  // The pipe may still hold output after the child has ended. Once ended is set, waitpid is not
  // called again, so waitStatus stays as it was.
  while (!ended || pipeOpen) {
    if (!ended && ::waitpid(child, &waitStatus, WNOHANG) == child) {
      ended = true;
    }
    if (!ended && std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
    }
    // poll skips a negative descriptor, so a side that has ended no longer wakes it. The 100 ms
    // limit keeps the child and the deadline checked while nothing arrives.
    pollfd fds[2] = {{masterOpen ? master : -1, POLLIN, 0}, {pipeOpen ? out[0] : -1, POLLIN, 0}};
    if (::poll(fds, 2, 100) > 0) {
      if (fds[0].revents != 0) {
        masterOpen = ReadSome(master, outcome.shown);
      }
      if (fds[1].revents != 0) {
        pipeOpen = ReadSome(out[0], outcome.shown);
      }
    }
    if (ended && masterOpen) {
      // The slave side is closed with the child: read what is left.
      ::fcntl(master, F_SETFL, O_NONBLOCK);
      char chunk[4096];
      ssize_t got = 0;
      while ((got = ::read(master, chunk, sizeof chunk)) > 0) {
        outcome.shown.append(chunk, static_cast<std::size_t>(got));
      }
      masterOpen = false;
    }
  }
  ::close(master);
  ::close(out[0]);
  outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  return outcome;
}

}  // namespace testing_support
