// ByteSource: the bytes of a results file, read a block at a time so that a
// file of any size takes the same memory: a plain file, a file whose name
// ends in ".gz" inflated by zlib as it is read, or standard input ("-"),
// which may be either (zlib passes bytes that are not gzip through).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace resultsfile {

class ByteSource {
 public:
  // The source of path; none, with the reason in error, when it cannot be
  // opened.
  static std::unique_ptr<ByteSource> Open(const std::string& path, std::string& error);

  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads up to size bytes into buffer: the count, 0 at the end, or -1 with
  // the reason in error when reading failed (a damaged gzip stream included).
  long Read(char* buffer, std::size_t size, std::string& error);

 private:
  ByteSource() = default;
  int fd_ = -1;         // a plain file
  void* gz_ = nullptr;  // zlib's gzFile, for gzip and standard input
};

}  // namespace resultsfile
