/*
 * Creates a uniquely named folder under the system's temporary path and deletes it with its
 * contents on destruction; path_ stays empty if creation fails.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "parcelworks-test-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
