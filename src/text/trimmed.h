// Trimmed: a text without the blanks at its ends, such as a report's text
// without the blanks that align it, or a command's message line.
#pragma once

#include <string>
#include <string_view>

namespace text {

// text without its leading and trailing blanks (' '); empty when it holds
// nothing else.
std::string Trimmed(std::string_view text);

}  // namespace text
