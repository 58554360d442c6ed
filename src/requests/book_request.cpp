/*
 * Picks the form book's path, treating a null environment value like an empty one.
 */
#include "requests/book_request.h"

namespace requests {

std::string ChooseBookPath(const std::string& option, const char* environment) {
  if (!option.empty()) {
    return option;
  }
  return environment != nullptr ? std::string(environment) : std::string();
}

}  // namespace requests
