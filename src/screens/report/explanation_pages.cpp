#include "screens/report/explanation_pages.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.h"
#include "report/explanation.h"
#include "screen/colours.h"
#include "text/utf8.h"

namespace screens::report {

namespace {

using screen::kBlack;
using screen::kRed;
using screen::kWhite;

constexpr std::string_view kFirstPagePrompt = "Press any key to see how the ratings are made up. ";
constexpr std::string_view kNextPagePrompt = "Press any key for the next page. ";

// One row of a page: a runner's header is shown in the colours of the band.
struct PageLine {
  std::string text;
  bool header = false;
  bool blockStart = false;  // the first line of a runner
};
using Page = std::vector<PageLine>;

std::vector<PageLine> LinesOf(const ::report::ExplanationBlock& block) {
  std::vector<PageLine> lines;
  for (const std::string& line : block.header) {
    lines.push_back({line, true, lines.empty()});
  }
  for (const std::string& line : block.steps) {
    lines.push_back({line, false, lines.empty()});
  }
  return lines;
}

// Runners follow one another with an empty line between them; a runner that
// does not fit in what is left of a page starts the next, and one longer than
// a whole page goes on over the next.
std::vector<Page> PagesOf(const std::vector<::report::RunnerExplanation>& field) {
  std::vector<Page> pages(1);
  for (const ::report::RunnerExplanation& runner : field) {
    const std::vector<PageLine> lines = LinesOf(::report::BlockOf(runner));
    const std::size_t needed = lines.size() + (pages.back().empty() ? 0 : 1);
    if (pages.back().size() + needed > kLinesOnAPage) {
      pages.emplace_back();
    }
    if (!pages.back().empty()) {
      pages.back().push_back({});
    }
    for (const PageLine& line : lines) {
      if (pages.back().size() == kLinesOnAPage) {
        pages.emplace_back();
      }
      pages.back().push_back(line);
    }
  }
  // The last page keeps room for the end-of-race lines: its last runner, or
  // the lines that do not fit, go on to a page of their own.
  while (pages.back().size() > kLinesOnTheLastPage) {
    Page& last = pages.back();
    std::size_t from = kLinesOnTheLastPage;
    for (std::size_t k = last.size(); k-- > 1;) {
      if (last[k].blockStart) {
        from = k;
        break;
      }
    }
    Page rest(last.begin() + static_cast<std::ptrdiff_t>(from), last.end());
    // The empty line before a runner that moves on stays behind no more.
    last.erase(last.begin() + static_cast<std::ptrdiff_t>(from), last.end());
    if (!last.empty() && last.back().text.empty() && !last.back().header) {
      last.pop_back();
    }
    pages.push_back(std::move(rest));
  }
  return pages;
}

std::string PaddedToWidth(std::string_view line) {
  std::string out(line);
  const std::size_t length = text::CharacterCount(line);
  if (length < ::report::kExplanationWidth) {
    out.append(::report::kExplanationWidth - length, ' ');
  }
  return out;
}

// The band of rows 1 and 2 in light grey, its two lines written in the
// whole screen so that each ends with a line end and nothing scrolls.
void ShowBand(console::Console& con, char colourMonitor, const ::racecard::RaceCard& card,
              std::size_t page, std::size_t pageCount) {
  con.SetWindow(1, 1, 80, kExplanationTop - 1);
  console::SetBackground(con, colourMonitor, kWhite);  // shows as light grey
  console::SetTextColour(con, colourMonitor, kRed);
  con.ClearWindow();
  con.SetWindow(1, 1, 80, 25);
  con.WriteLine(::report::ExplanationHeading(card));
  const std::string pageText = "PAGE " + std::to_string(page) + " OF " + std::to_string(pageCount);
  std::string title(::report::kExplanationTitle);
  title.append(::report::kExplanationWidth - title.size() - pageText.size(), ' ');
  con.WriteLine(title + pageText);
}

// A key prompt; the line end after the key ends the prompt's line in a
// transcript, on a screen that is cleared next.
void WaitUnder(console::Console& con, std::string_view prompt) {
  con.Write(prompt);
  con.WaitKey();
  con.LineEnd();
}

void ShowPage(console::Console& con, char colourMonitor, const ::racecard::RaceCard& card,
              const Page& page, std::size_t number, std::size_t pageCount) {
  con.SetWindow(1, 1, 80, 25);
  console::SetBackground(con, colourMonitor, kBlack);
  con.ClearWindow();
  ShowBand(con, colourMonitor, card, number, pageCount);
  con.SetWindow(1, kExplanationTop, 80, 25);
  console::SetBackground(con, colourMonitor, kBlack);
  console::SetTextColour(con, colourMonitor, kWhite);
  con.ClearWindow();
  for (const PageLine& line : page) {
    if (line.header) {
      console::SetBackground(con, colourMonitor, kWhite);
      console::SetTextColour(con, colourMonitor, kRed);
      con.Write(PaddedToWidth(line.text));
      console::SetBackground(con, colourMonitor, kBlack);
      console::SetTextColour(con, colourMonitor, kWhite);
      con.LineEnd();
    } else {
      con.WriteLine(line.text);
    }
  }
}

}  // namespace

void ShowExplanation(console::Console& console, char colourMonitor,
                     const analysis::Analysis& analysis, console::PrinterChannel& printer,
                     bool printRequested) {
  const ::racecard::RaceCard& card = analysis.card;
  const std::vector<::report::RunnerExplanation> field =
      ::report::ExplainField(analysis.ranked, analysis.steps);
  if (field.empty()) {
    return;
  }
  if (printRequested) {
    printer.StartJob(card.course + " " + card.time + " explained");
    for (const std::string& line : ::report::PrintedExplanation(card, field)) {
      printer.WriteLine(line);
    }
    console.EndPrintJob(printer);
  }

  // Under the report, in its lower window.
  console.LineEnd();
  WaitUnder(console, kFirstPagePrompt);

  const std::vector<Page> pages = PagesOf(field);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    ShowPage(console, colourMonitor, card, pages[p], p + 1, pages.size());
    if (p + 1 < pages.size()) {
      console.GotoXY(1, kExplanationRows);
      WaitUnder(console, kNextPagePrompt);
    }
  }
}

}  // namespace screens::report
