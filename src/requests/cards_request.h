// CardsRequest: what the command line asks of `turfomex cards`.
#pragma once

#include <string>
#include <vector>

namespace requests {

struct CardsRequest {
  std::vector<std::string> files;  // racecards files; "-" is standard input
  std::string outDir;              // --out DIR, made when missing
  bool abroad = false;             // --abroad: races run abroad too
};

}  // namespace requests
