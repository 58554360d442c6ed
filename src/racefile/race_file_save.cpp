#include "racefile/race_file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "racefile/race_file_name.h"
#include "racefile/race_file_writer.h"
#include "text/one_line.h"

namespace racefile {

namespace {

// The highest number a taken name is given ("NAME-10000.toml").
constexpr int kMostNameNumber = 10000;
// How many temporary names of this process are tried.
constexpr int kMostTemporaryTries = 10000;

std::string ErrorText(std::string_view what, const std::string& path, int error) {
  return std::string(what) + " " + text::OneLineShown(path) + ": " + std::strerror(error);
}

std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') {
    path += '/';
  }
  path += name;
  return path;
}

// 0, or the errno of the write that failed. A write that writes nothing is
// a full disk, not a reason to try again for ever.
int WriteAll(const SaveCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0) {
      return errno != 0 ? errno : EIO;
    }
    if (written == 0) {
      return ENOSPC;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// 0, or the errno of the write or the flush that failed.
int WriteAndSync(const SaveCalls& calls, int fd, std::string_view content) {
  if (const int error = WriteAll(calls, fd, content); error != 0) {
    return error;
  }
  if (calls.fsync(fd) != 0) {
    return errno != 0 ? errno : EIO;
  }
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

// Calls each(name) for every entry of the folder; false when it cannot be
// listed.
template <typename Each>
bool ForEachEntry(const std::string& folder, Each each) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    return false;
  }
  while (const dirent* entry = ::readdir(dir)) {
    each(std::string_view(entry->d_name));
  }
  ::closedir(dir);
  return true;
}

// The names a save tries, in order: the race's own name, then (when it may
// number them) -2, -3, ... skipping those the folder is seen to hold (one
// listing of the folder, made when the first name is taken, instead of one
// try for each name taken).
class FreeNames {
 public:
  FreeNames(std::string folder, std::string name, bool numbered)
      : folder_(std::move(folder)), name_(std::move(name)), numbered_(numbered) {}

  // The next name to try, or empty when every number is used.
  std::string Next() {
    if (number_ == 0) {
      number_ = 1;
      return name_;
    }
    if (!numbered_) {
      return {};
    }
    if (!listed_) {
      listed_ = true;
      ForEachEntry(folder_, [this](std::string_view entry) { taken_.emplace(entry); });
    }
    while (++number_ <= kMostNameNumber) {
      std::string candidate = NumberedName(name_, number_);
      if (taken_.count(candidate) == 0) {
        return candidate;
      }
    }
    return {};
  }

 private:
  std::string folder_;
  std::string name_;
  bool numbered_;
  int number_ = 0;  // of the name tried last
  bool listed_ = false;
  std::unordered_set<std::string> taken_;
};

// How a save names its file: the name, and whether a taken name is
// numbered (-2, -3, ...) or refused.
struct Naming {
  std::string name;
  bool numbered = true;
};

// Links the file under the first free name: 0 with path set, or the errno
// of the link that failed (EEXIST when every name is taken). link(to) is
// 0 or an errno, and never replaces a file.
template <typename Link>
int LinkUnderFreeName(const std::string& folder, const Naming& naming, std::string& path,
                      Link link) {
  FreeNames names(folder, naming.name, naming.numbered);
  for (std::string next = names.Next(); !next.empty(); next = names.Next()) {
    path = InFolder(folder, next);
    const int error = link(path);
    if (error != EEXIST) {
      return error;
    }
  }
  return EEXIST;
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The error of a save that found its name (every one of them) taken.
void RefuseTaken(SaveResult& result, const std::string& folder, const Naming& naming) {
  result.error = naming.numbered ? "cannot save in " + text::OneLineShown(folder) +
                                       ": every name for " + naming.name + " is taken"
                                 : ErrorText("cannot save as", result.path, EEXIST);
  result.taken = true;
}

// The process that wrote a temporary file of ours, from its name
// ".turfomex-PID-N.tmp"; 0 when the name is not of that form.
pid_t WriterOf(std::string_view name) {
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
      name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
      name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
    return 0;
  }
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash + 1 == name.size()) {
    return 0;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  int attempt = 0;
  const auto [attemptEnd, attemptError] =
      std::from_chars(name.data() + dash + 1, name.data() + name.size(), attempt);
  if (error != std::errc{} || end != name.data() + dash || attemptError != std::errc{} ||
      attemptEnd != name.data() + name.size() || pid <= 0) {
    return 0;
  }
  return pid;
}

// Removes the temporary files left in the folder by processes that ended
// before they could remove them (a crash, a kill -9).
void RemoveStaleTemporaries(const std::string& folder) {
  ForEachEntry(folder, [&folder](std::string_view entry) {
    const pid_t pid = WriterOf(entry);
    if (pid != 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
      ::unlink(InFolder(folder, entry).c_str());
    }
  });
}

// The file written without a name and linked under its own. Nothing when
// the file system has no files without names (or no /proc to link one
// from), for a save with a named temporary file instead.
std::optional<SaveResult> SaveUnnamed(const std::string& content, const std::string& folder,
                                      const Naming& naming, const SaveCalls& calls) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
      return std::nullopt;
    }
    return SaveResult{"", ErrorText("cannot write in the folder", folder, errno)};
  }
  SaveResult result;
  if (const int error = WriteAndSync(calls, fd, content); error != 0) {
    ::close(fd);
    result.error = ErrorText("cannot write in the folder", folder, error);
    return result;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  bool linkable = true;
  const int error = LinkUnderFreeName(folder, naming, result.path, [&](const std::string& path) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return 0;
    }
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
      return 0;
    }
    if (errno != EEXIST) {
      linkable = errno != ENOENT && errno != EPERM;
    }
    return errno;
  });
  ::close(fd);
  if (error != 0 && !linkable) {
    return std::nullopt;
  }
  if (error == EEXIST) {
    RefuseTaken(result, folder, naming);
  } else if (error != 0) {
    result.error = ErrorText("cannot save as", result.path, error);
  }
  if (!result.saved()) {
    result.path.clear();
  }
  return result;
}

// A new temporary file in the folder, opened for writing; -1 with errno set
// when none could be made.
int OpenTemporary(const std::string& folder, std::string& path) {
  for (int attempt = 0; attempt < kMostTemporaryTries; ++attempt) {
    path = InFolder(folder, std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                                std::to_string(attempt) + std::string(kTemporarySuffix));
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

SaveResult SaveNamed(const std::string& content, const std::string& folder, const Naming& naming,
                     const SaveCalls& calls) {
  RemoveStaleTemporaries(folder);
  SaveResult result;
  std::string temporary;
  const int fd = OpenTemporary(folder, temporary);
  if (fd < 0) {
    result.error = ErrorText("cannot write in the folder", folder, errno);
    return result;
  }
  int error = WriteAndSync(calls, fd, content);
  if (::close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlink(temporary.c_str());
    result.error = ErrorText("cannot write", temporary, error);
    return result;
  }
  error = LinkUnderFreeName(folder, naming, result.path, [&temporary](const std::string& path) {
    return LinkWithoutReplacing(temporary, path);
  });
  if (error != 0) {
    ::unlink(temporary.c_str());
    if (error == EEXIST) {
      RefuseTaken(result, folder, naming);
    } else {
      result.error = ErrorText("cannot save as", result.path, error);
    }
    result.path.clear();
  }
  return result;
}

SaveResult Save(const racecard::TypedRace& race, const std::optional<race::RaceResult>& raceResult,
                const std::string& folder, const std::optional<std::string>& name,
                const SaveCalls& calls) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    return SaveResult{
        "", "cannot make the folder " + text::OneLineShown(folder) + ": " + made.message()};
  }
  const std::string content = WriteRaceFile(race, raceResult);
  const Naming naming = name ? Naming{*name, false} : Naming{RaceFileName(race), true};
  std::optional<SaveResult> result;
  if (calls.unnamedFile) {
    result = SaveUnnamed(content, folder, naming, calls);
  }
  if (!result) {
    result = SaveNamed(content, folder, naming, calls);
  }
  if (result->saved()) {
    SyncFolder(folder);
  }
  return *result;
}

}  // namespace

SaveCalls SystemSaveCalls() {
  return SaveCalls{::write, ::fsync, true};
}

SaveResult SaveRaceFile(const racecard::TypedRace& race, const std::string& folder) {
  return SaveRaceFile(race, folder, SystemSaveCalls());
}

namespace {

SaveResult SaveCaught(const racecard::TypedRace& race,
                      const std::optional<race::RaceResult>& raceResult, const std::string& folder,
                      const std::optional<std::string>& name, const SaveCalls& calls) {
  try {
    return Save(race, raceResult, folder, name, calls);
  } catch (const std::exception& error) {
    SaveResult result;
    result.error = std::string("cannot save the race: ") + error.what();
    return result;
  }
}

}  // namespace

SaveResult SaveRaceFile(const racecard::TypedRace& race, const std::string& folder,
                        const SaveCalls& calls) {
  return SaveCaught(race, std::nullopt, folder, std::nullopt, calls);
}

SaveResult SaveRaceFileAs(const racecard::TypedRace& race, const std::string& folder,
                          const std::string& name, const SaveCalls& calls) {
  return SaveCaught(race, std::nullopt, folder, name, calls);
}

SaveResult SaveRaceFileAs(const racecard::TypedRace& race,
                          const std::optional<race::RaceResult>& result, const std::string& folder,
                          const std::string& name, const SaveCalls& calls) {
  return SaveCaught(race, result, folder, name, calls);
}

}  // namespace racefile
