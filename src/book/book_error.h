// BookError: why a form book could not be opened, read or written. It names
// the book's file and what is wrong, and carries the exit status a command
// ends with: 65 when the file holds the wrong data (not a book, damaged, from
// a newer version), 66 when a book to be read does not exist, 74 when it
// cannot be read or written (permissions, a missing folder, a full disk).
#pragma once

#include <stdexcept>
#include <string>

#include "status/exit_status.h"

namespace book {

using status::kDataError;
using status::kIoError;
using status::kNoInput;

class BookError : public std::runtime_error {
 public:
  // message is the whole text: "FILE: what is wrong".
  BookError(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace book
