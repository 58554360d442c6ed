/*
 * Feeds raw keyboard bytes to the decoder and compares the keys that come out, written as short
 * words. Feed takes the bytes of one read with their arrival time, Next gives keys as of a given
 * time, and Deadline tells when an unfinished tail will be settled. The times are plain numbers
 * chosen by the tests, so the timeout is checked to the millisecond without waiting, as long as a
 * test passes them in rising order.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"

namespace platform {
namespace {

using namespace ::console;

using Kind = Key::Kind;
using Time = KeyDecoder::Time;
using namespace std::chrono_literals;

// A key as a short word, so that a failure shows the whole sequence.
std::string Describe(const Key& key) {
  switch (key.kind) {
    case Kind::kCharacter: {
      if (key.character == text::kReplacementCharacter) {
        return "FFFD";
      }
      std::string text = "'";
      text::AppendUtf8(text, key.character);
      return text + "'";
    }
    case Kind::kEnter:
      return "Enter";
    case Kind::kBackspace:
      return "Backspace";
    case Kind::kBreak:
      return "Break";
    case Kind::kEndOfInput:
      return "End";
    case Kind::kOther:
      // One kind covers three outcomes, told apart by the character: the escape code for a lone
      // Escape, 0 for a whole escape sequence whatever its bytes, and otherwise the code of a
      // control key, so byte 0x1A reads Control26.
      if (key.character == KeyDecoder::kEscape) {
        return "Escape";
      }
      return key.character == 0 ? "Sequence" : "Control" + std::to_string(key.character);
  }
  return "?";
}

std::vector<std::string> Drain(KeyDecoder& decoder, Time now) {
  std::vector<std::string> keys;
  // Next gives nothing both when no bytes are left and when the tail may still grow, so bytes can
  // remain in the decoder after this loop.
  while (std::optional<Key> key = decoder.Next(now)) {
    keys.push_back(Describe(*key));
  }
  return keys;
}

struct Chunk {
  std::string bytes;
  Time at;
};

struct Case {
  const char* name;
  std::vector<Chunk> chunks;  // each one read() of the keyboard
  std::vector<std::string> keys;
};

// Keys taken after every chunk has arrived and the timeout has passed.
std::vector<std::string> Decode(const std::vector<Chunk>& chunks) {
  KeyDecoder decoder;
  for (const Chunk& chunk : chunks) {
    decoder.Feed(chunk.bytes, chunk.at);
  }
  // There must be at least one chunk. No key is taken between chunks, so a gap that is too long
  // has to be noticed from the arrival times: ESC at 0 ms and "[A" at 60 ms still give Escape and
  // two characters.
  return Drain(decoder, chunks.back().at + KeyDecoder::kEscapeTimeout);
}

TEST(KeyDecoder, DecodesEachKindOfKeyFromTheBytesOfOneOrMoreReads) {
  // Some literals are split before the letter a because it is a hex digit and would otherwise be
  // read as part of the \x escape. A character cut short gives one FFFD for its valid beginning,
  // so E2 82 gives one, while in E0 80 80 the second byte already cannot follow the first and each
  // byte gives its own.
  const std::vector<Case> cases = {
      {"ascii", {{"aZ 9", 0ms}}, {"'a'", "'Z'", "' '", "'9'"}},
      {"utf8", {{"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x8E", 0ms}}, {"'é'", "'€'", "'🐎'"}},
      {"utf8 split over reads", {{"\xE2", 0ms}, {"\x82", 1ms}, {"\xAC", 2ms}}, {"'€'"}},
      {"enter keys", {{"\r\n\r\r\n", 0ms}}, {"Enter", "Enter", "Enter"}},
      {"lf after cr in the next read", {{"a\r", 0ms}, {"\nb", 1ms}}, {"'a'", "Enter", "'b'"}},
      {"lf alone", {{"\n\n", 0ms}}, {"Enter", "Enter"}},
      {"backspace and delete", {{"\x7F\x08", 0ms}}, {"Backspace", "Backspace"}},
      {"ctrl-c", {{"\x03", 0ms}}, {"Break"}},
      {"tab is a character", {{"\t", 0ms}}, {"'\t'"}},
      {"other controls", {{"\x01\x1A\x1C", 0ms}}, {"Control1", "Control26", "Control28"}},
      {"arrow", {{"\x1B[A", 0ms}}, {"Sequence"}},
      {"csi with parameters", {{"\x1B[1;5C\x1B[15~x", 0ms}}, {"Sequence", "Sequence", "'x'"}},
      {"ss3 function key", {{"\x1BOPq", 0ms}}, {"Sequence", "'q'"}},
      {"alt letter", {{"\x1Bx", 0ms}}, {"Sequence"}},
      {"alt non-ascii letter", {{"\x1B\xC3\xA9z", 0ms}}, {"Sequence", "'z'"}},
      {"csi split over reads",
       {{"\x1B", 0ms}, {"[", 10ms}, {"2", 20ms}, {"4~", 30ms}},
       {"Sequence"}},
      {"escape escape", {{"\x1B\x1B[B", 0ms}}, {"Escape", "Sequence"}},
      {"ctrl-c inside a sequence", {{"\x1B[1\x03", 0ms}}, {"Sequence", "Break"}},
      {"enter after escape", {{"\x1B\r", 0ms}}, {"Escape", "Enter"}},
      {"stray continuation byte",
       {{"\x80"
         "a",
         0ms}},
       {"FFFD", "'a'"}},
      {"impossible bytes",
       {{"\xC0\xFF"
         "a",
         0ms}},
       {"FFFD", "FFFD", "'a'"}},
      {"cut-short character",
       {{"\xE2\x82"
         "a",
         0ms}},
       {"FFFD", "'a'"}},
      {"overlong form", {{"\xE0\x80\x80", 0ms}}, {"FFFD", "FFFD", "FFFD"}},
      {"surrogate", {{"\xED\xA0\x80", 0ms}}, {"FFFD", "FFFD", "FFFD"}},
      {"beyond U+10FFFF", {{"\xF4\x90\x80\x80", 0ms}}, {"FFFD", "FFFD", "FFFD", "FFFD"}},
      {"half a character at the timeout", {{"\xC3", 0ms}}, {"FFFD"}},
      {"unfinished sequence at the timeout", {{"\x1B[12", 0ms}}, {"Sequence"}},
      {"late bytes do not join an escape", {{"\x1B", 0ms}, {"[A", 60ms}}, {"Escape", "'['", "'A'"}},
      {"late byte ends half a character", {{"\xC3", 0ms}, {"\xA9", 50ms}}, {"FFFD", "FFFD"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.chunks), c.keys) << c.name;
  }
}

TEST(KeyDecoder, LoneEscapeIsDecidedFiftyMillisecondsAfterItsLastByte) {
  KeyDecoder decoder;
  decoder.Feed("\x1B", 1000ms);
  // The limit itself counts as expired: at 1049 ms the escape still waits, at 1050 ms it is a key.
  EXPECT_EQ(decoder.Deadline(), 1050ms);
  EXPECT_TRUE(Drain(decoder, 1000ms).empty());
  EXPECT_TRUE(Drain(decoder, 1049ms).empty());
  EXPECT_EQ(Drain(decoder, 1050ms), std::vector<std::string>{"Escape"});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);

  // Each byte of an unfinished sequence restarts the wait.
  decoder.Feed("\x1B[", 2000ms);
  decoder.Feed("1", 2049ms);
  // Counted from the first byte the wait would have ended at 2050 ms; counted from the byte at
  // 2049 ms it lasts until 2099 ms. The final letter then completes the sequence with no further
  // wait.
  EXPECT_TRUE(Drain(decoder, 2098ms).empty());
  decoder.Feed("A", 2098ms);
  EXPECT_EQ(Drain(decoder, 2098ms), std::vector<std::string>{"Sequence"});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(KeyDecoder, CompleteKeysComeAtOnceAndOnlyTheUnfinishedTailWaits) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1B[", 0ms);
  EXPECT_EQ(Drain(decoder, 0ms), (std::vector<std::string>{"'a'", "'b'"}));
  EXPECT_EQ(decoder.Deadline(), 50ms);
  // B completes the sequence begun in the previous read, and C3 opens a character that has to wait
  // in its turn until A9 arrives.
  decoder.Feed("B\xC3", 5ms);
  EXPECT_EQ(Drain(decoder, 5ms), std::vector<std::string>{"Sequence"});
  decoder.Feed("\xA9", 6ms);
  EXPECT_EQ(Drain(decoder, 6ms), std::vector<std::string>{"'é'"});
}

}  // namespace
}  // namespace platform
