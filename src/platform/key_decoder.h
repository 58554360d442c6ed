// Turns the bytes a terminal keyboard sends into keys. It is a pure function of
// bytes and the time they arrived: it never reads anything itself. A sequence
// that may still go on (an Escape, an unfinished escape sequence, half a UTF-8
// character) is held back until the next byte decides it, or until
// kEscapeTimeout has passed since its last byte, when it is taken as it stands.
//
// What the bytes become:
//   printable UTF-8              kCharacter; a byte that is not valid UTF-8,
//                                or a character cut short, gives U+FFFD
//   tab (0x09)                   kCharacter '\t'
//   CR or LF                     kEnter; an LF straight after a CR is dropped,
//                                so CR LF is one Enter
//   DEL (0x7F) or BS (0x08)      kBackspace
//   Ctrl-C (0x03)                kBreak
//   other control bytes          kOther, with the byte in `character`
//                                (Ctrl-Z is 0x1A)
//   ESC [ params final (CSI),
//   ESC O x (SS3), ESC + one
//   character (Alt)              one kOther, `character` 0
//   ESC alone, after the timeout kOther, `character` 0x1B
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "console/key.h"

namespace platform {

class KeyDecoder {
 public:
  // Time since any fixed moment; only differences count.
  using Time = std::chrono::milliseconds;

  // The longest gap inside one escape sequence. A terminal sends a whole
  // sequence in one burst, a person cannot type Escape and '[' this fast.
  static constexpr Time kEscapeTimeout{50};

  static constexpr char32_t kEscape = 0x1B;
  static constexpr char32_t kSuspend = 0x1A;  // Ctrl-Z

  // Adds bytes that arrived at `now`. A held-back sequence whose timeout has
  // already passed is decided first, so late bytes never join it.
  void Feed(std::string_view bytes, Time now);
  // The next decoded key, or nullopt when there is none yet (more bytes are
  // needed, or the timeout has not yet passed).
  std::optional<console::Key> Next(Time now);
  // When a held-back sequence will be decided without more bytes; nullopt
  // when nothing is held back.
  std::optional<Time> Deadline() const;

 private:
  enum class State {
    kGround,
    kEscape,  // ESC seen
    kCsi,     // ESC [ and parameter bytes seen
    kSs3,     // ESC O seen
    kUtf8,    // lead byte of a multi-byte character seen
  };

  void Take(unsigned char byte);
  void TakeInGround(unsigned char byte);
  void StartCharacter(unsigned char byte, bool afterEscape);
  // Decides a held-back sequence as it stands.
  void Expire();
  void Emit(console::Key key);

  State state_ = State::kGround;
  std::deque<console::Key> keys_;
  Time lastByte_{0};
  bool afterCarriageReturn_ = false;
  // The character under way: its bits so far, continuation bytes still to
  // come, the range the next byte must be in, and whether an ESC came first.
  char32_t codePoint_ = 0;
  int continuationsLeft_ = 0;
  unsigned char nextLow_ = 0x80;
  unsigned char nextHigh_ = 0xBF;
  bool altCharacter_ = false;
};

}  // namespace platform
