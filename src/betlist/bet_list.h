// BetList: the record's bets written as CSV (libcsv quoting the texts), one
// row a horse backed, in the order the races are scored, so that no bet is
// held once written:
//   date,course,off,selection,horse,card,sp,decimal,placing,won,stake,profit
//   2025-06-10,"ASCOT","14:00","top-rated","Alpha (GB)",1,9/4,3.250,1,1,1,2.250
// card is the number on the card (0 when the book has none); sp the
// starting price as a fraction, decimal as decimal odds; placing 0 for a
// horse that did not finish; won the share of first place (1, 0.5 in a dead
// heat of two, 0); stake the part of the point on the horse (1, or split
// among joint favourites); profit the horse's part of the bet's result at
// that stake. The random runner, which backs every runner, is not listed.
#pragma once

#include <ostream>
#include <vector>

#include "performance/scored_race.h"
#include "performance/selection.h"

namespace betlist {

class BetList {
 public:
  // Writes the header to out.
  explicit BetList(std::ostream& out);
  // Writes the bet's rows.
  void Add(const performance::ScoredRace& race, performance::Selection selection,
           const std::vector<performance::Pick>& picks);

 private:
  std::ostream& out_;
};

}  // namespace betlist
