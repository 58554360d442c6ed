// Folded: a word read from a file as it is compared with the words the
// program knows (column names, race types, finishing codes, goings, course
// marks): letter case, underscores and blanks do not count, so "Dist_F",
// "distf" and "Good To Firm" / "good to firm" / "GOOD_TO_FIRM" each compare
// equal; and a name as the program keeps it, in upper case with single blanks.
#pragma once

#include <string>
#include <string_view>

namespace text {

// text in ASCII lower case without '_', blanks and tabs.
std::string Folded(std::string_view text);

// text without blanks and tabs at its ends.
std::string_view Stripped(std::string_view text);

// text without blanks at its ends, in upper case (ASCII letters), each run of
// blanks inside it one blank: a name as the program keeps it.
std::string UpperCaseWords(std::string_view text);

}  // namespace text
