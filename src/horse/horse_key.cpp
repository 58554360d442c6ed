/*
 * Splits a horse's name into the part that identifies it and the bracketed country at its end.
 * Both public functions trim first, because SuffixStart wants the ')' as the very last character,
 * and both cut at the index it returns, so key and suffix agree on where the name stops.
 * UpperWords then gives either part its final form.
 */
#include "horse/horse_key.h"

namespace horse {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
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

// Where a trailing "(XX)" of two or more letters (blanks between words
// allowed: "(USA)", "(FRANCE)", "(Saudi Arabia)") starts, or npos.
std::size_t SuffixStart(std::string_view name) {
  // "(GB)", four characters, is the shortest suffix; testing the size first also keeps back() from
  // being called on an empty name.
  if (name.size() < 4 || name.back() != ')') {
    return std::string_view::npos;
  }
  const std::size_t open = name.rfind('(');
  if (open == std::string_view::npos) {
    return std::string_view::npos;
  }
  // The length leaves out both brackets: "Never Dark (GB)" has 15 characters and open is 11, so 15
  // - 11 - 2 = 2 are taken.
  const std::string_view inside = Trim(name.substr(open + 1, name.size() - open - 2));
  int letters = 0;
  for (char c : inside) {
    if (IsLetter(c)) {
      ++letters;
    } else if (!IsBlank(c)) {
      return std::string_view::npos;
    }
  }
  return letters >= 2 ? open : std::string_view::npos;
}

// The words of text in upper case, one blank between them.
std::string UpperWords(std::string_view text) {
  std::string words;
  words.reserve(text.size());
  for (char c : Trim(text)) {
    if (IsBlank(c)) {
      if (!words.empty() && words.back() != ' ') {
        words += ' ';
      }
    } else {
      words += Upper(c);
    }
  }
  return words;
}

}  // namespace

std::string HorseKey(std::string_view name) {
  name = Trim(name);
  if (const std::size_t open = SuffixStart(name); open != std::string_view::npos) {
    // The blank left before the bracket goes when UpperWords trims.
    name = name.substr(0, open);
  }
  return UpperWords(name);
}

std::string HorseSuffix(std::string_view name) {
  name = Trim(name);
  const std::size_t open = SuffixStart(name);
  if (open == std::string_view::npos) {
    return {};
  }
  return UpperWords(name.substr(open + 1, name.size() - open - 2));
}

}  // namespace horse
