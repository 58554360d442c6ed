// Text of one line: what a name, a course or a time read from a file must
// be, and how any text from outside is shown in a message, so that nothing
// read can move the cursor, change the terminal or start a new line on the
// screen, in a transcript or on paper.
#pragma once

#include <string>
#include <string_view>

namespace text {

// A character that has no place in one line of text: a control character
// (C0 with tab, carriage return and NUL, DEL, C1; see IsControl) or the line
// and paragraph separators U+2028 and U+2029.
bool BreaksOneLine(char32_t character);

// True when text is valid UTF-8 and holds no character that BreaksOneLine.
bool IsOneLineText(std::string_view text);

// text with every character that BreaksOneLine, and every byte that is not
// valid UTF-8, shown as `shown` (one character for each): for quoting in a
// message whatever a file or a command line held.
std::string OneLineShown(std::string_view text, char shown = '?');

}  // namespace text
