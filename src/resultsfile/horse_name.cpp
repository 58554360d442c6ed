/*
 * Splits a written name into key and suffix, both taken from the same text.
 */
#include "resultsfile/horse_name.h"

#include "horse/horse_key.h"

namespace resultsfile {

HorseName HorseNameOf(std::string_view name) {
  return HorseName{horse::HorseKey(name), horse::HorseSuffix(name)};
}

}  // namespace resultsfile
