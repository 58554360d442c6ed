// ResultsRequest: what the command line asks of `turfomex results`.
#pragma once

#include <string>

namespace requests {

struct ResultsRequest {
  std::string bookPath;  // opened for writing; it must exist
};

}  // namespace requests
