// The dialogue routines every screen shares: the yes/no prompt, the
// whole-number prompt and the number prompt with a range, the exchange of two
// numbers, how a typed line becomes a text field or a one-character answer,
// the notice that asks the user to wait, and the colour rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "text/answer.h"

namespace console {

// A yes is y or Y, a no is n or N.
using text::IsNo;
using text::IsYes;

// The colour rule: these settings are made only when colour is on.
void SetTextColour(Console& console, char colourMonitor, int colour);
void SetBackground(Console& console, char colourMonitor, int colour);

// The first maxCharacters characters of one typed line, exactly as typed.
std::string ReadTextField(Console& console, std::size_t maxCharacters);
// The first character of one typed line; an empty line gives '\r'.
char ReadAnswer(Console& console);

// Writes prompt and reads a one-character answer until it is y, Y, n or N;
// each attempt leaves one empty row below the answer.
void AskYesNo(Console& console, char& answer, std::string_view prompt);

// Reads the next run of a line that is not blank, passing over blank lines,
// and gives whether it is a whole number of the range lo..hi (an optional "+"
// or "-" then decimal digits); the rest of the line is dropped.
bool ReadNumberRun(Console& console, int64_t lo, int64_t hi, int64_t& value);
// Writes the two lines and the empty line that refuse what was not a number.
void WriteNotANumber(Console& console);

// Reads a 16-bit whole number; anything else gets the two message lines and
// another read, with n 0 meanwhile. The caller's prompt is not written again.
void ReadWholeNumber(Console& console, int16_t& n);

// Writes prompt and reads a whole number into n until it lies within lo..hi;
// a number out of range brings the prompt back with no message.
void AskNumberInRange(Console& console, int16_t& n, std::string_view prompt, int16_t lo,
                      int16_t hi);

// The wait line of a notice; the past-race review's has two dots fewer.
inline constexpr std::string_view kWaitPlease = "wait please ........ ";
inline constexpr std::string_view kShortWaitPlease = "wait please ...... ";
// How long a notice stays before the screen moves on, in milliseconds.
inline constexpr int kNoticePause = 5000;

// A notice for an answer that changes nothing: the message line, the wait
// line, and a pause long enough to read them.
void ShowNotice(Console& console, std::string_view message,
                std::string_view waitLine = kWaitPlease);

void SwapIntegers(int16_t& a, int16_t& b);

}  // namespace console
