/*
 * Checks that just the exact text "1" gives kPassed; null, an empty value, blanks around the digit
 * and words such as "yes" give kWaited.
 */
#include "platform/pauses.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PausesSetting, OnlyExactlyOnePassesThePauses) {
  EXPECT_EQ(PausesOf(nullptr), Pauses::kWaited);
  EXPECT_EQ(PausesOf("1"), Pauses::kPassed);
  for (const char* value : {"", "0", "2", "01", "1 ", " 1", "1\n", "yes", "true", "on", "I"}) {
    EXPECT_EQ(PausesOf(value), Pauses::kWaited) << '"' << value << '"';
  }
}

}  // namespace
}  // namespace platform
