/*
 * Picks the suffix by the last digit, unless the last two make 11 to 13: 112 gives 112th, but 122
 * gives 122nd.
 */
#include "text/ordinal.h"

namespace text {

std::string Ordinal(int number) {
  const int lastTwo = number % 100;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (number % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(number) + suffix;
}

}  // namespace text
