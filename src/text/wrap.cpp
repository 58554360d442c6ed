#include "text/wrap.h"

#include <algorithm>

#include "text/utf8.h"

namespace text {

namespace {

// The rest of text after its first count characters.
std::string_view AfterCharacters(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
    NextCharacter(text, pos);
  }
  return text.substr(pos);
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  return WrapWords(text, width, nullptr);
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width, KeepTogether keep) {
  if (width == 0) {
    width = 1;
  }
  std::vector<std::string> lines;
  std::string line;
  std::size_t lineLength = 0;
  std::string gap;  // the blanks between the line so far and the next word
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ') {
      if (lineLength > 0) {
        gap.push_back(' ');
      }
      ++pos;
      continue;
    }
    std::size_t end = std::min(text.find(' ', pos), text.size());
    // Words held together go on as one word.
    for (std::size_t start = pos;
         keep != nullptr && end + 1 < text.size() && text[end + 1] != ' ';) {
      const std::size_t next = std::min(text.find(' ', end + 1), text.size());
      if (!keep(text.substr(start, end - start), text.substr(end + 1, next - end - 1))) {
        break;
      }
      start = end + 1;
      end = next;
    }
    std::string_view word = text.substr(pos, end - pos);
    pos = end;
    std::size_t wordLength = CharacterCount(word);
    if (lineLength > 0 && lineLength + gap.size() + wordLength > width) {
      lines.push_back(std::move(line));
      line.clear();
      lineLength = 0;
    }
    if (lineLength > 0) {
      line += gap;
      lineLength += gap.size();
    }
    gap.clear();
    // A word wider than a line fills whole lines first.
    while (wordLength > width) {
      lines.push_back(FirstCharacters(word, width));
      word = AfterCharacters(word, width);
      wordLength -= width;
    }
    line += word;
    lineLength += wordLength;
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace text
