#include "racefile/race_file_load.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "racefile/race_file_reader.h"

namespace racefile {

namespace {

// The whole content of fd, or the errno of the read that failed.
int ReadAll(int fd, std::string& content) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      content.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

}  // namespace

LoadResult LoadRaceFile(const std::string& path) {
  LoadResult result;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string content;
  int error = fd < 0 ? errno : ReadAll(fd, content);
  if (fd >= 0 && !standardInput) {
    ::close(fd);
  }
  if (error != 0) {
    result.messages.push_back(path + ": cannot be read: " + std::strerror(error));
    return result;
  }
  ReadResult read = ReadRaceFile(content, path);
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
