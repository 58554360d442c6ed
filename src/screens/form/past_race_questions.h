// The seven questions that fill one past race: date, course, distance, value,
// going, result and starting price. Each serves both the first entry of race
// k and the amendment of one review line, and sets its own text colour.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "rating/course_list.h"
#include "screens/form/form_entry.h"

namespace screens::form {

// The result question's prompt differs when a review line is amended.
enum class QuestionUse { kFirstEntry, kAmendment };

// Day 1 to 31 and month 1 to 12, asked again until in range; whatever race is
// under entry, they become race 1's dayNumber.
void AskRaceDate(console::Console& con, char colourMonitor, FormEntry& entry);
// The course name, up to 255 characters exactly as typed, and whether race k's
// course is on the list.
void AskCourse(console::Console& con, char colourMonitor, const rating::CourseList& courses,
               FormEntry& entry, int16_t k);
// Race k's distance in furlongs: asked as furlongs alone after a yes to the
// under-a-mile question (Flat races only), otherwise as miles and furlongs;
// miles and furlongs that make no 16-bit distance are asked again.
void AskDistance(console::Console& con, char colourMonitor, char flatAnswer, FormEntry& entry,
                 int16_t k);
// Race k's prize value as a 32-bit whole number, 0 or more; anything else
// gets the whole-number message, and a negative value a line saying so,
// then the prompt again.
void AskValue(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k);
// A going code 1 to 6 from the menu, asked again until in range.
void AskGoing(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k);
// The result question's heading and its list of placings, in the current
// text colour: shown before each finishing position is asked.
void ShowPlacings(console::Console& con);
// Race k's finishing position; any whole number is taken.
void AskResult(console::Console& con, char colourMonitor, FormEntry& entry, int16_t k,
               QuestionUse use);
// The odds as two whole numbers and race k's chance from them; odds that
// cannot be right are refused with a line saying so and asked again.
void AskStartingPrice(console::Console& con, char colourMonitor, std::string_view runnerName,
                      FormEntry& entry, int16_t k);

}  // namespace screens::form
