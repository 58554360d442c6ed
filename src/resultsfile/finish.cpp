/*
 * Reduces two ways of writing a race's outcome to one Finish. Each entry point folds its text, so
 * that case, blanks and underscores do not matter, and compares it with a table of codes. Numeric
 * places go through PositionNumber and then Placed, and outcomes found in a table carry placing 0.
 * A text that fits neither gives none instead of a guess.
 */
#include "resultsfile/finish.h"

#include <array>
#include <charconv>
#include <string>

#include "resultsfile/folded.h"

namespace resultsfile {

namespace {

struct Code {
  std::string_view folded;
  FinishKind kind;
};

// Entries must be written as Folded leaves them, in lower case without blanks or underscores, or
// they would never match.
constexpr std::array<Code, 14> kPositionCodes = {{
    {"pu", FinishKind::kNotFinished},
    {"f", FinishKind::kNotFinished},
    {"ur", FinishKind::kNotFinished},
    {"bd", FinishKind::kNotFinished},
    {"ro", FinishKind::kNotFinished},
    {"su", FinishKind::kNotFinished},
    {"rr", FinishKind::kNotFinished},
    {"ref", FinishKind::kNotFinished},
    {"co", FinishKind::kNotFinished},
    {"dnf", FinishKind::kNotFinished},
    {"dsq", FinishKind::kDisqualified},
    {"dq", FinishKind::kDisqualified},
    {"nr", FinishKind::kNonRunner},
    {"voi", FinishKind::kVoid},
}};

// "PulledUp", "Pulled_Up" and "pulled up" all fold to the one entry "pulledup".
constexpr std::array<Code, 14> kStatuses = {{
    {"pulledup", FinishKind::kNotFinished},
    {"fell", FinishKind::kNotFinished},
    {"unseatedrider", FinishKind::kNotFinished},
    {"broughtdown", FinishKind::kNotFinished},
    {"refused", FinishKind::kNotFinished},
    {"refusedtorace", FinishKind::kNotFinished},
    {"ranout", FinishKind::kNotFinished},
    {"slippedup", FinishKind::kNotFinished},
    {"carriedout", FinishKind::kNotFinished},
    {"leftatstart", FinishKind::kNotFinished},
    {"didnotfinish", FinishKind::kNotFinished},
    {"disqualified", FinishKind::kDisqualified},
    {"nonrunner", FinishKind::kNonRunner},
    {"void", FinishKind::kVoid},
}};

// A whole number from 0 to 999 and nothing else.
std::optional<int16_t> PositionNumber(std::string_view text) {
  // Blanks are not skipped here, so callers pass text already folded or stripped.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end || value < 0 || value > 999) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

Finish Placed(int16_t placing, bool deadHeat) {
  // A zero reaches this only from FinishOfPosition; FinishOfStatus refuses it beforehand.
  if (placing == 0) {
    return Finish{FinishKind::kNotFinished, 0, false};
  }
  return Finish{FinishKind::kPlaced, placing, deadHeat};
}

}  // namespace

std::optional<Finish> FinishOfPosition(std::string_view position) {
  std::string folded = Folded(position);
  for (const Code& code : kPositionCodes) {
    if (folded == code.folded) {
      return Finish{code.kind, 0, false};
    }
  }
  // One mark at most is removed: "DH1" leaves "1" and "2=" leaves "2", but "=2=" leaves "2=",
  // which is no number and gives none.
  bool deadHeat = false;
  if (folded.starts_with("dh")) {
    folded.erase(0, 2);
    deadHeat = true;
  } else if (folded.ends_with("dh")) {
    folded.erase(folded.size() - 2);
    deadHeat = true;
  } else if (folded.starts_with('=')) {
    folded.erase(0, 1);
    deadHeat = true;
  } else if (folded.ends_with('=')) {
    folded.pop_back();
    deadHeat = true;
  }
  const std::optional<int16_t> placing = PositionNumber(folded);
  // A plain 0 means did not finish, but a dead heat for place 0 makes no sense and is refused.
  if (!placing || (deadHeat && *placing == 0)) {
    return std::nullopt;
  }
  return Placed(*placing, deadHeat);
}

std::optional<Finish> FinishOfStatus(std::string_view status, std::string_view position) {
  const std::string folded = Folded(status);
  if (folded == "completedrace" || folded == "completed") {
    // The position is stripped, not searched for a dead-heat mark, so "3=" gives none and deadHeat
    // stays false in this layout.
    const std::optional<int16_t> placing = PositionNumber(Stripped(position));
    if (!placing || *placing == 0) {
      return std::nullopt;
    }
    return Placed(*placing, false);
  }
  // From here on the position is ignored.
  for (const Code& code : kStatuses) {
    if (folded == code.folded) {
      return Finish{code.kind, 0, false};
    }
  }
  return std::nullopt;
}

}  // namespace resultsfile
