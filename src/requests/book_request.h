// BookRequest: what the command line asks of `turfomex book` (and, its book
// alone, of `turfomex results`), and the rule that chooses the form book.
#pragma once

#include <string>

namespace requests {

enum class BookAction { kList, kHorse, kExport, kCheck };

struct BookRequest {
  std::string bookPath;
  BookAction action = BookAction::kList;
  std::string horseName;  // kHorse: in any letter case, with or without a suffix
  std::string exportDir;  // kExport: made when missing
  bool json = false;
};

// The book to use: the --book option when given, else TURFOMEX_BOOK when
// set and not empty; empty when neither names one.
std::string ChooseBookPath(const std::string& option, const char* environment);

}  // namespace requests
