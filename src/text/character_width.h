// Whether a character takes exactly one column when a terminal shows it. The
// painter shows every other character (a control, a wide East Asian
// character, a combining mark) as '?', so that one cell of the screen model
// is always one column on the terminal and the layout never shifts.
#pragma once

namespace text {

// Decided by the C library's wcwidth under a UTF-8 locale when the system has
// one (the user's own, else C.UTF-8), otherwise by a small built-in table of
// zero-width and wide ranges. Controls (C0, DEL, C1) are never single-column.
bool IsSingleColumn(char32_t character);

}  // namespace text
