/*
 * Runs a state machine over keyboard bytes and queues the keys it recognises. Feed passes each
 * byte to Take, which acts on state_ and leaves bytes outside a sequence to TakeInGround; finished
 * keys go through Emit into keys_, and Next removes them in order. The state outlives a call, so a
 * sequence may be split over several Feeds. Feed and Next compare their time with lastByte_, so
 * both must be given times from one clock.
 */
#include "platform/key_decoder.h"

#include "text/utf8.h"

namespace platform {

namespace {

constexpr unsigned char kEscapeByte = 0x1B;

// Bytes of a CSI or SS3 sequence (ECMA-48): parameters and intermediates,
// then one final byte.
bool IsSequenceBody(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}
bool IsSequenceFinal(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

console::Key Other(char32_t code = 0) {
  return console::Key{console::Key::Kind::kOther, code};
}

}  // namespace

void KeyDecoder::Emit(console::Key key) {
  keys_.push_back(key);
}

void KeyDecoder::Feed(std::string_view bytes, Time now) {
  if (bytes.empty()) {
    return;
  }
  // Must come before the loop: when '[' arrives 50 ms or more after an ESC, the ESC becomes a key
  // of its own and '[' an ordinary character.
  if (state_ != State::kGround && now - lastByte_ >= kEscapeTimeout) {
    Expire();
  }
  for (char c : bytes) {
    Take(static_cast<unsigned char>(c));
  }
  lastByte_ = now;
}

std::optional<console::Key> KeyDecoder::Next(Time now) {
  // A held-back sequence arrived after the queued keys, so it is looked at only once the queue is
  // empty.
  if (keys_.empty() && state_ != State::kGround && now - lastByte_ >= kEscapeTimeout) {
    Expire();
  }
  if (keys_.empty()) {
    return std::nullopt;
  }
  const console::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<KeyDecoder::Time> KeyDecoder::Deadline() const {
  if (state_ == State::kGround) {
    return std::nullopt;
  }
  return lastByte_ + kEscapeTimeout;
}

void KeyDecoder::Expire() {
  switch (state_) {
    case State::kGround:
      return;
    case State::kEscape:
      Emit(Other(kEscape));
      break;
    case State::kCsi:
    case State::kSs3:
      Emit(Other());
      break;
    case State::kUtf8:
      Emit(altCharacter_ ? Other() : console::Key::Character(text::kReplacementCharacter));
      break;
  }
  state_ = State::kGround;
}

void KeyDecoder::StartCharacter(unsigned char byte, bool afterEscape) {
  // Lead bytes and the range of the byte after each (RFC 3629), so that
  // overlong forms and surrogates are refused at their second byte.
  int continuations = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (byte >= 0xC2 && byte <= 0xDF) {
    continuations = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    continuations = 2;
    low = byte == 0xE0 ? 0xA0 : 0x80;
    high = byte == 0xED ? 0x9F : 0xBF;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    continuations = 3;
    low = byte == 0xF0 ? 0x90 : 0x80;
    high = byte == 0xF4 ? 0x8F : 0xBF;
  } else {
    Emit(afterEscape ? Other() : console::Key::Character(text::kReplacementCharacter));
    state_ = State::kGround;
    return;
  }
  // Keeps the payload bits of the lead byte: five, four or three for one, two or three
  // continuations. For E2 82 AC the mask is 0x0F and leaves 2; Take then shifts in six bits a
  // byte, giving 0x82 and finally U+20AC.
  codePoint_ = byte & (0x3F >> continuations);
  continuationsLeft_ = continuations;
  nextLow_ = low;
  nextHigh_ = high;
  altCharacter_ = afterEscape;
  state_ = State::kUtf8;
}

void KeyDecoder::TakeInGround(unsigned char byte) {
  // Any byte taken here clears the mark, so only the LF directly after a CR is dropped: CR LF LF
  // gives two Enters.
  const bool afterCarriageReturn = afterCarriageReturn_;
  afterCarriageReturn_ = false;
  switch (byte) {
    case kEscapeByte:
      state_ = State::kEscape;
      return;
    case '\r':
      afterCarriageReturn_ = true;
      Emit(console::Key::Of(console::Key::Kind::kEnter));
      return;
    case '\n':
      if (!afterCarriageReturn) {
        Emit(console::Key::Of(console::Key::Kind::kEnter));
      }
      return;
    case 0x7F:
    case 0x08:
      Emit(console::Key::Of(console::Key::Kind::kBackspace));
      return;
    case 0x03:
      Emit(console::Key::Of(console::Key::Kind::kBreak));
      return;
    case '\t':
      Emit(console::Key::Character(U'\t'));
      return;
    default:
      break;
  }
  if (byte < 0x20) {
    Emit(Other(byte));
  } else if (byte < 0x80) {
    Emit(console::Key::Character(byte));
  } else {
    StartCharacter(byte, false);
  }
}

void KeyDecoder::Take(unsigned char byte) {
  switch (state_) {
    case State::kGround:
      TakeInGround(byte);
      return;

    case State::kEscape:
      if (byte == '[') {
        state_ = State::kCsi;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else if (byte == kEscapeByte) {
        // The state stays kEscape, so the second ESC is held back in its turn and may still open a
        // sequence: ESC ESC [ A gives two keys.
        Emit(Other(kEscape));  // the first Escape stood alone
      } else if (byte >= 0x80) {
        StartCharacter(byte, true);  // Alt with a non-ASCII character
      } else if (byte < 0x20) {
        // A control key after Escape is a key of its own (Ctrl-C stays a break).
        Emit(Other(kEscape));
        state_ = State::kGround;
        TakeInGround(byte);
      } else {
        Emit(Other());  // Alt with an ASCII character, or Alt-Backspace
        state_ = State::kGround;
      }
      return;

    case State::kCsi:
    case State::kSs3:
      // Parameters are swallowed without being kept, so ESC [ 1 ; 5 C ends as one kOther at the C.
      if (IsSequenceBody(byte)) {
        return;
      }
      Emit(Other());
      state_ = State::kGround;
      if (!IsSequenceFinal(byte)) {
        TakeInGround(byte);  // a broken sequence ends before this byte
      }
      return;

    case State::kUtf8:
      // The byte that breaks a character is not part of it and is decoded afresh: E2 followed by
      // 'A' gives U+FFFD and then 'A'.
      if (byte < nextLow_ || byte > nextHigh_) {
        Emit(altCharacter_ ? Other() : console::Key::Character(text::kReplacementCharacter));
        state_ = State::kGround;
        TakeInGround(byte);
        return;
      }
      codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
      // Only the byte after the lead can have a narrower range; the later ones take the full
      // continuation range.
      nextLow_ = 0x80;
      nextHigh_ = 0xBF;
      if (--continuationsLeft_ == 0) {
        Emit(altCharacter_ ? Other() : console::Key::Character(codePoint_));
        state_ = State::kGround;
      }
      return;
  }
}

}  // namespace platform
