/*
 * Runs the stream device, alone and under a Console, with plain files as keyboard and screen. Each
 * test builds a Fixture, passes its descriptors to a device, and compares the lines read or the
 * bytes that reached the output file. Where the output is checked, a WaitKey or a Delay has come
 * first, because console text need not reach the descriptor at the moment it is written.
 */
#include "platform/stream_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "console/console.h"
#include "support/files.h"
#include "support/run_binary.h"

namespace platform {
namespace {

using namespace ::console;

// The keyboard is a file of typed lines; the screen another file.
struct Fixture {
  // The output file is created empty first: the open for writing has no O_CREAT and would fail on
  // a missing file.
  explicit Fixture(const std::string& typed) {
    testing_support::WriteFile(dir.Path("in"), typed);
    outPath = dir.Path("out");
    testing_support::WriteFile(outPath, "");
    in = ::open(dir.Path("in").c_str(), O_RDONLY);
    out = ::open(outPath.c_str(), O_WRONLY);
  }
  // This body runs before the members are destroyed, so both descriptors are closed before dir
  // goes.
  ~Fixture() {
    ::close(in);
    ::close(out);
  }
  std::string Written() const { return testing_support::ReadFile(outPath); }

  testing_support::TempDir dir;
  std::string outPath;
  int in = -1;
  int out = -1;
};

TEST(StreamDevice, LinesEndAtLfOrCrLfAndALastLineNeedsNoLineEnd) {
  Fixture f("one\r\ntwo\n\nlast");
  StreamDevice device(f.in, f.out, true);
  EXPECT_EQ(device.ReadLine(), "one");
  EXPECT_EQ(device.ReadLine(), "two");
  // An empty line is an empty string, distinct from the nullopt that marks the end of input and is
  // given again on a further read.
  EXPECT_EQ(device.ReadLine(), "");
  EXPECT_EQ(device.ReadLine(), "last");
  EXPECT_EQ(device.ReadLine(), std::nullopt);
  EXPECT_EQ(device.ReadLine(), std::nullopt);
}

TEST(StreamDevice, TheTranscriptHoldsTextEchoedLinesAndLineEndsOnly) {
  Fixture f("N\nkey\n");
  StreamDevice device(f.in, f.out, true);
  Console con(device);
  con.SetTextColour(4);
  con.Write("Colour? ");
  EXPECT_EQ(con.ReadLine(), "N");
  con.SetWindow(1, 4, 80, 25);
  con.ClearWindow();
  con.GotoXY(5, 5);
  con.WriteLine("after");
  con.WaitKey();  // takes a whole line, not echoed
  // The N is the echo of the line read; "key" is absent, and the colour, window, clearing and
  // cursor calls leave no bytes.
  EXPECT_EQ(f.Written(), "Colour? N\nafter\n");
}

TEST(StreamDevice, AVeryLongLineIsCutToTheLongestLineTheEditorTakes) {
  Fixture f(std::string(100000, 'x') + "\nnext\n");
  StreamDevice device(f.in, f.out, true);
  Console con(device);
  EXPECT_EQ(con.ReadLine(), std::string(kLongestLine, 'x'));
  // The rest of the long line is dropped up to its LF; otherwise this read would return more of
  // the x's.
  EXPECT_EQ(con.ReadLine(), "next");
}

TEST(StreamDevice, AFailedWriteIsRuntimeError101) {
  Fixture f("");
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  StreamDevice device(f.in, full, true);
  Console con(device);
  // Outside the try on purpose: the failure is expected from Delay, when the text is sent, though
  // the message names Console.Write.
  con.WriteLine("lost");
  try {
    con.Delay(0);  // the text is sent before the wait
    FAIL();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Message(), "Runtime error 101 at Console.Write");
  }
  ::close(full);
}

TEST(StreamDevice, APauseSendsTheTextFirstAndLastsItsTimeUnlessPassed) {
  using std::chrono::milliseconds;
  // The waited case has a wide upper limit so that a slow machine still passes; the passed case
  // asks for 60000 ms and must return in under 1000.
  const struct {
    Pauses pauses;
    int length;  // milliseconds
    milliseconds atLeast;
    milliseconds below;
  } cases[] = {
      {Pauses::kWaited, 300, milliseconds(300), milliseconds(60000)},
      {Pauses::kPassed, 60000, milliseconds(0), milliseconds(1000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Fixture f("");
    StreamDevice device(f.in, f.out, true, c.pauses);
    Console con(device);
    con.WriteLine("GOOD LUCK!");
    const auto start = std::chrono::steady_clock::now();
    con.Delay(c.length);
    const auto took = std::chrono::steady_clock::now() - start;
    // The device is still alive here, so it is the pause, not a destructor, that sent the text.
    EXPECT_EQ(f.Written(), "GOOD LUCK!\n");
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
  }
}

}  // namespace
}  // namespace platform
