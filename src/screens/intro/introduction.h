// ShowIntroduction: the colour question, the welcome banner, the description
// page and the caps-lock instruction, once per run.
#pragma once

#include "console/console.h"

namespace screens::intro {

void ShowIntroduction(console::Console& console, char& colourMonitor);

}  // namespace screens::intro
