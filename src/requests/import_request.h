// ImportRequest: what the command line asks of `turfomex import`.
#pragma once

#include <string>
#include <vector>

namespace requests {

struct ImportRequest {
  std::string bookPath;            // made when missing
  std::vector<std::string> files;  // "-" is standard input; ".gz" is read through zlib
  // Progress on err while a big file is read: only when err is a terminal.
  bool showProgress = false;
};

}  // namespace requests
