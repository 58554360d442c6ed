// The lines of the analysis report as text: the course-and-time line, the
// top-rated runner's two lines and a table line, each made from the runners'
// verdicts. The report screen writes these same lines and the printed copy is
// made of them, so each line has one maker. The screen counts a width in
// characters, one cell each; the paper and standard output in columns.
#pragma once

#include <string>
#include <string_view>

#include "racecard/race_card.h"
#include "report/verdict.h"
#include "text/right_aligned.h"

namespace report {

inline constexpr std::string_view kTopRatedLabel = "THE TOP-RATED HORSE IS:-  ";
inline constexpr std::string_view kOthersLine = "The other horses are rated as follows:-";
inline constexpr std::string_view kTableHeading =
    "         HORSE      RATING  F/C  PREFERRED GOING";
inline constexpr std::string_view kNoRunnersLine = "No horses were entered for this race.";

// The course right-aligned in 20 columns, then the time in 20.
std::string CourseAndTimeLine(const racecard::RaceCard& card,
                              text::Measure measure = text::Measure::kCharacters);
// A name right-aligned in 20 columns, as the top-rated runner's name (the
// screen writes it after kTopRatedLabel in another colour) and as the table's.
std::string NameColumn(std::string_view name, text::Measure measure = text::Measure::kCharacters);
// " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going" for position 1.
std::string RatingLine(const RunnerVerdict& top);
// A line of the table: name, rating, forecast and going in their columns, or
// the name and the no-record text.
std::string TableLine(const RunnerVerdict& runner,
                      text::Measure measure = text::Measure::kCharacters);

}  // namespace report
