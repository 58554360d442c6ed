// AnalyseRequest: what the command line asks of `turfomex analyse`.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace requests {

struct AnalyseRequest {
  std::vector<std::string> files;
  bool json = false;
  bool explain = false;
  // --book FILE: runners without form in their file take it from this book.
  std::optional<std::string> book;
  bool abroad = false;   // --abroad: the book's runs abroad are form too
  bool summary = false;  // --summary: one line per race and the selections
  unsigned threads = 0;  // -j N; 0 for the machine's cores
  // --calibrated (with the book): each race's calibrated prices, from the
  // book's model; --with-market: with today's prices where every runner has one.
  bool calibrated = false;
  bool withMarket = false;
  // The book the races of racecards files take their form from when --book
  // is not given (TURFOMEX_BOOK); race files never use it.
  std::optional<std::string> cardsBook;
};

}  // namespace requests
