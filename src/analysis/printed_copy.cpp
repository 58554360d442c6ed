/*
 * Lays the finished analysis out as lines of text, working out no ratings itself: the top-rated
 * runner gets its own lines and the others go in the table.
 */
#include "analysis/printed_copy.h"

#include "report/report_lines.h"
#include "text/right_aligned.h"

namespace analysis {

std::vector<std::string> PrintedCopy(const Analysis& analysis) {
  constexpr text::Measure kPaper = text::Measure::kColumns;
  std::vector<std::string> lines;
  lines.push_back(report::CourseAndTimeLine(analysis.card, kPaper));
  if (analysis.runners.empty()) {
    lines.emplace_back(report::kNoRunnersLine);
  } else {
    const report::RunnerVerdict& top = analysis.runners.front().verdict;
    lines.push_back(std::string(report::kTopRatedLabel) + report::NameColumn(top.name, kPaper));
    lines.push_back(report::RatingLine(top));
    // On paper the empty line stands before the table heading, not after it.
    lines.emplace_back();
    lines.emplace_back(report::kOthersLine);
    lines.emplace_back();
    lines.emplace_back(report::kTableHeading);
    // Starts at 1 because the top-rated runner is already printed. Five runners give 7 + 4 + 3 =
    // 14 lines; a single runner leaves the heading with no rows.
    for (std::size_t p = 1; p < analysis.runners.size(); ++p) {
      lines.push_back(report::TableLine(analysis.runners[p].verdict, kPaper));
    }
  }
  lines.insert(lines.end(), kClosingEmptyLines, std::string());
  return lines;
}

}  // namespace analysis
