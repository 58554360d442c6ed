/*
 * Splits a bracketed ending off a name.
 */
#include "resultsfile/horse_name.h"

#include "resultsfile/folded.h"

namespace resultsfile {

HorseName HorseNameOf(std::string_view name) {
  HorseName horse;
  std::string_view rest = Stripped(name);
  if (rest.ends_with(')')) {
    const std::size_t open = rest.rfind('(');
    if (open != std::string_view::npos) {
      // In "Never Dark (GB)" open is 11 and the size 15, so 2 characters from 12 are taken.
      horse.suffix = UpperCaseWords(rest.substr(open + 1, rest.size() - open - 2));
      rest = rest.substr(0, open);
    }
  }
  horse.key = UpperCaseWords(rest);
  return horse;
}

}  // namespace resultsfile
