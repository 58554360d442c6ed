/*
 * Turns typed lines into answers, short texts and 16-bit numbers, asking again until the input is
 * usable. The number prompts stand on smaller readers: AskNumberInRange loops over
 * ReadWholeNumber, which loops over ReadNumberRun, which parses one run of characters. Answers and
 * numbers go back through reference parameters, so a caller's variable can change even on attempts
 * that are then refused.
 */
#include "console/dialogue.h"

#include <utility>

#include "text/utf8.h"

namespace console {

namespace {

// Colour is on when colourMonitor, upper-cased, is Y.
bool IsColourOn(char colourMonitor) {
  return IsYes(colourMonitor);
}

}  // namespace

void SetTextColour(Console& console, char colourMonitor, int colour) {
  if (IsColourOn(colourMonitor)) {
    console.SetTextColour(colour);
  }
}

void SetBackground(Console& console, char colourMonitor, int colour) {
  if (IsColourOn(colourMonitor)) {
    console.SetBackground(colour);
  }
}

std::string ReadTextField(Console& console, std::size_t maxCharacters) {
  return text::FirstCharacters(console.ReadLine(), maxCharacters);
}

char ReadAnswer(Console& console) {
  const std::string line = console.ReadLine();
  // The carriage return is neither yes nor no, so in AskYesNo an empty line brings the prompt
  // back.
  return line.empty() ? '\r' : line.front();
}

void AskYesNo(Console& console, char& answer, std::string_view prompt) {
  for (;;) {
    console.Write(prompt);
    answer = ReadAnswer(console);
    console.LineEnd();
    if (IsYes(answer) || IsNo(answer)) {
      return;
    }
  }
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// value is written only on success. A sign with no digits after it fails, and so does a run such
// as 12a.
bool ParseWholeNumber(std::string_view run, int64_t lo, int64_t hi, int64_t& value) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < run.size() && (run[pos] == '+' || run[pos] == '-')) {
    negative = run[pos] == '-';
    ++pos;
  }
  if (pos == run.size()) {
    return false;
  }
  int64_t magnitude = 0;
  for (; pos < run.size(); ++pos) {
    if (run[pos] < '0' || run[pos] > '9') {
      return false;
    }
    magnitude = magnitude * 10 + (run[pos] - '0');
    // Both limits must be passed, because the sign decides which one counts: for a 16-bit range
    // 32768 goes on to the final check, where -32768 is accepted and 32768 refused, while 32769
    // stops here.
    if (magnitude > hi + 1 && magnitude > -lo) {
      return false;  // far out of range; stop before it can overflow
    }
  }
  const int64_t result = negative ? -magnitude : magnitude;
  if (result < lo || result > hi) {
    return false;
  }
  value = result;
  return true;
}

}  // namespace

bool ReadNumberRun(Console& console, int64_t lo, int64_t hi, int64_t& value) {
  for (;;) {
    const std::string line = console.ReadLine();
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) {
      ++start;
    }
    if (start == line.size()) {
      continue;  // blank line: the read goes on waiting
    }
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) {
      ++end;
    }
    // The view points into line, which lives until the parse has returned.
    return ParseWholeNumber(std::string_view(line).substr(start, end - start), lo, hi, value);
  }
}

void WriteNotANumber(Console& console) {
  console.WriteLine("The program is expecting a whole number ... ");
  console.WriteLine("Please try again.");
  console.LineEnd();
}

void ReadWholeNumber(Console& console, int16_t& n) {
  for (;;) {
    int64_t value = 0;
    if (ReadNumberRun(console, INT16_MIN, INT16_MAX, value)) {
      n = static_cast<int16_t>(value);
      return;
    }
    n = 0;
    WriteNotANumber(console);
  }
}

// lo must not exceed hi, or no number could end the loop.
void AskNumberInRange(Console& console, int16_t& n, std::string_view prompt, int16_t lo,
                      int16_t hi) {
  do {
    console.Write(prompt);
    ReadWholeNumber(console, n);
  } while (n < lo || n > hi);
}

void ShowNotice(Console& console, std::string_view message, std::string_view waitLine) {
  console.WriteLine(message);
  console.WriteLine(waitLine);
  console.Delay(kNoticePause);
}

void SwapIntegers(int16_t& a, int16_t& b) {
  std::swap(a, b);
}

}  // namespace console
