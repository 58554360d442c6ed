// FieldText: the fields of a results file as text the program may keep. The
// line ends and tabs that CSV allows inside quotes are blanks; any other
// control character (C0, DEL, C1, the line and paragraph separators) refuses
// the row, as a race file refuses such text; and a field the program reads
// is no longer than a race file would allow of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "resultsfile/results_layout.h"

namespace resultsfile {

// The longest horse name, course and race name: as long as a race file
// allows a name.
inline constexpr std::size_t kLongestName = 255;
// The longest going, which may carry a remark ("Good (Soft in places)").
inline constexpr std::size_t kLongestGoing = 255;
// The longest horse id and race id.
inline constexpr std::size_t kLongestId = 64;
// The longest of the other fields read: dates, offs, numbers, codes, prices.
inline constexpr std::size_t kLongestValue = 40;

// How many characters a field may hold.
std::size_t LongestOf(Field field);

enum class FieldScan {
  kPlain,
  kLineBreaks,  // a tab, a line end or a carriage return, and no other control
  kControl,     // a character that has no place in a kept text: a control
                // character other than those, or U+2028, U+2029
};

// ScanField for a field that is not printable ASCII throughout.
FieldScan ScanFieldBeyondAscii(std::string_view text);

// What a field holds, read once. Bytes that are not UTF-8 are not control
// characters.
inline FieldScan ScanField(std::string_view text) {
  // Most fields are printable ASCII throughout: found without a branch a
  // byte, and inline, since every field of every row is scanned.
  unsigned outside = 0;
  for (const char c : text) {
    outside |= static_cast<unsigned>(static_cast<unsigned char>(c - 0x20) >= 0x5F);
  }
  return outside == 0 ? FieldScan::kPlain : ScanFieldBeyondAscii(text);
}

// text with each tab, line end and carriage return a blank.
std::string BlankedLineBreaks(std::string_view text);

}  // namespace resultsfile
