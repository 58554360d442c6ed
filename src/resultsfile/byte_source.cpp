#include "resultsfile/byte_source.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace resultsfile {

namespace {

gzFile AsGz(void* gz) {
  return static_cast<gzFile>(gz);
}

std::string GzReason(gzFile gz) {
  int code = Z_OK;
  const char* message = gzerror(gz, &code);
  if (code == Z_ERRNO) {
    return std::strerror(errno);
  }
  return message != nullptr && *message != '\0' ? message : "damaged gzip data";
}

}  // namespace

std::unique_ptr<ByteSource> ByteSource::Open(const std::string& path, std::string& error) {
  std::unique_ptr<ByteSource> source(new ByteSource());
  const bool standardInput = path == "-";
  const bool gzip = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
  if (standardInput || gzip) {
    // zlib owns the descriptor it is given and closes it: standard input is
    // handed over as a copy, so that it stays open for the rest of the program.
    const int fd = standardInput ? dup(STDIN_FILENO) : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = std::strerror(errno);
      return nullptr;
    }
    gzFile gz = gzdopen(fd, "rb");
    if (gz == nullptr) {
      error = "cannot start reading gzip data";
      close(fd);
      return nullptr;
    }
    gzbuffer(gz, 128 * 1024);
    source->gz_ = gz;
    return source;
  }
  source->fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (source->fd_ < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  return source;
}

ByteSource::~ByteSource() {
  if (gz_ != nullptr) {
    gzclose_r(AsGz(gz_));
  }
  if (fd_ >= 0) {
    close(fd_);
  }
}

long ByteSource::Read(char* buffer, std::size_t size, std::string& error) {
  if (size > INT_MAX) {
    size = INT_MAX;
  }
  if (gz_ != nullptr) {
    const int count = gzread(AsGz(gz_), buffer, static_cast<unsigned>(size));
    int code = Z_OK;
    gzerror(AsGz(gz_), &code);
    // A gzip stream cut short gives what it had, then ends with Z_BUF_ERROR.
    if (count < 0 || (count == 0 && code == Z_BUF_ERROR)) {
      error = code == Z_BUF_ERROR ? "gzip data cut short" : GzReason(AsGz(gz_));
      return -1;
    }
    return count;
  }
  while (true) {
    const ssize_t count = read(fd_, buffer, size);
    if (count >= 0) {
      return static_cast<long>(count);
    }
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
}

}  // namespace resultsfile
