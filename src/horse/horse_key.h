// HorseKey: the one key a horse is known by wherever its name comes from. A
// name is typed in the dialogue without a country suffix and in any letter
// case, results files write "Never Dark (GB)" or "Sea Bird (FRANCE)", and
// racecards may write it in capitals; the key is the name without its
// suffix, its blanks trimmed and run together, and its letters in upper case
// (letters outside ASCII are kept as they are). Import, recall and every
// lookup use it, so that no two spellings of one name are two horses.
#pragma once

#include <string>
#include <string_view>

namespace horse {

// "Never Dark (GB)", "never  dark", "NEVER DARK (gb)": "NEVER DARK". A name
// that is nothing but a suffix has an empty key.
std::string HorseKey(std::string_view name);

// The country suffix of a name in upper case: "GB" for "Never Dark (gb)",
// "FRANCE" for "Sea Bird (France)"; empty when the name has none.
std::string HorseSuffix(std::string_view name);

}  // namespace horse
