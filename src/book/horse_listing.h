// ListedHorse: one horse of the form book as `book` lists it. The book knows
// a horse of the results files by its identity (the file's id when it has
// one, else its name key) and the races kept in the dialogue by the name
// typed. Under one name the kept races and the runs of one horse of the files
// are one horse, as the recall takes them; with two or more horses of the
// files under a name, each is a horse of its own and the kept races another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "book/book_date.h"
#include "book/form_book.h"

namespace book {

struct FormBook::ListedHorse {
  std::string name;     // as the files write it in its latest run, else as typed
  std::string horse;    // its identity in the book; empty for the kept races alone
  std::string horseId;  // the file's own id; empty when none
  int64_t races = 0;    // kept races it was a runner in
  int64_t imported = 0;
  BookDate lastImported;  // its latest imported run; year 0 when none
  bool shared = false;    // another horse of the book answers to the name
  friend bool operator==(const ListedHorse&, const ListedHorse&) = default;
};

// The file's own id of a horse known by its identity (a HorseIdentity);
// empty for a horse known by its name.
std::string FileIdOf(std::string_view horse);

}  // namespace book
