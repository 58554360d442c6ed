// TempDir: a fresh folder for one test under the system's temporary folder
// ($TMPDIR, else /tmp), removed with everything in it when the test is done.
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

}  // namespace testing_support
