/*
 * Gives a file, standard input or bytes in memory as one run of plain bytes, unpacking gzip on the
 * way. Opening looks at the first two bytes and settles the mode: with stream_ set, Read goes
 * through Inflate; without it, bytes pass unchanged. The part of input_ from inputStart_ to
 * inputEnd_ holds bytes taken in but not yet given out, so those looked at on opening are not
 * lost. Fill adds to that part and notes the end of the file.
 */
#include "resultsfile/byte_source.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace resultsfile {

namespace {

constexpr std::size_t kInputSize = 128 * 1024;
constexpr unsigned char kGzipMagic[2] = {0x1f, 0x8b};

z_stream* AsStream(void* stream) {
  return static_cast<z_stream*>(stream);
}

// read(2) without giving up on a signal: the count, or -1 with errno.
ssize_t ReadSome(int fd, void* buffer, std::size_t size) {
  while (true) {
    const ssize_t count = read(fd, buffer, std::min<std::size_t>(size, INT_MAX));
    if (count >= 0 || errno != EINTR) {
      return count;
    }
  }
}

}  // namespace

std::unique_ptr<ByteSource> ByteSource::Open(const std::string& path, std::string& error) {
  std::unique_ptr<ByteSource> source(new ByteSource());
  if (path == "-") {
    source->fd_ = STDIN_FILENO;
    source->ownsFd_ = false;
  } else {
    source->fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (source->fd_ < 0) {
      error = std::strerror(errno);
      return nullptr;
    }
  }
  // The first bytes tell gzip from a plain file; a pipe may give them one
  // at a time.
  source->input_.resize(kInputSize);
  // A file of no bytes or one ends the loop through fileEnded_ and is then read as plain.
  while (source->inputEnd_ < sizeof kGzipMagic && !source->fileEnded_) {
    if (!source->Fill(error)) {
      return nullptr;
    }
  }
  if (!source->StartGzipWhenMagic(error)) {
    return nullptr;
  }
  return source;
}

std::unique_ptr<ByteSource> ByteSource::OfBytes(std::string_view bytes, std::string& error) {
  std::unique_ptr<ByteSource> source(new ByteSource());
  source->input_.assign(bytes.begin(), bytes.end());
  source->inputEnd_ = source->input_.size();
  // There is no descriptor to read from, so the end is marked at once and Fill is not called.
  source->fileEnded_ = true;
  if (!source->StartGzipWhenMagic(error)) {
    return nullptr;
  }
  return source;
}

bool ByteSource::StartGzipWhenMagic(std::string& error) {
  if (inputEnd_ >= sizeof kGzipMagic &&
      std::memcmp(input_.data(), kGzipMagic, sizeof kGzipMagic) == 0) {
    // The zeroed fields make zlib use its own default allocators.
    auto* stream = new z_stream{};
    // 16 + the largest window: a gzip stream, header and check included.
    if (inflateInit2(stream, 16 + MAX_WBITS) != Z_OK) {
      // stream_ is not set yet, so the destructor would not free this.
      delete stream;
      error = "cannot start reading gzip data";
      return false;
    }
    stream_ = stream;
  }
  return true;
}

ByteSource::~ByteSource() {
  if (stream_ != nullptr) {
    // zlib's inner state hangs from the z_stream, so it must go first.
    inflateEnd(AsStream(stream_));
    delete AsStream(stream_);
  }
  if (fd_ >= 0 && ownsFd_) {
    close(fd_);
  }
}

bool ByteSource::Fill(std::string& error) {
  // Once all is used the buffer is filled from the front again. Unused bytes stay, and new ones go
  // after them, as when a pipe gives the two opening bytes singly. There must be room left, since
  // a read of no bytes counts as the end of the file.
  if (inputStart_ == inputEnd_) {
    inputStart_ = inputEnd_ = 0;
  }
  const ssize_t count = ReadSome(fd_, input_.data() + inputEnd_, input_.size() - inputEnd_);
  if (count < 0) {
    error = std::strerror(errno);
    return false;
  }
  inputEnd_ += static_cast<std::size_t>(count);
  fileEnded_ = count == 0;
  return true;
}

long ByteSource::Read(char* buffer, std::size_t size, std::string& error) {
  size = std::min<std::size_t>(size, INT_MAX);
  if (stream_ != nullptr) {
    return Inflate(buffer, size, error);
  }
  // The bytes taken in on opening go out first; later reads go straight into the caller's buffer.
  // A count below size is normal, and only 0 means the end.
  if (inputStart_ < inputEnd_) {
    const std::size_t count = std::min(size, inputEnd_ - inputStart_);
    std::memcpy(buffer, input_.data() + inputStart_, count);
    inputStart_ += count;
    return static_cast<long>(count);
  }
  if (fileEnded_) {
    return 0;
  }
  const ssize_t count = ReadSome(fd_, buffer, size);
  if (count < 0) {
    error = std::strerror(errno);
    return -1;
  }
  fileEnded_ = count == 0;
  return static_cast<long>(count);
}

long ByteSource::Inflate(char* buffer, std::size_t size, std::string& error) {
  z_stream* stream = AsStream(stream_);
  while (true) {
    if (inputStart_ == inputEnd_ && !fileEnded_ && !Fill(error)) {
      return -1;
    }
    // Input may end only between gzip members; inside one, the data is incomplete.
    if (inputStart_ == inputEnd_) {
      if (memberEnded_) {
        return 0;
      }
      error = "gzip data cut short";
      return -1;
    }
    if (memberEnded_) {
      // What follows a member is another member, or a fault: bytes that
      // are not gzip are never passed over unread.
      if (input_[inputStart_] != kGzipMagic[0]) {
        error = "gzip data followed by other data";
        return -1;
      }
      inflateReset(stream);
      memberEnded_ = false;
    }
    stream->next_in = input_.data() + inputStart_;
    stream->avail_in = static_cast<uInt>(inputEnd_ - inputStart_);
    stream->next_out = reinterpret_cast<Bytef*>(buffer);
    stream->avail_out = static_cast<uInt>(size);
    const int code = inflate(stream, Z_NO_FLUSH);
    // What inflate left stays for the next round: with inputEnd_ at 1000 and 200 bytes left,
    // inputStart_ becomes 800.
    inputStart_ = inputEnd_ - stream->avail_in;
    const std::size_t produced = size - stream->avail_out;
    if (code == Z_STREAM_END) {
      memberEnded_ = true;
    } else if (code == Z_MEM_ERROR) {
      error = "out of memory";
      return -1;
    } else if (code != Z_OK && code != Z_BUF_ERROR) {
      error = stream->msg != nullptr ? stream->msg : "damaged gzip data";
      return -1;
    }
    // A header or trailer may use up input and produce nothing. Returning 0 then would read as the
    // end, so the loop goes on.
    if (produced > 0) {
      return static_cast<long>(produced);
    }
  }
}

}  // namespace resultsfile
