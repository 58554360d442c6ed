// One key press as the console reads it. An escape sequence (an arrow or a
// function key) is one key of kind kOther, so none of its bytes reach a prompt.
#pragma once

namespace console {

struct Key {
  enum class Kind {
    kCharacter,   // a printable character, in `character`
    kEnter,       // Enter (CR or LF)
    kBackspace,   // Backspace or Delete
    kBreak,       // Ctrl-C
    kOther,       // any other key: control keys, arrows, function keys
    kEndOfInput,  // the keyboard is closed
  };

  Kind kind = Kind::kOther;
  char32_t character = 0;

  static Key Character(char32_t c) { return Key{Kind::kCharacter, c}; }
  static Key Of(Kind kind) { return Key{kind, 0}; }
};

}  // namespace console
