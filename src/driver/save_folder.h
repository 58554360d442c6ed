// PrepareSaveFolder: the folder of --save, made when missing and tried for
// writing when the program starts, so that a folder that cannot take a race
// is known before anything is typed rather than at the end of the first race.
#pragma once

#include <optional>
#include <string>

namespace driver {

// Why the folder cannot be used, and the status the run ends with.
struct SaveFolderFault {
  int status;           // 73 when it cannot be made, 74 when it cannot be written
  std::string message;  // "DIR: what is wrong"
};

// Makes folder (and the folders above it) when missing, then makes sure a
// file can be made in it, leaving nothing behind.
std::optional<SaveFolderFault> PrepareSaveFolder(const std::string& folder);

}  // namespace driver
