// File search paths: the one place that turns a file name into a path on disk.
#include <filesystem>
#include <system_error>

#include "engine/resources.h"
#include "resources_internal.h"

namespace engine {
namespace {

// Resolves file names against an ordered list of folders and counts the changes to that list.
// Functions that alter the list also raise the generation and send the picture notice; a new one
// must do both, or lookups cached by generation stay stale.
std::vector<std::string>& searchPaths() {
  static std::vector<std::string> paths;
  return paths;
}

unsigned long& generation() {
  static unsigned long value = 0;
  return value;
}

bool isRegularFile(const std::filesystem::path& path) {
  // With the error_code overload a path that cannot be examined counts as absent instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void setSearchPaths(std::vector<std::string> folders) {
  searchPaths() = std::move(folders);
  ++generation();
  notePictureSourcesChanged();
}

void addSearchPath(std::string folder) {
  searchPaths().push_back(std::move(folder));
  ++generation();
  notePictureSourcesChanged();
}

const std::vector<std::string>& getSearchPaths() { return searchPaths(); }

std::string fullPathForFilename(std::string_view fileName) {
  if (fileName.empty()) return {};
  const std::filesystem::path name(fileName);
  // With no folders set, a relative name is tried as it stands, against the working directory.
  if (name.is_absolute() || searchPaths().empty()) {
    return isRegularFile(name) ? name.string() : std::string();
  }
  // Folders are tried in list order and the first hit wins, so an earlier folder overrides a later
  // one.
  for (const std::string& folder : searchPaths()) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (isRegularFile(candidate)) return candidate.string();
  }
  return {};
}

bool isFileExist(std::string_view fileName) { return !fullPathForFilename(fileName).empty(); }

std::string defaultAssetFolder() {
#ifdef PW_ASSET_DIR
  return PW_ASSET_DIR;
#else
  return {};
#endif
}

namespace detail {
void resetSearchPaths() {
  searchPaths().clear();
  ++generation();
  notePictureSourcesChanged();
}

unsigned long searchPathsGeneration() { return generation(); }
}  // namespace detail

}  // namespace engine
