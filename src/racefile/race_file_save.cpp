#include "racefile/race_file_save.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "racefile/race_file_name.h"
#include "racefile/race_file_writer.h"

namespace racefile {

namespace {

// How many names ending in -2, -3, ... are tried before giving up.
constexpr int kMostNameTries = 10000;

std::string ErrorText(std::string_view what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new temporary file in the folder, opened for writing; -1 with errno set
// when none could be made.
int OpenTemporary(const std::string& folder, std::string& path) {
  for (int attempt = 0; attempt < kMostNameTries; ++attempt) {
    path = folder + "/.turfomex-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) +
           ".tmp";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

// Gives the temporary file the name without replacing a file of that name:
// 0, or EEXIST when the name is taken, or another error number.
int LinkWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return errno;
  }
  // A file system without the no-replace rename: a hard link fails on a name
  // that exists, and the temporary name is then removed.
  if (::link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  ::unlink(from.c_str());
  return 0;
}

std::string NumberedName(const std::string& name, int number) {
  if (number == 1) {
    return name;
  }
  const std::string_view extension = ".toml";
  return name.substr(0, name.size() - extension.size()) + "-" + std::to_string(number) +
         std::string(extension);
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

SaveResult Save(const racecard::RaceRecord& race, const std::string& folder) {
  SaveResult result;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    result.error = "cannot make the folder " + folder + ": " + made.message();
    return result;
  }
  const std::string content = WriteRaceFile(race);
  std::string temporary;
  const int fd = OpenTemporary(folder, temporary);
  if (fd < 0) {
    result.error = ErrorText("cannot write in the folder", folder, errno);
    return result;
  }
  const bool written = WriteAll(fd, content);
  const int writeError = errno;
  const bool synced = written && ::fsync(fd) == 0;
  const int syncError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !synced || !closed) {
    ::unlink(temporary.c_str());
    result.error = ErrorText("cannot write", temporary, !written ? writeError : syncError);
    return result;
  }

  const std::string name = RaceFileName(race);
  for (int number = 1; number <= kMostNameTries; ++number) {
    const std::string path = folder + "/" + NumberedName(name, number);
    const int error = LinkWithoutReplacing(temporary, path);
    if (error == 0) {
      SyncFolder(folder);
      result.path = path;
      return result;
    }
    if (error != EEXIST) {
      ::unlink(temporary.c_str());
      result.error = ErrorText("cannot save as", path, error);
      return result;
    }
  }
  ::unlink(temporary.c_str());
  result.error = "cannot save in " + folder + ": every name for " + name + " is taken";
  return result;
}

}  // namespace

SaveResult SaveRaceFile(const racecard::RaceRecord& race, const std::string& folder) {
  try {
    return Save(race, folder);
  } catch (const std::exception& error) {
    SaveResult result;
    result.error = std::string("cannot save the race: ") + error.what();
    return result;
  }
}

}  // namespace racefile
