// Folded: a word of a results file as it is compared with the words the
// reader knows (column names, race types, finishing codes, goings): letter
// case, underscores and blanks do not count, so "Dist_F", "distf" and
// "Good To Firm" / "good to firm" / "GOOD_TO_FIRM" each compare equal.
#pragma once

#include <string>
#include <string_view>

namespace resultsfile {

// text in ASCII lower case without '_', blanks and tabs.
std::string Folded(std::string_view text);

// text without blanks and tabs at its ends.
std::string_view Stripped(std::string_view text);

// text without blanks at its ends, in upper case (ASCII letters), each run of
// blanks inside it one blank: a name as the program keeps it.
std::string UpperCaseWords(std::string_view text);

}  // namespace resultsfile
