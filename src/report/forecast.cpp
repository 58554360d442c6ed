#include "report/forecast.h"

namespace report {

int16_t ratingTotal(const racecard::RunnerTable&) { return 0; }
std::string_view forecastSp(int16_t, int16_t) { return " 50/1"; }
std::string_view preferredGoingText(int16_t, GoingForm) { return {}; }

}  // namespace report
