// The going: the six states of the ground, firmest first, as the past-race
// menu offers them, as the review screen names them, and as the report
// describes the going a runner prefers. A past race keeps its going as the
// GoingScore, which the rating averages.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace form {

struct Going {
  int16_t code;                // GoingCode: its number on the menu, 1 to 6
  uint8_t score;               // GoingScore
  std::string_view menuName;   // "Good/Firm", after the code on the menu
  std::string_view shownName;  // "GOOD/FIRM", on the review screen
  std::string_view fullName;   // "Good to Firm", in the report
};

inline constexpr std::array<Going, 6> kGoings = {{
    {1, 10, "Firm", "FIRM", "Firm"},
    {2, 30, "Good/Firm", "GOOD/FIRM", "Good to Firm"},
    {3, 60, "Good", "GOOD", "Good"},
    {4, 100, "Good/Soft", "GOOD/SOFT", "Good to Soft"},
    {5, 140, "Soft", "SOFT", "Soft"},
    {6, 170, "Heavy", "HEAVY", "Heavy"},
}};

// The going of a GoingCode or of a GoingScore; null for one that no going has.
const Going* GoingOfCode(int16_t goingCode);
const Going* GoingOfScore(uint8_t goingScore);

}  // namespace form
