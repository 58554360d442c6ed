// How many columns a character takes when a terminal or a printer shows it.
// The painter shows every character that is not single-column (a control, a
// wide East Asian character, a combining mark) as '?', so that one cell of
// the screen model is always one column on the terminal and the layout never
// shifts; text written elsewhere keeps its characters and is measured by
// their columns.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// Decided by the C library's wcwidth under a UTF-8 locale when the system has
// one (the user's own, else C.UTF-8), otherwise by a small built-in table of
// zero-width and wide ranges. Controls (C0, DEL, C1) are never single-column.
bool IsSingleColumn(char32_t character);

// 0 for a combining mark or a zero-width format character, 2 for a wide or
// full-width East Asian character or emoji, otherwise 1 (a control counts 1:
// such text is blanked before it is shown).
int ColumnsOf(char32_t character);

// The columns of a whole text: the sum of its characters' columns.
std::size_t ColumnCount(std::string_view text);

}  // namespace text
