// The one rule for the status a run ends with when it met several faults:
// each pair of statuses against each other, and a run's faults taken
// together in any order.
#include "status/worse_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(WorseStatus, TheWorseFaultWinsWhicheverCameFirst) {
  struct Case {
    int milder;
    int worse;
    const char* why;
  };
  // Taken together the pairs form one chain, kSuccess, kNotFound, kDataError, kNoInput,
  // kCannotCreate, kIoError, kWriteFault, kBreak, while kReadFault is placed only by being below
  // kWriteFault. A new status needs a pair here to fix its place.
  const Case cases[] = {
      {status::kSuccess, status::kNotFound, "a horse not found is not a success"},
      {status::kNotFound, status::kDataError, "a damaged book outweighs a horse not found"},
      {status::kSuccess, status::kDataError, "a refused file"},
      {status::kDataError, status::kNoInput, "a file not read at all outweighs a refused one"},
      {status::kNoInput, status::kCannotCreate, "an output not made outweighs every input"},
      {status::kDataError, status::kIoError, "a failed output outweighs a refused file"},
      {status::kNoInput, status::kIoError, "a failed output outweighs an unread file"},
      {status::kCannotCreate, status::kIoError, "a failed write outweighs an output not made"},
      {status::kIoError, status::kWriteFault, "the dialogue's screen fault outweighs the book's"},
      {status::kReadFault, status::kWriteFault, "the screen's fault outweighs the keyboard's"},
      {status::kWriteFault, status::kBreak, "the break key outweighs everything"},
  };
  for (const Case& c : cases) {
    // Both argument orders are tried, since a Worse that just returned its first or its second
    // argument would pass one of them.
    EXPECT_EQ(status::Worse(c.milder, c.worse), c.worse) << c.why;
    EXPECT_EQ(status::Worse(c.worse, c.milder), c.worse) << c.why;
    EXPECT_EQ(status::Worse(c.worse, c.worse), c.worse) << c.why;
  }
}

TEST(WorseStatus, EveryStatusHasItsOwnRankAndAnUnknownOneRanksAboveAll) {
  std::set<std::size_t> ranks;
  for (const int s : status::kAllStatuses) {
    ranks.insert(status::Severity(s));
    // 42 stands for a status outside the table, so it must not be added to kAllStatuses.
    EXPECT_EQ(status::Worse(s, 42), 42) << s;
  }
  // The set drops duplicates, so two statuses sharing a rank would leave it smaller than the
  // table.
  EXPECT_EQ(ranks.size(), status::kAllStatuses.size());
  EXPECT_EQ(status::Severity(status::kSuccess), 0U);
}

TEST(WorseStatus, TheWorstOfARunsFaultsIsTheSameInAnyOrder) {
  int faults[] = {status::kDataError, status::kSuccess, status::kNoInput, status::kDataError};
  // next_permutation stops after the highest order, so only a sorted start reaches them all: 12
  // here, as kDataError occurs twice.
  std::sort(std::begin(faults), std::end(faults));
  do {
    EXPECT_EQ(status::Worst({faults[0], faults[1], faults[2], faults[3]}), status::kNoInput);
  } while (std::next_permutation(std::begin(faults), std::end(faults)));
  // With no faults at all the result is still a valid status, success.
  EXPECT_EQ(status::Worst({}), status::kSuccess);
  EXPECT_EQ(status::Worst({status::kSuccess, status::kSuccess}), status::kSuccess);
}

}  // namespace
