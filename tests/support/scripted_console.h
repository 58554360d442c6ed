// ScriptedConsole: a console on a scripted device, the pair that the unit
// tests of each screen start from.
#pragma once

#include <string>

#include "console/console.h"
#include "screen/screen.h"
#include "support/scripted_device.h"

namespace testing_support {

struct ScriptedConsole {
  ScriptedDevice device;
  console::Console console{device};

  const screen::Screen& screen() const { return console.screen(); }
  std::string Row(int row) const { return console.screen().RowText(row); }
};

}  // namespace testing_support
