// The folder under which a test process keeps its files. It is made with mkdtemp on first use,
// so two processes, two checkouts or two users testing at once never share one (a folder named
// after the process id could be a recycled id's, left by another user), and it goes when the
// process that made it ends, whatever a test left locked inside.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// Removes a test's folder and everything in it, whatever a test left locked inside: folders are
// opened again first, so that everything in them can go.
inline void removeTestFolder(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (entry.is_directory(error) && !entry.is_symlink(error))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   error);
  std::filesystem::remove_all(folder, error);
}

class TestRoot {
 public:
  TestRoot() : owner_(::getpid()) {
    std::string name = (std::filesystem::temp_directory_path() / "pelk-tests-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("no folder for the tests can be made: " + name);
    path_ = name;
  }
  ~TestRoot() {
    // A forked child that ends through exit() runs this too; the folder is its parent's.
    if (::getpid() == owner_) removeTestFolder(path_);
  }
  TestRoot(const TestRoot&) = delete;
  TestRoot& operator=(const TestRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  pid_t owner_;
  std::filesystem::path path_;
};

inline const std::filesystem::path& testRoot() {
  static const TestRoot root;
  return root.path();
}
