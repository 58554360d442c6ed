/*
 * Writes bets to a stream as CSV: the constructor puts out the header, then each call to Add turns
 * one selection's picks into rows and writes them at once. Nothing is kept between calls but the
 * reference to the stream, which must outlive the list.
 */
#include "betlist/bet_list.h"

#include <csv.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "race/price.h"

namespace betlist {

namespace {

// The columns stand in the order in which Add appends its fields; change both together.
constexpr const char* kHeader =
    "date,course,off,selection,horse,card,sp,decimal,placing,won,stake,profit\n";

// The text quoted, its quotes doubled.
std::string Quoted(std::string_view text) {
  // Room for the worst case, every character a quote to be doubled, plus the two enclosing quotes;
  // the resize then cuts to the length written.
  std::string out(2 * text.size() + 2, '\0');
  out.resize(csv_write(out.data(), out.size(), text.data(), text.size()));
  return out;
}

// Adding 0.0 turns a negative zero into a plain one, so that no "-0" is printed for it.
std::string Number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value + 0.0);
  return text;
}

}  // namespace

BetList::BetList(std::ostream& out) : out_(out) {
  out_ << kHeader;
}

void BetList::Add(const performance::ScoredRace& race, performance::Selection selection,
                  const std::vector<performance::Pick>& picks) {
  if (selection == performance::Selection::kRandomRunner) {
    return;
  }
  for (const performance::Pick& pick : picks) {
    const performance::ScoredRunner& runner = race.runners[pick.runner];
    // The share scales the return but not the stake: a dead heat of two at 3.25 with stake 1 gives
    // 0.5 * 3.25 - 1 = 0.625, and a loser gives minus its stake.
    const double share = performance::WinShare(race, pick.runner);
    std::string row = performance::DateText(race.date);
    row.append(",")
        .append(Quoted(race.course))
        .append(",")
        .append(Quoted(race.offTime))
        .append(",")
        .append(Quoted(performance::SelectionName(selection)))
        .append(",")
        .append(Quoted(runner.name))
        .append(",")
        .append(std::to_string(runner.cardNumber))
        .append(",")
        .append(race::PriceText(runner.sp))
        .append(",")
        .append(Number("%.3f", runner.spDecimal))
        .append(",")
        .append(std::to_string(runner.placing))
        .append(",")
        .append(Number("%g", share))
        .append(",")
        .append(Number("%g", pick.stake))
        .append(",")
        .append(Number("%.3f", pick.stake * (share * runner.spDecimal - 1.0)))
        .append("\n");
    out_ << row;
  }
}

}  // namespace betlist
