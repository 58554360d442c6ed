/*
 * Normalises text one byte at a time, changing only ASCII letters, so the bytes of a multi-byte
 * UTF-8 character pass through as they are.
 */
#include "text/folded.h"

namespace text {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::string Folded(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (const char c : text) {
    if (c == '_' || IsBlank(c)) {
      continue;
    }
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

std::string UpperCaseWords(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : Stripped(text)) {
    if (IsBlank(c)) {
      // Only noted here and written before the next word, so "a \t b" gives "A B".
      blank = true;
      continue;
    }
    if (blank) {
      out.push_back(' ');
      blank = false;
    }
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return out;
}

}  // namespace text
