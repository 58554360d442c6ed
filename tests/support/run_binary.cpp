/*
 * Starts the binary as a child with its three standard streams on pipes, feeds it the input and
 * collects what it writes, noting when each piece of output arrived. Run does this for both public
 * runners, which differ only in how they treat the program's pauses. One thread writes the input
 * and another drains the errors while the calling thread drains the output, so that no full pipe
 * can hold the child up. The child is waited for after both of its streams have ended.
 */
#include "support/run_binary.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/pauses.h"

extern char** environ;

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// Everything fd gives until its end, with the arrivals noted when asked.
std::string Drain(int fd, Clock::time_point start = {},
                  std::vector<BinaryRun::Arrival>* arrivals = nullptr) {
  std::string out;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      out.append(chunk, static_cast<std::size_t>(got));
      // The size noted is the running total: pieces of 100 and 50 bytes are kept as 100 and 150,
      // which ArrivalOf relies on.
      if (arrivals != nullptr) {
        arrivals->push_back({Since(start), out.size()});
      }
    } else if (got == 0 || errno != EINTR) {
      return out;
    }
  }
}

BinaryRun Run(const std::string& input, const std::vector<std::pair<std::string, std::string>>& env,
              const std::vector<std::string>& arguments, platform::Pauses pauses) {
  int in[2], out[2], err[2];
  // Close-on-exec, so that a run started meanwhile by another thread holds
  // none of them open.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  const std::string skipPauses = platform::kSkipPausesSetting;
  bool pausesSet = false;
  for (const auto& [name, value] : env) {
    pausesSet = pausesSet || name == skipPauses;
  }
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    // The inherited skip-pauses entry is dropped in every run, as is any variable that env names,
    // so that no name appears twice. The "=" in the prefix spares longer names that begin alike.
    bool replaced = entry.rfind(skipPauses + "=", 0) == 0;
    for (const auto& [name, value] : env) {
      replaced = replaced || entry.rfind(name + "=", 0) == 0;
    }
    if (!replaced) {
      environment.push_back(entry);
    }
  }
  for (const auto& [name, value] : env) {
    environment.push_back(name + "=" + value);
  }
  if (pauses == platform::Pauses::kPassed && !pausesSet) {
    environment.push_back(skipPauses + "=1");
  }
  // envp and argv point into the strings of environment and args, so neither vector may change
  // between here and the spawn.
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::string binary = TURFOMEX_BINARY;
  std::vector<std::string> args{binary};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // Closed after the copies are made. Above all the child must not keep in[1], or it would never
  // see the end of its own input.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t child = -1;
  const Clock::time_point start = Clock::now();
  const int spawned =
      posix_spawn(&child, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (spawned != 0) {
    throw std::runtime_error("spawn " + binary);
  }
  ::signal(SIGPIPE, SIG_IGN);
  // A child that exits early makes write fail, SIGPIPE being ignored, and the feeder stops.
  // Closing the pipe is what gives the child its end of input.
  std::thread feeder([fd = in[1], &input] {
    std::size_t sent = 0;
    while (sent < input.size()) {
      const ssize_t n = ::write(fd, input.data() + sent, input.size() - sent);
      if (n <= 0) {
        break;
      }
      sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  BinaryRun run;
  std::thread errorReader([&] { run.errors = Drain(err[0]); });
  run.output = Drain(out[0], start, &run.arrivals);
  run.outputEnded = Since(start);
  errorReader.join();
  feeder.join();
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace

std::chrono::milliseconds ArrivalOf(const BinaryRun& run, std::string_view text) {
  const std::size_t at = run.output.find(text);
  if (at != std::string::npos) {
    for (const BinaryRun::Arrival& arrival : run.arrivals) {
      // With text at offset 120 and 10 bytes long, arrivals of 100, 125 and 200 give the third: at
      // 125 only half of it was there.
      if (arrival.size >= at + text.size()) {
        return arrival.at;
      }
    }
  }
  return run.outputEnded;
}

BinaryRun RunBinary(const std::string& input,
                    const std::vector<std::pair<std::string, std::string>>& env,
                    const std::vector<std::string>& arguments) {
  return Run(input, env, arguments, platform::Pauses::kPassed);
}

BinaryRun RunBinaryWithPauses(const std::string& input,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::vector<std::string>& arguments) {
  return Run(input, env, arguments, platform::Pauses::kWaited);
}

}  // namespace testing_support
