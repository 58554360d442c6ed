#include "resultsfile/field_text.h"

#include "text/one_line.h"
#include "text/utf8.h"

namespace resultsfile {

namespace {

bool IsLineBreak(char32_t character) {
  return character == '\t' || character == '\n' || character == '\r';
}

}  // namespace

std::size_t LongestOf(Field field) {
  switch (field) {
    case Field::kHorse:
    case Field::kCourse:
    case Field::kRaceName:
      return kLongestName;
    case Field::kGoing:
      return kLongestGoing;
    case Field::kHorseId:
    case Field::kRaceId:
      return kLongestId;
    default:
      return kLongestValue;
  }
}

bool HoldsControl(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x20 && byte < 0x7F) {
      ++pos;
      continue;
    }
    const char32_t character = text::NextCharacter(text, pos);
    if (text::BreaksOneLine(character) && !IsLineBreak(character)) {
      return true;
    }
  }
  return false;
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\t\n\r") != std::string_view::npos;
}

std::string BlankedLineBreaks(std::string_view text) {
  std::string blanked(text);
  for (char& c : blanked) {
    if (IsLineBreak(static_cast<unsigned char>(c))) {
      c = ' ';
    }
  }
  return blanked;
}

}  // namespace resultsfile
