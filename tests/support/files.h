// The files a test makes: TempDir, a fresh folder for one test under the
// system's temporary folder ($TMPDIR, else /tmp), removed with everything in
// it when the test is done; and whole files read and written.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of name inside the folder.
  std::string Path(std::string_view name) const;

 private:
  std::string path_;
};

// The bytes of the file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces the file's bytes, and makes it executable when asked.
void WriteFile(const std::string& path, const std::string& content, bool executable = false);

}  // namespace testing_support
