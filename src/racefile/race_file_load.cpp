#include "racefile/race_file_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "racefile/race_file_reader.h"
#include "text/one_line.h"

namespace racefile {

namespace {

// The content of fd up to one byte more than a race file may hold (so that
// an endless input such as /dev/zero is not read to its end), or the errno
// of the read that failed.
int ReadAll(int fd, std::string& content) {
  char chunk[65536];
  while (content.size() <= kMostFileBytes) {
    const std::size_t wanted = std::min(sizeof chunk, kMostFileBytes + 1 - content.size());
    const ssize_t got = ::read(fd, chunk, wanted);
    if (got > 0) {
      content.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

LoadResult LoadRaceFile(const std::string& path, std::size_t mostRunners) {
  LoadResult result;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string content;
  int error = fd < 0 ? errno : ReadAll(fd, content);
  if (fd >= 0 && !standardInput) {
    ::close(fd);
  }
  if (error != 0) {
    result.messages.push_back(text::OneLineShown(path) +
                              ": cannot be read: " + std::strerror(error));
    return result;
  }
  ReadResult read = ReadRaceFile(content, path, mostRunners);
  if (!read.race) {
    result.status = LoadResult::Status::kRefused;
    result.messages = std::move(read.faults);
    return result;
  }
  result.status = LoadResult::Status::kLoaded;
  result.race = std::move(read.race);
  return result;
}

}  // namespace racefile
