/*
 * Reads a file or standard input into memory within a limit and turns the bytes into a checked
 * race or messages. LoadRaceFile joins the two steps, ReadFileContent and CheckRaceFile, which can
 * also be called apart when the bytes are needed first. An errno kept in FileContent carries a
 * failed open or read from one to the other.
 */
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

// The content of fd up to one byte more than limit (so that an endless input
// such as /dev/zero is not read to its end), or the errno of the read that
// failed.
int ReadAll(int fd, std::string& content, std::size_t limit) {
  char chunk[65536];
  while (content.size() <= limit) {
    // At least 1, as the loop runs only while the size is within limit: with limit 10 and 8 bytes
    // held, it asks for 3.
    const std::size_t wanted = std::min(sizeof chunk, limit + 1 - content.size());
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

FileContent ReadFileContent(const std::string& path, std::size_t limit) {
  return ReadFileContent(path, limit, limit, {});
}

FileContent ReadFileContent(const std::string& path, std::size_t limit, std::size_t largerLimit,
                            const std::function<bool(std::string_view first)>& callsForMore) {
  FileContent content;
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  content.error = fd < 0 ? errno : ReadAll(fd, content.bytes, limit);
  // More than limit bytes means the input went on. ReadAll appends from where fd stands, so the
  // bytes already held are kept, which standard input could not give twice.
  if (content.error == 0 && content.bytes.size() > limit && largerLimit > limit && callsForMore &&
      callsForMore(content.bytes)) {
    content.error = ReadAll(fd, content.bytes, largerLimit);
  }
  if (fd >= 0 && !standardInput) {
    ::close(fd);
  }
  return content;
}

std::string UnreadableMessage(const std::string& path, int error) {
  return text::OneLineShown(path) + ": cannot be read: " + std::strerror(error);
}

LoadResult CheckRaceFile(const FileContent& content, const std::string& path,
                         std::size_t mostRunners) {
  LoadResult result;
  // The status is left at kUnreadable, its starting value.
  if (content.error != 0) {
    result.messages.push_back(UnreadableMessage(path, content.error));
    return result;
  }
  ReadResult read = ReadRaceFile(content.bytes, path, mostRunners);
  if (!read.race) {
    result.status = LoadResult::Status::kRefused;
    result.messages = std::move(read.faults);
    return result;
  }
  result.status = LoadResult::Status::kLoaded;
  result.race = std::move(read.race);
  // Runs on the race already moved into result, as it changes the names in place.
  result.courses = TakeCourses(*result.race);
  return result;
}

LoadResult LoadRaceFile(const std::string& path, std::size_t mostRunners) {
  return CheckRaceFile(ReadFileContent(path, kMostFileBytes), path, mostRunners);
}

}  // namespace racefile
