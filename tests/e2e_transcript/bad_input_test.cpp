// Input no racing paper would give, through the real binary in transcript
// mode: lines of 100000 characters, bytes that are not UTF-8, control
// characters inside answers, and standard descriptors that are closed. The
// program must neither crash nor hang, and must go on with the race or end
// with its runtime error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/lines.h"
#include "support/race_script.h"
#include "support/run_binary.h"
#include "text/right_aligned.h"
#include "text/utf8.h"

namespace {

using testing_support::AsAnswerFile;
using testing_support::IndexOf;
using testing_support::RaceAnswers;
using testing_support::RaceScript;
using testing_support::ReadFile;
using testing_support::RunBinary;
using testing_support::TempDir;
using text::RightAligned;

using Lines = std::vector<std::string>;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const std::string kNotANumber =
    "The program is expecting a whole number ... \n"
    "Please try again.\n"
    "\n";

TEST(BadInput, LongLinesBadBytesAndControlCharactersAreTakenAndTheRaceGoesOn) {
  const std::string longName(100000, 'A');
  const std::string oddBytes =
      "\xFF\xFE"
      "BAD\xC3";  // not UTF-8, and half a character
  // Escape sequence, bell, tab, delete, carriage return and NUL inside a name.
  const std::string controls = std::string(
                                   "ESC\x1b[31mBEL\x07TAB\tDEL\x7F"
                                   "CR\rNUL") +
                               '\0';
  Lines race = RaceAnswers(RaceScript{.runners = 3, .racesEach = 1});
  const std::size_t first = IndexOf(race, "ARKLE");
  race[first] = longName;
  race.insert(race.begin() + static_cast<std::ptrdiff_t>(first) + 1,
              {std::string(100000, '9'), std::string(100000, 'x')});  // two ages refused
  race[IndexOf(race, "MILL HOUSE")] = oddBytes;
  race[IndexOf(race, "DESERT ORCHID")] = controls;
  Lines answers = {std::string(100000, 'x'), "N", "", "Y", "Y"};  // a colour answer of 100000
  answers.insert(answers.end(), race.begin(), race.end());

  const auto run = RunBinary(AsAnswerFile(answers), {{"TURFOMEX_PRINTER", "/dev/null"}});
  ASSERT_EQ(run.status, 0) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000
                                                                         : 0);
  EXPECT_EQ(run.errors, "");
  const std::string& out = run.output;

  // A long line counts by its first character at a yes/no question, and by
  // its first 255 characters everywhere.
  const std::string a255(255, 'A');
  EXPECT_NE(out.find("Is your monitor colour? ... y/n " + std::string(255, 'x') +
                     "\n\n"
                     "Is your monitor colour? ... y/n N\n"),
            std::string::npos);
  EXPECT_NE(out.find("( \"*\" to end input )  " + a255 +
                     "\n\n"
                     "Type in the age of the horse ... " +
                     std::string(255, '9') + "\n" + kNotANumber + std::string(255, 'x') + "\n" +
                     kNotANumber + "4\n"),
            std::string::npos);
  EXPECT_EQ(out.find(a255 + "A"), std::string::npos);

  // The screen shows one blank for each control character, and the
  // transcript, which may itself be shown on a terminal, says the same.
  const std::string controlsShown = "ESC [31mBEL TAB DEL CR NUL ";
  EXPECT_NE(out.find("Please check the following race details.\n\n"
                     "             HORSE         AGE STONES POUNDS    DRAW\n\n"
                     "  1  " +
                     a255 +
                     "    4      9      1       1\n"
                     "  2  " +
                     RightAligned(kReplacement + kReplacement + "BAD" + kReplacement, 20) +
                     "    5     10      2       2\n"
                     "  3  " +
                     controlsShown + "    6      8      3       3\n"),
            std::string::npos)
      << out.substr(out.find("Please check the following"), 900);
  for (std::size_t at = 0; at < out.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(out[at]);
    ASSERT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F))
        << "control byte " << int{byte} << " at " << at << ": "
        << out.substr(at > 40 ? at - 40 : 0, 80);
  }
  EXPECT_EQ(text::SanitizeUtf8(out), out) << "the transcript is valid UTF-8";

  // Every runner went through its past race to the report and the farewell.
  EXPECT_NE(out.find("Horse:-  " + controlsShown + "\n"), std::string::npos);
  EXPECT_NE(out.find("THE TOP-RATED HORSE IS:-  "), std::string::npos);
  EXPECT_NE(out.find("Press any key to clear the screen. \n"), std::string::npos);
  EXPECT_NE(out.find("GOOD LUCK!\n"), std::string::npos);
}

// How the example race starts: its answers on standard input, or standard
// input closed too; standard output closed, or a pipe nobody reads.
enum class Closed { kOutput, kUnreadPipe, kInputAndOutput };

// The run, at most 20 seconds. The status is -1 when it had to be killed.
struct ClosedRun {
  int status = -1;
  std::string errors;
};

ClosedRun RunWithClosed(Closed closed) {
  const TempDir dir;
  const std::string answers =
      std::string(TURFOMEX_SOURCE_DIR) + "/examples/catterick-flat-race.txt";
  const bool closePipe = closed == Closed::kUnreadPipe;
  int pipeFds[2] = {-1, -1};
  if (closePipe && ::pipe(pipeFds) != 0) {
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (closed == Closed::kInputAndOutput) {
    posix_spawn_file_actions_addclose(&actions, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, answers.c_str(), O_RDONLY, 0);
  }
  if (closePipe) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  } else {
    posix_spawn_file_actions_addclose(&actions, 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, dir.Path("errors").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string binary = TURFOMEX_BINARY;
  std::string printer = "TURFOMEX_PRINTER=" + dir.Path("lpt1");
  char* argv[] = {binary.data(), nullptr};
  char* envp[] = {printer.data(), nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, binary.c_str(), &actions, nullptr, argv, envp);
  posix_spawn_file_actions_destroy(&actions);
  if (closePipe) {
    ::close(pipeFds[0]);  // nobody reads: the first write finds a closed pipe
    ::close(pipeFds[1]);
  }
  ClosedRun run;
  if (spawned != 0) {
    return run;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  pid_t done = 0;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == child) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  } else {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  run.errors = ReadFile(dir.Path("errors"));
  // The printer file was opened first: it must not have taken the place of
  // a closed standard descriptor.
  EXPECT_EQ(ReadFile(dir.Path("lpt1")), "") << "no screen text goes to the printer";
  return run;
}

TEST(BadInput, ClosedStandardDescriptorsEndWithWriteError101NotAHang) {
  const struct {
    Closed closed;
    const char* what;
  } cases[] = {
      {Closed::kOutput, "standard output closed"},
      {Closed::kUnreadPipe, "a pipe nobody reads"},
      {Closed::kInputAndOutput, "standard input and output both closed"},
  };
  for (const auto& c : cases) {
    const ClosedRun run = RunWithClosed(c.closed);
    ASSERT_NE(run.status, -1) << c.what << ": still running after 20 seconds";
    EXPECT_EQ(run.status, 101) << c.what;
    EXPECT_EQ(run.errors, "Runtime error 101 at Console.Write\n") << c.what;
  }
}

}  // namespace
