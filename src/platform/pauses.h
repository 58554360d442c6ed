// Whether the console backends wait out the program's timed pauses (the
// banner's second, the three seconds before the program ends, a notice's
// five) or pass each at once, as a pause of no length: the console still
// brings the screen up to date before it, and the terminal backend still acts
// on the signals that came. A user always gets them waited out; the test
// suite, which runs whole sessions by the hundred, asks for them passed with
// TURFOMEX_TEST_SKIP_PAUSES=1, read once by main.
#pragma once

namespace platform {

inline constexpr const char* kSkipPausesSetting = "TURFOMEX_TEST_SKIP_PAUSES";

enum class Pauses { kWaited, kPassed };

// kPassed for a setting of exactly "1"; kWaited for none (nullptr) and for
// every other value, "0", "", "yes" and " 1" among them, so that a value set
// to turn the switch off, or mistyped, leaves the pauses as a user has them.
Pauses PausesOf(const char* setting);

}  // namespace platform
