// The columns of the record's text report: a figure to so many decimal
// places, text padded to a width on the right or the left, a heading
// underlined, and the table of selections, shared by the method's record and
// by the record of any other price shown beside it.
#pragma once

#include <string>
#include <string_view>

#include "performance/selection.h"

namespace performance {

// The width of the first column: a selection's name or a score's label.
inline constexpr int kNameWidth = 26;

// value with places decimal places; a value that rounds to zero has no
// minus sign.
std::string Fixed(double value, int places);
// text after blanks, or before them, to make width columns (no blanks when
// it is as wide already; one when it is wider, so that it never runs into
// the next column).
std::string Right(std::string_view text, int width);
std::string Left(std::string_view text, int width);
// The title, and under it a line of dashes as long.
void Heading(std::string& out, std::string_view title);
// The selections table: its header, and one line a selection.
void SelectionHeader(std::string& out);
void SelectionLine(std::string& out, Selection selection, const Tally& tally);
// The same line for a selection of another name, left in nameBytes bytes (a
// name with a character of two bytes takes one more).
void TallyLine(std::string& out, std::string_view name, int nameBytes, const Tally& tally);

}  // namespace performance
