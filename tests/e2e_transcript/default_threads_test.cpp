// `analyse` without -j uses every core of the machine, with -j N N threads,
// and writes what one thread writes; `record` rates on every core. The
// threads are counted from outside, in /proc, while the binary runs:
// analyse's workers are held each on a race file that is a pipe no one has
// written yet, so that every worker is waiting at once; record's are counted
// as it rates a large book.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "resultsfile/results_generator.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace {

using testing_support::BinaryRun;
using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using testing_support::WriteFile;

using Clock = std::chrono::steady_clock;

// The threads of a running process; 0 once it is gone.
int ThreadsOf(pid_t pid) {
  int count = 0;
  DIR* tasks = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
  if (tasks == nullptr) {
    return 0;
  }
  while (const dirent* entry = readdir(tasks)) {
    count += entry->d_name[0] != '.' ? 1 : 0;
  }
  closedir(tasks);
  return count;
}

// The binary started with the arguments, its output and errors going to
// files of the folder; watch(pid) is called while it runs, and the run is
// what it wrote and its status.
BinaryRun RunWatched(const std::vector<std::string>& arguments, const TempDir& folder,
                     const std::function<void(pid_t)>& watch) {
  const std::string out = folder.Path("watched.out");
  const std::string errors = folder.Path("watched.err");
  std::vector<std::string> words = {TURFOMEX_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int errFd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int inFd = ::open("/dev/null", O_RDONLY);
    ::dup2(inFd, STDIN_FILENO);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(errFd, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  watch(child);
  int status = 0;
  ::waitpid(child, &status, 0);
  BinaryRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = ReadFile(out);
  run.errors = ReadFile(errors);
  return run;
}

// Whether the process has ended (it is then reaped by RunWatched's wait).
bool Ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

std::string RaceFile(int race) {
  const std::string time = std::to_string(1 + race % 9) + "." + std::to_string(10 + race % 50);
  return "turfomex = 1\n[race]\ntype = \"flat\"\ncourse = \"YORK\"\ndate = 2026-06-20\ntime = \"" +
         time +
         "\"\nfurlongs = 6\n"
         "[[runners]]\nname = \"SEA BIRD\"\nage = 4\nweight = \"9-0\"\ndraw = 1\nprice = \"" +
         std::to_string(1 + race % 7) +
         "/1\"\n"
         "[[runners]]\nname = \"NEVER DARK\"\nage = 5\nweight = \"9-4\"\ndraw = 2\nprice = "
         "\"3/1\"\n";
}

unsigned Cores() {
  return std::thread::hardware_concurrency();
}

// Analyses race files that are pipes: each worker that opens one waits
// there until it is written. The threads counted once as many as there are
// to be wait (or, when they never come, after a while); then each pipe is
// written in turn.
BinaryRun AnalyseHeld(const std::vector<std::string>& jobs, const std::vector<std::string>& files,
                      const TempDir& folder, int expected, int& counted) {
  std::vector<std::string> arguments = {"analyse"};
  arguments.insert(arguments.end(), jobs.begin(), jobs.end());
  arguments.insert(arguments.end(), files.begin(), files.end());
  for (const std::string& file : files) {
    ::unlink(file.c_str());
    EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
  }
  return RunWatched(arguments, folder, [&](pid_t pid) {
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(20);
    counted = ThreadsOf(pid);
    while (counted < expected && Clock::now() < giveUp && !Ended(pid)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      counted = ThreadsOf(pid);
    }
    // A moment more, so that a thread too many would be seen too.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    counted = std::max(counted, ThreadsOf(pid));
    for (std::size_t i = 0; i < files.size(); ++i) {
      // Opened without waiting, so that a binary that has gone never holds
      // the test: a pipe with no reader yet is tried again.
      int fd = -1;
      while ((fd = ::open(files[i].c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
             !Ended(pid)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (fd < 0) {
        ADD_FAILURE() << files[i] << " was never opened";
        return;
      }
      const std::string text = RaceFile(static_cast<int>(i));
      ::fcntl(fd, F_SETFL, 0);
      EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      ::close(fd);
    }
  });
}

TEST(DefaultThreads, AnalyseUsesEveryCoreWithoutJobsAndWritesWhatOneThreadWrites) {
  const int cores = static_cast<int>(Cores());
  if (cores < 2) {
    GTEST_SKIP() << "one core: no thread beside the first";
  }
  TempDir folder;
  std::vector<std::string> files;
  for (int i = 0; i < cores + 3; ++i) {
    files.push_back(folder.Path("race" + std::to_string(i) + ".toml"));
  }
  // On one thread the calling thread does the work, and what it has
  // besides (a sanitizer's, say) is the same in every run.
  int alone = 0;
  const BinaryRun one = AnalyseHeld({"-j", "1"}, files, folder, 1, alone);
  ASSERT_EQ(one.status, 0) << one.errors;
  ASSERT_GE(alone, 1);
  const struct {
    std::vector<std::string> jobs;
    int workers;  // beside the calling thread, which waits for them
  } cases[] = {{{"-j", "3"}, 3}, {{}, cores}, {{"--jobs", "2"}, 2}};
  for (const auto& c : cases) {
    int counted = 0;
    const BinaryRun run = AnalyseHeld(c.jobs, files, folder, alone + c.workers, counted);
    EXPECT_EQ(counted, alone + c.workers) << c.workers;
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, one.output);
    EXPECT_EQ(run.errors, one.errors);
  }
  // The files as files, read on one thread, give the same analysis.
  for (std::size_t i = 0; i < files.size(); ++i) {
    ::unlink(files[i].c_str());
    WriteFile(files[i], RaceFile(static_cast<int>(i)));
  }
  std::vector<std::string> plain = {"analyse", "-j", "1"};
  plain.insert(plain.end(), files.begin(), files.end());
  EXPECT_EQ(RunBinary("", {}, plain).output, one.output);
}

// The most threads the record's run had at once, sampled as it runs.
BinaryRun RecordCounted(const std::vector<std::string>& arguments, const TempDir& folder,
                        int& most) {
  most = 0;
  return RunWatched(arguments, folder, [&](pid_t pid) {
    while (!Ended(pid)) {
      most = std::max(most, ThreadsOf(pid));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
}

// record has no -j: it rates on every core, beside the calling thread that
// hands the races on.
TEST(DefaultThreads, RecordRatesOnEveryCore) {
  const int cores = static_cast<int>(Cores());
  if (cores < 2) {
    GTEST_SKIP() << "one core: no thread beside the first";
  }
  TempDir folder;
  const std::string book = folder.Path("form.book");
  std::ostringstream season;
  testing_support::WriteSeason(season, resultsfile::Layout::kScraper, 40000);
  WriteFile(folder.Path("season.csv"), season.str());
  ASSERT_EQ(RunBinary("", {}, {"import", "--book", book, folder.Path("season.csv")}).status, 0);
  int most = 0;
  const BinaryRun run = RecordCounted({"record", "--book", book}, folder, most);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(most, 1 + cores);
  EXPECT_EQ(run.output.rfind("The method's record", 0), 0U) << run.output.substr(0, 200);
}

}  // namespace
