// HorseName: a horse's name from a results file as the key it is known by,
// upper case and without the country suffix ("Never Dark (GB)" is NEVER DARK,
// bred in GB).
#pragma once

#include <string>
#include <string_view>

namespace resultsfile {

struct HorseName {
  std::string key;     // upper case (ASCII letters), blanks single
  std::string suffix;  // the bracketed suffix at the end, "GB", "IRE"; empty when none
  friend bool operator==(const HorseName&, const HorseName&) = default;
};

// The key is empty for a name with nothing but its suffix.
HorseName HorseNameOf(std::string_view name);

}  // namespace resultsfile
