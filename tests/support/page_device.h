// PageDevice: a scripted keyboard that keeps the screen as it stood at every
// key wait, for the tests of screens shown a page at a time.
#pragma once

#include <vector>

#include "screen/screen.h"
#include "support/scripted_device.h"

namespace testing_support {

class PageDevice : public ScriptedDevice {
 public:
  void Present(const screen::Screen& screen) override {
    shown_ = &screen;
    ScriptedDevice::Present(screen);
  }
  console::Key ReadKey() override {
    if (shown_ != nullptr) {
      screensAtKeys.push_back(*shown_);
    }
    return ScriptedDevice::ReadKey();
  }
  std::vector<screen::Screen> screensAtKeys;

 private:
  const screen::Screen* shown_ = nullptr;
};

}  // namespace testing_support
