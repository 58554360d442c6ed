// The review of the past race that the form tests type for DESERT ORCHID
// (5/6 at CARTMEL, 7 furlongs, 5000, Good, won at 5/2), as the screen and
// the transcript both show it above the question whether to amend it.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> CartmelReview() {
  return {
      "The information for that race is as follows:-",
      "",
      "Horse's Name ... DESERT ORCHID",
      "",
      "",
      "",
      "1 Race Date ... 5/6",
      "",
      "2 Course ... CARTMEL",
      "",
      "3  Distance ... 7 furlongs",
      "",
      "4 Value ... 5000",
      "",
      "5 Going ... GOOD",
      "",
      "6 Result ... 1",
      "",
      "7 Starting Price ... 5/2",
      "",
      "",
      "",
  };
}

}  // namespace testing_support
