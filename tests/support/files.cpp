/*
 * Ties a test's scratch folder to the life of a TempDir object, and moves whole files in binary
 * mode so that line ends pass unchanged.
 */
#include "support/files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/turfomex-test-XXXXXX";
  // mkdtemp writes the name it chose over the six X's in place, so path_ can be taken from pattern
  // only after it succeeds.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp " + pattern);
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  namespace fs = std::filesystem;
  // A test may have locked a folder inside: each round opens up what it can
  // reach, so a folder locked inside a locked folder goes too.
  for (int round = 0; round < 8; ++round) {
    std::error_code error;
    fs::remove_all(path_, error);
    // A folder that is gone counts as done even when the removal reported an error.
    if (!error || !fs::exists(path_, error)) {
      return;
    }
    // The top folder is opened up first: with skip_permission_denied, a walk of an unreadable one
    // would simply find nothing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(
             path_, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      std::error_code ignored;
      if (entry->is_directory(ignored)) {
        fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
  }
}

std::string TempDir::Path(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content, bool executable) {
  // The stream is a temporary, so the file is flushed and closed before its mode is changed.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  if (executable) {
    ::chmod(path.c_str(), 0755);
  }
}

}  // namespace testing_support
