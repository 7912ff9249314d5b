// Where the game's files come from: search paths, the sprite-frame cache filled from packed sheets,
// picture and font lookup, ".plist" dictionaries and the texture-decryption key. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/sprite.h"

namespace engine {

// ---- File search paths ----
// Folders searched in order for a relative file name; a name that is absolute, or that exists relative
// to the working directory when no path is set, is taken as it is. Replaceable at any time.
void setSearchPaths(std::vector<std::string> folders);
void addSearchPath(std::string folder);
const std::vector<std::string>& getSearchPaths();
// The path of the first match on the search paths; empty when the file is nowhere.
std::string fullPathForFilename(std::string_view fileName);
// True when fullPathForFilename finds a regular file.
bool isFileExist(std::string_view fileName);

// ---- Fonts ----
// A font the game names ("BD_Cartoon_Shout_0.ttf", "Arial Rounded MT Bold") resolved to a font on disk.
struct FontFace {
  std::string file;    // absolute path of a TrueType file
  std::string family;  // its family name, for font matching ("DejaVu Sans")
  bool bold = false;
};
// A game font file found on the search paths wins; otherwise the name maps onto a Debian font
// (DejaVu / Liberation). Unknown names get the default face and one log line per name. Never fails:
// the file may be empty only when no fallback font is installed at all.
FontFace resolveFont(std::string_view gameFontName);
// resolveFont(gameFontName).file.
std::string resolveFontFile(std::string_view gameFontName);

// ---- ".plist" dictionaries ----
struct PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDict = std::map<std::string, PlistValue, std::less<>>;
// One property-list value: string, integer, real, bool, array or dictionary.
struct PlistValue {
  std::variant<std::string, std::int64_t, double, bool, PlistArray, PlistDict> value;

  bool isString() const { return std::holds_alternative<std::string>(value); }
  bool isDict() const { return std::holds_alternative<PlistDict>(value); }
  bool isArray() const { return std::holds_alternative<PlistArray>(value); }
  // The value as text (numbers and bools are formatted); empty for arrays and dictionaries.
  std::string asString() const;
  // Numbers, numeric strings and bools as a number; 0 otherwise.
  double asDouble() const;
  const PlistDict* asDict() const { return std::get_if<PlistDict>(&value); }
  const PlistArray* asArray() const { return std::get_if<PlistArray>(&value); }
};
// Reads the top-level dictionary of a ".plist" file found on the search paths. A missing, malformed
// or non-dictionary file logs one line naming it and gives an empty dictionary.
PlistDict loadPlistDictionary(std::string_view fileName);
// The same from text already in memory; sourceName only names it in the log line.
PlistDict parsePlistDictionary(std::string_view xmlText, std::string_view sourceName);

// ---- Sprite-frame cache ----
// Frames of packed sheets by name. Sheets are loaded in the order the game asks; when two sheets
// carry a frame of the same name the first loaded stays (later duplicates are ignored), so the order
// of loading decides and a reload never changes a picture already handed out.
class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // Loads the frames of a sheet file (".plist" on the search paths). Returns false, with a log line,
  // when the file is missing or malformed; loading the same sheet twice is a no-op returning true.
  bool addSpriteFramesWithFile(std::string_view sheetFile);
  bool isSheetLoaded(std::string_view sheetFile) const;
  // The frame of that name from any loaded sheet.
  std::optional<SpriteFrame> getSpriteFrameByName(std::string_view frameName) const;
  std::size_t frameCount() const { return frames_.size(); }
  // Forgets every sheet and frame (tests call it between cases).
  void removeAll();

 private:
  SpriteFrameCache() = default;
  std::map<std::string, SpriteFrame, std::less<>> frames_;
  std::vector<std::string> sheets_;
};

// A picture by name: a frame of a loaded sheet, else a loose image file (".png") on the search paths
// whose size is read from its header; nullopt when neither exists. Does not log.
std::optional<SpriteFrame> findPicture(std::string_view pictureName);
// Only the loose image file of that name on the search paths (for lookups that prefer files).
std::optional<SpriteFrame> findPictureFile(std::string_view pictureName);
// Installs findPicture as the sprite picture resolver (see setPictureResolver in sprite.h), so sprites
// and frame animations take their frames the same way.
void installPictureResolver();
// The frame for one step of a frame animation, looked up like any picture (fallback and one log line
// when missing).
SpriteFrame animationFrame(std::string_view pictureName);

// ---- Texture-decryption key ----
// The 128-bit key arrives as four 32-bit parts (index 0..3). It is kept for the texture loader and is
// never written to the log; an index out of range logs (without the value) and is ignored.
void setTextureDecryptionKeyPart(int index, std::uint32_t part);
void setTextureDecryptionKey(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2, std::uint32_t part3);
// True once all four parts have been handed over.
bool hasTextureDecryptionKey();
// Part index of the recorded key (0 when unset or out of range).
std::uint32_t textureDecryptionKeyPart(int index);
// Forgets the key (tests).
void clearTextureDecryptionKey();

// Restores search paths, cache, key and the once-per-name font log to the start-up state (tests).
void resetResources();

}  // namespace engine
