// The lines of the analysis report as text: the course-and-time line, the
// top-rated runner's two lines, a table line, and the printed copy as a
// whole. The report screen writes these same lines, and a race analysed
// without the dialogue is printed from them, so each line has one maker.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "racecard/race_card.h"
#include "racecard/runner_table.h"

namespace report {

inline constexpr std::string_view kTopRatedLabel = "THE TOP-RATED HORSE IS:-  ";
inline constexpr std::string_view kOthersLine = "The other horses are rated as follows:-";
inline constexpr std::string_view kTableHeading =
    "         HORSE      RATING  F/C  PREFERRED GOING";
inline constexpr std::string_view kNoRunnersLine = "No horses were entered for this race.";

// The number of runners the report shows: runnerCount, at most 14.
int ReportedCount(const racecard::RunnerTable& runners);

// The course right-aligned in 20 columns, then the time in 20.
std::string CourseAndTimeLine(const racecard::RaceCard& card);
// The top-rated runner's name right-aligned in 20 columns; the screen writes
// it after kTopRatedLabel in another colour.
std::string TopRatedName(const racecard::RunnerTable& runners);
// " RATING:- 34 FORECAST SP:-  1/2 performs best on Good Going" for position 1.
std::string RatingLine(const racecard::RunnerTable& runners, int16_t total);
// Position i's line of the table: name, rating, forecast and going in their
// columns, or the name and the no-record text.
std::string TableLine(const racecard::RunnerTable& runners, int i, int16_t total);

// The printed copy of the analysis, top to bottom, without line ends: the
// course and time, the top-rated runner, an empty line, the others' line, an
// empty line, the heading, positions 2 to N, and three empty lines. A race
// without runners prints the course and time, the no-runners line and the
// three empty lines.
std::vector<std::string> PrintedCopy(const racecard::RaceCard& card,
                                     const racecard::RunnerTable& runners);

}  // namespace report
