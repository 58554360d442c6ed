// How a one-character answer reads: a yes is y or Y, a no is n or N. The
// dialogue asks the questions; the race data keeps the answers and reads them
// with these too.
#pragma once

namespace text {

constexpr bool IsYes(char answer) {
  return answer == 'y' || answer == 'Y';
}
constexpr bool IsNo(char answer) {
  return answer == 'n' || answer == 'N';
}

}  // namespace text
