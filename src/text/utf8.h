// UTF-8 text as the console sees it: one character is one code point, one
// screen cell and one Backspace. Bytes that are not valid UTF-8 become U+FFFD,
// so every text inside the program is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t character);

// Decodes the next character of text starting at pos and advances pos past it;
// an invalid or truncated sequence yields U+FFFD and advances one byte.
char32_t NextCharacter(std::string_view text, std::size_t& pos);

// text with every invalid byte replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);

// The control characters: C0 (below U+0020), DEL (U+007F) and C1 (U+0080
// to U+009F).
bool IsControl(char32_t character);
// text as SanitizeUtf8 makes it, with every control character a blank: a
// typed line as the program keeps it, so that no control code it holds
// reaches the screen, a transcript or the printer.
std::string BlankControls(std::string_view text);

// Number of characters (code points) in text.
std::size_t CharacterCount(std::string_view text);

// The first maxCharacters characters of text, never half a character.
std::string FirstCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace text
