// Surface: what a race is run on, turf or the all-weather, as a course's name
// in a file marks it.
#pragma once

namespace courses {

enum class Surface { kTurf, kAllWeather };

}  // namespace courses
