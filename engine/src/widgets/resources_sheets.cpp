// The sprite-frame cache and picture lookup: packed-sheet frames first, loose image files second.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <fstream>
#include <mutex>
#include <map>
#include <optional>
#include <set>

#include "engine/log.h"
#include "engine/resources.h"
#include "resources_internal.h"

namespace engine {
namespace {

// "{w,h}" or "{{x,y},{w,h}}": the last two numbers are the size.
std::optional<Size> parseSizeText(std::string_view text) {
  std::vector<float> numbers;
  std::string current;
  auto flush = [&]() -> bool {
    // Delimiters often follow each other, as in "},{", so an empty number is skipped and not an
    // error.
    if (current.empty()) return true;
    char* end = nullptr;
    const float value = std::strtof(current.c_str(), &end);
    if (end != current.c_str() + current.size()) return false;
    numbers.push_back(value);
    current.clear();
    return true;
  };
  for (const char ch : text) {
    if (ch == '{' || ch == '}' || ch == ',' || ch == ' ') {
      if (!flush()) return std::nullopt;
    } else {
      current.push_back(ch);
    }
  }
  // The last flush picks up a number with no brace after it, as in "64,32". For "{{2,2},{40,50}}"
  // the list is 2, 2, 40, 50 and the size is 40 by 50.
  if (!flush() || (numbers.size() != 2 && numbers.size() != 4)) return std::nullopt;
  const Size size{numbers[numbers.size() - 2], numbers[numbers.size() - 1]};
  // Written as a negation so that NaN fails too; a zero size passes.
  if (!(size.width >= 0 && size.height >= 0)) return std::nullopt;
  return size;
}

const PlistValue* member(const PlistDict& dict, std::string_view key) {
  const auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

// The untrimmed size of a frame entry, whichever sheet format wrote it.
std::optional<Size> frameSize(const PlistDict& entry) {
  // The order matters: the source sizes come before the packed rectangle, which may be trimmed.
  // With sourceSize "{64,64}" and frame "{{2,2},{40,50}}" the answer is 64 by 64. The first key
  // holding a string decides, even if its text does not parse.
  for (const char* key : {"sourceSize", "spriteSourceSize", "frame", "textureRect"}) {
    if (const PlistValue* value = member(entry, key); value && value->isString()) {
      return parseSizeText(value->asString());
    }
  }
  const PlistValue* width = member(entry, "width");
  const PlistValue* height = member(entry, "height");
  if (width && height) return Size{static_cast<float>(width->asDouble()), static_cast<float>(height->asDouble())};
  return std::nullopt;
}

// Reads the size from the first 24 bytes without decoding pixels: 8 bytes of signature, then the
// length and type of the IHDR chunk, then width at byte 16 and height at byte 20. A shorter file
// gives nullopt.
std::optional<Size> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> header{};
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return std::nullopt;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return std::nullopt;
  auto be32 = [&](std::size_t at) {
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256. Each byte is widened to 32
    // unsigned bits before it is shifted.
    return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
           (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
  };
  return Size{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

std::set<std::string, std::less<>>& unreadableFiles() {
  static std::set<std::string, std::less<>> names;
  return names;
}

void logUnreadableOnce(std::string_view pictureName, const std::string& path) {
  std::lock_guard lock(logMutex());
  // emplace reports false for a name already in the set, which keeps a picture requested again and
  // again from flooding the log.
  if (!unreadableFiles().emplace(pictureName).second) return;
  logError("resources", "picture file " + path + " is not a readable PNG");
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view sheetFile) {
  // Loading a sheet again is a cheap success: the file is not read a second time.
  if (isSheetLoaded(sheetFile)) return true;
  // loadPlistDictionary names the file in its own log line when it is missing or malformed.
  const PlistDict sheet = loadPlistDictionary(sheetFile);
  const PlistValue* frames = member(sheet, "frames");
  if (!frames || !frames->isDict()) {
    if (!sheet.empty()) logError("resources", "sheet \"" + std::string(sheetFile) + "\" has no frames dictionary");
    return false;
  }
  // Frames are gathered here first, so one bad entry rejects the sheet before anything has reached
  // the cache.
  std::vector<SpriteFrame> parsed;
  for (const auto& [name, entry] : *frames->asDict()) {
    const std::optional<Size> size = entry.isDict() ? frameSize(*entry.asDict()) : std::nullopt;
    if (!size) {
      logError("resources", "sheet \"" + std::string(sheetFile) + "\": frame \"" + name + "\" has no valid size");
      return false;
    }
    parsed.push_back(SpriteFrame{name, *size, std::string(sheetFile)});
  }
  // First loaded wins: a later sheet never replaces a frame already handed out.
  for (SpriteFrame& frame : parsed) {
    // The key is copied out because the frame, its name included, is moved in the next call.
    const std::string name = frame.name;
    frames_.try_emplace(name, std::move(frame));
  }
  // Recorded only after success, so a sheet that failed can be tried again.
  sheets_.emplace_back(sheetFile);
  notePictureSourcesChanged();
  return true;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view sheetFile) const {
  return std::find(sheets_.begin(), sheets_.end(), sheetFile) != sheets_.end();
}

std::optional<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(std::string_view frameName) const {
  const auto it = frames_.find(frameName);
  if (it == frames_.end()) return std::nullopt;
  // Returns a copy, which stays valid after removeAll().
  return it->second;
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  sheets_.clear();
  notePictureSourcesChanged();
}

namespace {

// Loose pictures by name, found or not, under the search paths of one generation: the roller effects swap
// pictures several times a second, and each disk lookup walks every search path and opens the PNG.
struct LoosePictureCache {
  unsigned long generation = 0;
  // An empty optional records a failed lookup, so a missing picture does not cost a disk search
  // each time.
  std::map<std::string, std::optional<SpriteFrame>, std::less<>> pictures;
};

LoosePictureCache& loosePictures() {
  static LoosePictureCache cache;
  return cache;
}

std::optional<SpriteFrame> lookUpPictureFile(std::string_view pictureName) {
  const std::string path = fullPathForFilename(pictureName);
  // A missing file is not logged here; only one that exists but cannot be read as PNG is.
  if (path.empty()) return std::nullopt;
  const std::optional<Size> size = pngSize(path);
  if (!size) {
    logUnreadableOnce(pictureName, path);
    return std::nullopt;
  }
  return SpriteFrame{std::string(pictureName), *size, path};
}

}  // namespace

// Results, misses included, are kept until the search paths change or resetPictureLog() runs. A
// file added to a folder after a miss is therefore not noticed before then.
std::optional<SpriteFrame> findPictureFile(std::string_view pictureName) {
  LoosePictureCache& cache = loosePictures();
  if (cache.generation != detail::searchPathsGeneration()) {
    cache.pictures.clear();
    cache.generation = detail::searchPathsGeneration();
  }
  auto it = cache.pictures.find(pictureName);
  if (it == cache.pictures.end()) it = cache.pictures.emplace(pictureName, lookUpPictureFile(pictureName)).first;
  return it->second;
}

std::optional<SpriteFrame> findPicture(std::string_view pictureName) {
  if (pictureName.empty()) return std::nullopt;
  // A sheet frame hides a loose file of the same name. Sheets are asked on each call, so one
  // loaded later takes effect even if the loose file is already cached.
  if (auto frame = SpriteFrameCache::instance().getSpriteFrameByName(pictureName)) return frame;
  return findPictureFile(pictureName);
}

void installPictureResolver() { setPictureResolver([](std::string_view name) { return findPicture(name); }); }

SpriteFrame animationFrame(std::string_view pictureName) { return resolvePicture(pictureName); }

namespace detail {
void resetPictureLog() {
  std::lock_guard lock(logMutex());
  unreadableFiles().clear();
  // Cleared together with the log: a cached miss would keep lookUpPictureFile() from running, and
  // the unreadable file would not be reported again.
  loosePictures().pictures.clear();
}
}  // namespace detail

// Empties the stores, but the search path generation goes up and does not return to zero, so a
// lookup cached before the reset cannot pass for a current one.
void resetResources() {
  detail::resetSearchPaths();
  detail::resetFontLog();
  detail::resetPictureLog();
  SpriteFrameCache::instance().removeAll();
  clearTextureDecryptionKey();
}

}  // namespace engine
