// The font map: the game's font names onto the DejaVu and Liberation fonts Debian ships, since the
// game's own font files are not ours to ship.
#include <array>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/log.h"
#include "engine/resources.h"
#include "resources_internal.h"

namespace engine {
namespace {

struct SystemFont {
  const char* file;
  const char* family;
  bool bold;
};

constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kLiberationDir = "/usr/share/fonts/truetype/liberation/";

constexpr SystemFont kDejaVuSans{"DejaVuSans.ttf", "DejaVu Sans", false};
constexpr SystemFont kDejaVuSansBold{"DejaVuSans-Bold.ttf", "DejaVu Sans", true};
constexpr SystemFont kDejaVuCondensedBold{"DejaVuSansCondensed-Bold.ttf", "DejaVu Sans Condensed", true};
constexpr SystemFont kLiberationSans{"LiberationSans-Regular.ttf", "Liberation Sans", false};
constexpr SystemFont kLiberationSansBold{"LiberationSans-Bold.ttf", "Liberation Sans", true};

struct FontMapping {
  std::string_view gameName;
  SystemFont font;
};

// Chosen by look: heavy display faces onto DejaVu Sans Bold, the Arial family onto its metric twin
// Liberation Sans, so text widths stay close to what the layouts were made for.
constexpr std::array kFontMap{
    FontMapping{"BD_Cartoon_Shout_0.ttf", kDejaVuSansBold},
    FontMapping{"OtherFontBold.ttf", kLiberationSansBold},
    FontMapping{"ARLRDBD.TTF", kLiberationSansBold},
    FontMapping{"arialbd_2.ttf", kLiberationSansBold},
    FontMapping{"OtherFont.ttf", kLiberationSans},
    FontMapping{"comicbd_0.ttf", kDejaVuCondensedBold},
    FontMapping{"Arial Rounded MT Bold", kLiberationSansBold},
};

// Tried in order when the mapped file is not installed.
constexpr std::array kFallbackFonts{kDejaVuSans, kLiberationSans, kDejaVuSansBold, kLiberationSansBold};

std::string installedPath(const SystemFont& font) {
  for (const char* dir : {kDejaVuDir, kLiberationDir}) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / font.file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

FontFace faceOf(const SystemFont& wanted) {
  FontFace face{installedPath(wanted), wanted.family, wanted.bold};
  for (const SystemFont& other : kFallbackFonts) {
    if (!face.file.empty()) break;
    face.file = installedPath(other);
  }
  return face;
}

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

std::set<std::string, std::less<>>& loggedNames() {
  static std::set<std::string, std::less<>> names;
  return names;
}

void logUnknownOnce(std::string_view gameFontName) {
  std::lock_guard lock(logMutex());
  if (!loggedNames().emplace(gameFontName).second) return;
  logWarning("resources", "unknown font \"" + std::string(gameFontName) + "\", using " + kDejaVuSans.family);
}

}  // namespace

FontFace resolveFont(std::string_view gameFontName) {
  const std::string shipped = fullPathForFilename(gameFontName);
  for (const FontMapping& mapping : kFontMap) {
    if (mapping.gameName != gameFontName) continue;
    FontFace face = faceOf(mapping.font);
    if (!shipped.empty()) face.file = shipped;
    return face;
  }
  if (!shipped.empty()) return FontFace{shipped, std::string(gameFontName), false};
  logUnknownOnce(gameFontName);
  return faceOf(kDejaVuSans);
}

std::string resolveFontFile(std::string_view gameFontName) { return resolveFont(gameFontName).file; }

namespace detail {
void resetFontLog() {
  std::lock_guard lock(logMutex());
  loggedNames().clear();
}
}  // namespace detail

}  // namespace engine
