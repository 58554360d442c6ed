/*
 * Sets how long each field may be and handles the text that ScanField's fast pass in the header
 * cannot settle. ScanFieldBeyondAscii takes over when a byte outside printable ASCII turns up and
 * grades the whole text, and BlankedLineBreaks makes the copy for text whose only controls are
 * tabs and line ends.
 */
#include "resultsfile/field_text.h"

#include <array>
#include <limits>

#include "text/one_line.h"
#include "text/utf8.h"

namespace resultsfile {

namespace {

bool IsLineBreak(char32_t character) {
  return character == '\t' || character == '\n' || character == '\r';
}

}  // namespace

std::size_t LongestOf(Field field) {
  // Built on the first call and only read afterwards. Fields not named below keep the
  // kLongestValue that fill gives them.
  static const std::array<std::size_t, kFieldCount> longest = [] {
    std::array<std::size_t, kFieldCount> table;
    table.fill(kLongestValue);
    for (const Field name : {Field::kHorse, Field::kCourse, Field::kRaceName}) {
      table[static_cast<std::size_t>(name)] = kLongestName;
    }
    table[static_cast<std::size_t>(Field::kGoing)] = kLongestGoing;
    table[static_cast<std::size_t>(Field::kHorseId)] = kLongestId;
    table[static_cast<std::size_t>(Field::kRaceId)] = kLongestId;
    // The figures read leniently: a text too long to be one is not known.
    for (const Field figure : {Field::kOfficialRating, Field::kRaceClass, Field::kBeatenDistance,
                               Field::kBeatenFromAhead}) {
      table[static_cast<std::size_t>(figure)] = std::numeric_limits<std::size_t>::max();
    }
    return table;
  }();
  return longest[static_cast<std::size_t>(field)];
}

FieldScan ScanFieldBeyondAscii(std::string_view text) {
  std::size_t pos = 0;
  FieldScan scan = FieldScan::kPlain;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x20 && byte < 0x7F) {
      ++pos;
      continue;
    }
    const char32_t character = text::NextCharacter(text, pos);
    // Tested before BreaksOneLine, so that tabs and line ends are graded as blankable whatever
    // that function says of them. The scan goes on after one, because a control character later in
    // the text outranks it.
    if (IsLineBreak(character)) {
      scan = FieldScan::kLineBreaks;
    } else if (text::BreaksOneLine(character)) {
      return FieldScan::kControl;
    }
  }
  return scan;
}

std::string BlankedLineBreaks(std::string_view text) {
  std::string blanked(text);
  for (char& c : blanked) {
    // Working on single bytes is sound in UTF-8, where every byte of a longer character is 0x80 or
    // more. The cast keeps such bytes from being sign-extended.
    if (IsLineBreak(static_cast<unsigned char>(c))) {
      c = ' ';
    }
  }
  return blanked;
}

}  // namespace resultsfile
