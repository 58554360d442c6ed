/*
 * Reduces different spellings of a horse's name to one comparable string, and separately reads the
 * suffix out of it. Both public functions trim first, since SuffixStart expects the closing
 * bracket as the very last character, and both use the position it returns to cut the name.
 */
#include "book/horse_key.h"

namespace book {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsUpperLetter(char c) {
  return c >= 'A' && c <= 'Z';
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Where a trailing "(XX)" of two to four capital letters starts, or npos.
std::size_t SuffixStart(std::string_view name) {
  if (name.size() < 4 || name.back() != ')') {
    return std::string_view::npos;
  }
  const std::size_t open = name.rfind('(');
  // A bracket at position 0 would leave no name in front of it, so "(GB)" alone counts as a name
  // without a suffix.
  if (open == std::string_view::npos || open == 0) {
    return std::string_view::npos;
  }
  // "Never Dark (GB)" has 15 characters and its bracket at 11, so this takes 15 - 11 - 2 = 2
  // letters from position 12: "GB".
  const std::string_view letters = name.substr(open + 1, name.size() - open - 2);
  if (letters.size() < 2 || letters.size() > 4) {
    return std::string_view::npos;
  }
  for (char c : letters) {
    if (!IsUpperLetter(Upper(c))) {
      return std::string_view::npos;
    }
  }
  return open;
}

}  // namespace

std::string HorseKey(std::string_view name) {
  name = Trim(name);
  if (const std::size_t open = SuffixStart(name); open != std::string_view::npos) {
    // The blank before the bracket is now the last character, so the name is trimmed again.
    name = Trim(name.substr(0, open));
  }
  std::string key;
  key.reserve(name.size());
  for (char c : name) {
    if (IsBlank(c)) {
      if (!key.empty() && key.back() != ' ') {
        key += ' ';
      }
    } else {
      key += Upper(c);
    }
  }
  return key;
}

std::string HorseSuffix(std::string_view name) {
  name = Trim(name);
  const std::size_t open = SuffixStart(name);
  if (open == std::string_view::npos) {
    return {};
  }
  std::string suffix;
  for (char c : name.substr(open + 1, name.size() - open - 2)) {
    suffix += Upper(c);
  }
  return suffix;
}

}  // namespace book
