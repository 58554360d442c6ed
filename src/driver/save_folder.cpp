#include "driver/save_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "status/exit_status.h"

namespace driver {

namespace {

SaveFolderFault Fault(int status, const std::string& folder, const std::string& why) {
  return SaveFolderFault{status, folder + ": " + why};
}

// Whether a new file can be made in the folder: an unnamed file (O_TMPFILE),
// which vanishes when closed; where the file system has none, the folder's
// permissions. errno tells why not.
bool CanMakeFileIn(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
  }
  return false;
}

}  // namespace

std::optional<SaveFolderFault> PrepareSaveFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) {
    return Fault(status::kCannotCreate, "--save", "the folder's name is empty");
  }
  std::error_code error;
  const fs::file_status found = fs::status(folder, error);
  if (!fs::exists(found)) {
    if (!fs::create_directories(folder, error) && error) {
      return Fault(status::kCannotCreate, folder,
                   "cannot make the folder to save races in: " + error.message());
    }
  } else if (!fs::is_directory(found)) {
    return Fault(status::kCannotCreate, folder, "is not a folder, so races cannot be saved in it");
  }
  if (!CanMakeFileIn(folder)) {
    return Fault(status::kIoError, folder,
                 std::string("races cannot be saved in this folder: ") + std::strerror(errno));
  }
  return std::nullopt;
}

}  // namespace driver
