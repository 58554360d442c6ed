// The text of a race file as the TOML library is given it. The library's
// test for Unicode whitespace (toml++ 3.3) has undefined behaviour for three
// blocks of characters when one stands where whitespace could be (a letter
// with an accent outside quotes, say). Before parsing, each such character is
// moved to the supplementary private use area (plane 15), where the test is
// well defined and gives the same answer, "not whitespace"; every text that
// comes back from the library is moved back. One character stays one
// character, so lines and columns are unchanged. A file that holds plane-15
// characters of its own, or escapes of them ("\U000F...."), is refused, as
// the move could not be told apart from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace racefile {

// The content with the characters moved; the content itself when it has
// none (every ASCII file).
std::string GuardedForParser(std::string_view content);

// A text from the library with the moved characters put back.
std::string Unguarded(std::string_view text);

// Where the first plane-15 private-use character of content, or the escape of
// one, stands (line and column from 1, counted in characters as the library
// counts them).
struct TextPlace {
  uint32_t line;
  uint32_t column;
};
std::optional<TextPlace> FindPlane15Character(std::string_view content);

// A plane-15 private-use character, which race files do not hold.
bool IsPlane15Character(char32_t c);

}  // namespace racefile
