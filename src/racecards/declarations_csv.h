// DeclarationsCsv: a declarations file, a results file of either layout
// that `import` reads without its result columns (no placing, no price),
// one row a declared runner, read into the races a race file of each would
// give. Its rows are read by the results reader's own rules (its header,
// fields, gzip and faults with FILE:LINE), its races grouped as the results
// reader groups them (consecutive rows of one date, course and off), and
// each race is taken as a racecard's declared race is (see CardRaceOf).
#pragma once

#include <string_view>

#include "racecards/racecards_json.h"

namespace racecards {

// What a file's content is, from its header row (gzip inflated first).
enum class CsvKind {
  kNone,          // no header of a results layout
  kDeclarations,  // a layout's header without the result columns
  kResults,       // a results file, its result columns there: for import
};

// True when the first bytes of a file may be a CSV file's: gzip, or a first
// line with a comma that is no TOML comment or table. Cheap, for telling a
// race file without reading it as CSV.
bool MayBeCsv(std::string_view first);

CsvKind CsvKindOf(std::string_view content);

// The races of a declarations file (CsvKindOf gave kDeclarations). Each row
// refused, and each race refused, is a fault "FILE:LINE: what is wrong", in
// the order of their lines.
CardsRead ReadDeclarationsCsv(std::string_view content, std::string_view fileName, bool abroad);

}  // namespace racecards
