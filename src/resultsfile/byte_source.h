// ByteSource: the bytes of a results file, read a block at a time so that a
// file of any size takes the same memory: a plain file or standard input
// ("-"), inflated by zlib as it is read when it is gzip. Gzip is known by
// its first two bytes (1f 8b), whatever the name: a file named ".gz" that
// is not gzip is read as it is, and gzip members one after another (files
// joined with cat) are read one after another.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace resultsfile {

class ByteSource {
 public:
  // The source of path; none, with the reason in error, when it cannot be
  // opened or its first bytes cannot be read.
  static std::unique_ptr<ByteSource> Open(const std::string& path, std::string& error);
  // The source of bytes already read (a file read whole), inflated as a
  // file is when it is gzip.
  static std::unique_ptr<ByteSource> OfBytes(std::string_view bytes, std::string& error);

  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads up to size bytes into buffer: the count, 0 at the end, or -1 with
  // the reason in error when reading failed (a damaged gzip stream included).
  long Read(char* buffer, std::size_t size, std::string& error);

 private:
  ByteSource() = default;
  // Reads more of the file into input_ when it is used up: false on failure.
  bool Fill(std::string& error);
  // Starts inflating when the first bytes are gzip's: false on failure.
  bool StartGzipWhenMagic(std::string& error);
  long Inflate(char* buffer, std::size_t size, std::string& error);

  int fd_ = -1;
  bool ownsFd_ = true;  // standard input is left open
  // The bytes read from the file and not yet handed on (plain) or not yet
  // inflated (gzip).
  std::vector<unsigned char> input_;
  std::size_t inputStart_ = 0;
  std::size_t inputEnd_ = 0;
  bool fileEnded_ = false;
  void* stream_ = nullptr;    // zlib's z_stream, for gzip
  bool memberEnded_ = false;  // the last gzip member ended where the input stands
};

}  // namespace resultsfile
