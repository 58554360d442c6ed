// HorseKey: how the form book knows a horse by name. A name is typed in the
// dialogue without a country suffix and in any letter case, while results
// files write "Never Dark (GB)"; the key is the name without its suffix, its
// blanks trimmed and run together, and its letters in upper case (letters
// outside ASCII are kept as they are).
#pragma once

#include <string>
#include <string_view>

namespace book {

std::string HorseKey(std::string_view name);

// The country suffix of a name, such as "GB" for "Never Dark (GB)"; empty
// when the name has none.
std::string HorseSuffix(std::string_view name);

}  // namespace book
