// The pack's file formats: sheets and dictionaries as XML property lists, skeletons as JSON with a
// text atlas, pictures as PNG placeholders.
#include "pack_writers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/snapshot.h"
#include "engine/text.h"

namespace assetgen {
namespace {

// The width at which layOut starts a new row. It is no hard cap: a single wider frame still gets a
// row and widens the texture.
constexpr float kSheetWidth = 2048;
// The gap left to the right of each frame and between rows, so that neighbours do not touch.
constexpr float kFramePadding = 2;

std::string pathIn(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

// Works byte by byte in one pass, so an ampersand it has just written is not escaped again, and
// multi-byte UTF-8 text passes through unchanged.
std::string xmlEscape(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

// A backslash goes before each quote and backslash, so a name cannot end its JSON string early.
std::string jsonEscape(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

// Uses the stream's default format of six significant digits: 64 gives 64 and 33.5 gives 33.5,
// with no trailing zeros.
std::string number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Gives the {a,b} form for points and sizes alike; writeSheet nests two of them to make a
// rectangle.
std::string pointText(float a, float b) { return engine::concat({"{", number(a), ",", number(b), "}"}); }

// Leaves the plist element open; each writer adds its own dict and both closing tags.
constexpr const char* kPlistHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Shelf packing: tall frames first, rows of kSheetWidth. Good enough for placeholders.
struct Placed {
  // Borrowed from the manifest, which must outlive the layout.
  const engine::ManifestPicture* picture;
  engine::Rect rect;
};

// Three 1000 x 50 frames show the result: the first two go to x 0 and 1002, the third would end at
// 3004 and so starts a row at y 52, and the texture becomes 2004 x 102. The list is taken by
// value, so sorting leaves the caller's order alone. An empty list gives a 1 x 1 texture.
std::vector<Placed> layOut(std::vector<const engine::ManifestPicture*> pictures, engine::Size* textureSize) {
  // The stable sort keeps pictures of equal height in manifest order, so the same manifest gives
  // the same layout.
  std::stable_sort(pictures.begin(), pictures.end(), [](const auto* a, const auto* b) { return a->size.height > b->size.height; });
  std::vector<Placed> placed;
  float x = 0, y = 0, rowHeight = 0, widest = 0;
  for (const auto* picture : pictures) {
    // Cells are rounded up to whole pixels, so a fractional size cannot overlap its neighbour.
    const float w = std::ceil(picture->size.width);
    const float h = std::ceil(picture->size.height);
    // The test on x lets a frame wider than the sheet stay at the start of its row instead of
    // leaving an empty row above it.
    if (x > 0 && x + w > kSheetWidth) {
      x = 0;
      y += rowHeight + kFramePadding;
      rowHeight = 0;
    }
    placed.push_back({picture, engine::Rect(x, y, w, h)});
    x += w + kFramePadding;
    widest = std::max(widest, x);
    rowHeight = std::max(rowHeight, h);
  }
  *textureSize = engine::Size{std::max(widest, 1.0f), std::max(y + rowHeight, 1.0f)};
  return placed;
}

}  // namespace

// Replaces an existing file. Binary mode keeps line ends as written on each platform.
bool writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the check below also catches a write that fails this late, as
  // on a full disk. A failed open ends up in the same check.
  out.close();
  if (!out) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The texture and the plist come from one layout, so the frame positions agree in both. The
// texture is written first, and if that fails the plist is not written. A sheet name that no
// picture uses still yields a valid pair with no frames.
bool writeSheet(const engine::AssetManifest& manifest, const std::string& sheet, const std::string& folder) {
  std::vector<const engine::ManifestPicture*> pictures;
  for (const auto& picture : manifest.pictures) {
    if (picture.sheet == sheet) pictures.push_back(&picture);
  }
  engine::Size textureSize;
  const std::vector<Placed> placed = layOut(pictures, &textureSize);
  const std::string texture = engine::sheetTextureName(sheet);

  std::vector<engine::PlaceholderFrame> frames;
  std::ostringstream plist;
  plist << kPlistHeader << "<dict>\n  <key>frames</key>\n  <dict>\n";
  for (const Placed& p : placed) {
    frames.push_back({p.picture->name, p.rect});
    // The plist gets the picture's exact size and the texture the rounded cell: a 33.5 x 20
    // picture fills a 34 x 20 cell but is listed as 33.5 x 20.
    const float w = p.picture->size.width;
    const float h = p.picture->size.height;
    // Frames are neither trimmed nor rotated, so the offset is zero and the source size equals the
    // frame size.
    plist << "    <key>" << xmlEscape(p.picture->name) << "</key>\n    <dict>\n"
          << "      <key>frame</key><string>{" << pointText(p.rect.minX(), p.rect.minY()) << "," << pointText(w, h) << "}</string>\n"
          << "      <key>offset</key><string>{0,0}</string>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>sourceColorRect</key><string>{{0,0}," << pointText(w, h) << "}</string>\n"
          << "      <key>sourceSize</key><string>" << pointText(w, h) << "</string>\n"
          << "    </dict>\n";
  }
  plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>realTextureFileName</key><string>" << xmlEscape(texture) << "</string>\n"
        << "    <key>size</key><string>" << pointText(textureSize.width, textureSize.height) << "</string>\n"
        << "    <key>textureFileName</key><string>" << xmlEscape(texture) << "</string>\n"
        << "  </dict>\n</dict>\n</plist>\n";
  return engine::writePlaceholderSheet(frames, textureSize, pathIn(folder, texture)) &&
         writeTextFile(pathIn(folder, sheet), plist.str());
}

// Handles the pictures that writeSheet leaves out, those with no sheet name. It stops at the first
// failure; pictures written before that stay on disk.
bool writeLoosePictures(const engine::AssetManifest& manifest, const std::string& folder) {
  for (const auto& picture : manifest.pictures) {
    if (!picture.sheet.empty()) continue;
    if (!engine::writePlaceholderPicture(picture.name, picture.size, pathIn(folder, picture.name))) return false;
  }
  return true;
}

// Writes the three files of a Spine skeleton. They are tied by name: each attachment in the JSON
// needs an atlas region of the same name, and the atlas names the page picture, so a renamed slot
// must change in both loops.
bool writeSkeleton(const engine::ManifestSkeleton& skeleton, const std::string& folder) {
  const float w = skeleton.size.width;
  const float h = skeleton.size.height;
  std::ostringstream json;
  json << "{\n  \"skeleton\": {\"hash\": \"placeholder\", \"spine\": \"3.8\", \"width\": " << number(w)
       << ", \"height\": " << number(h) << ", \"images\": \"\"},\n"
       << "  \"bones\": [{\"name\": \"root\"}],\n  \"slots\": [\n"
       << "    {\"name\": \"body\", \"bone\": \"root\", \"attachment\": \"body\"}";
  for (const std::string& slot : skeleton.slots) {
    json << ",\n    {\"name\": \"" << jsonEscape(slot) << "\", \"bone\": \"root\", \"attachment\": \"" << jsonEscape(slot) << "\"}";
  }
  // The body stands on the skeleton's origin, as figures do.
  json << "\n  ],\n  \"skins\": [\n    {\"name\": \"default\", \"attachments\": {\n"
       << "      \"body\": {\"body\": {\"x\": 0, \"y\": " << number(h / 2) << ", \"width\": " << number(w)
       << ", \"height\": " << number(h) << "}}";
  // Slots sit at four fifths of the height, so 120 on a figure 150 high.
  for (const std::string& slot : skeleton.slots) {
    json << ",\n      \"" << jsonEscape(slot) << "\": {\"" << jsonEscape(slot) << "\": {\"x\": 0, \"y\": " << number(h * 0.8f)
         << ", \"width\": 16, \"height\": 16}}";
  }
  json << "\n    }}";
  // Extra skins can stay empty because Spine falls back to the default skin for an attachment that
  // the active one lacks.
  for (const std::string& skin : skeleton.skins) json << ",\n    {\"name\": \"" << jsonEscape(skin) << "\", \"attachments\": {}}";
  json << "\n  ],\n  \"animations\": {";
  // The comma goes before each entry but the first, since JSON allows none after the last. No
  // animations gives an empty object.
  for (std::size_t i = 0; i < skeleton.animations.size(); ++i) {
    // One second long: a root rotation keyed at 0 and 1 s that does not move anything.
    json << (i ? ",\n" : "\n") << "    \"" << jsonEscape(skeleton.animations[i])
         << "\": {\"bones\": {\"root\": {\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 1, \"angle\": 0}]}}}";
  }
  json << "\n  }\n}\n";

  const std::string page = skeleton.name + ".png";
  const int pw = static_cast<int>(std::ceil(w));
  const int ph = static_cast<int>(std::ceil(h));
  std::ostringstream atlas;
  atlas << "\n" << page << "\nsize: " << pw << "," << ph << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
  // All regions start at the page's corner and share its pixels, so the page need be no larger
  // than the body.
  auto region = [&atlas](const std::string& name, int rw, int rh) {
    atlas << name << "\n  rotate: false\n  xy: 0, 0\n  size: " << rw << ", " << rh << "\n  orig: " << rw << ", " << rh
          << "\n  offset: 0, 0\n  index: -1\n";
  };
  region("body", pw, ph);
  // Capped so that a region stays within a small page: on one 40 x 10 the slot region is 16 x 10.
  for (const std::string& slot : skeleton.slots) region(slot, std::min(16, pw), std::min(16, ph));

  return engine::writePlaceholderPicture(skeleton.name, skeleton.size, pathIn(folder, page)) &&
         writeTextFile(pathIn(folder, skeleton.name + ".json"), json.str()) &&
         writeTextFile(pathIn(folder, skeleton.name + ".atlas"), atlas.str());
}

// Duration, particle count and texture come from the manifest; the other values are the same for
// all effects. The particle's name is used as the whole file name, with no extension added.
bool writeParticle(const engine::ManifestParticle& particle, const std::string& folder) {
  std::ostringstream plist;
  auto real = [&plist](const char* key, float value) {
    plist << "  <key>" << key << "</key><real>" << number(value) << "</real>\n";
  };
  auto integer = [&plist](const char* key, int value) {
    plist << "  <key>" << key << "</key><integer>" << value << "</integer>\n";
  };
  plist << kPlistHeader << "<dict>\n";
  real("angle", 90);
  real("angleVariance", 40);
  integer("blendFuncDestination", 771);
  integer("blendFuncSource", 770);
  real("duration", particle.durationSeconds);
  integer("emitterType", 0);
  real("finishColorAlpha", 0);
  real("finishColorBlue", 1);
  real("finishColorGreen", 1);
  real("finishColorRed", 1);
  real("finishParticleSize", 8);
  real("gravityx", 0);
  // Negative gravity pulls down against the upward launch: at the mean speed of 180 a particle
  // peaks after 180 / 400 = 0.45 s, well within its life of about a second.
  real("gravityy", -400);
  integer("maxParticles", particle.maxParticles);
  real("particleLifespan", 1.0f);
  real("particleLifespanVariance", 0.3f);
  real("sourcePositionVariancex", 20);
  real("sourcePositionVariancey", 10);
  real("speed", 180);
  real("speedVariance", 60);
  real("startColorAlpha", 1);
  real("startColorBlue", 1);
  real("startColorGreen", 1);
  real("startColorRed", 1);
  real("startParticleSize", 24);
  real("startParticleSizeVariance", 8);
  plist << "  <key>textureFileName</key><string>" << xmlEscape(particle.texture) << "</string>\n</dict>\n</plist>\n";
  return writeTextFile(pathIn(folder, particle.name), plist.str());
}

// A manifest that names no dictionary file counts as success and writes nothing. Values are plain
// text in the manifest, so each one's plist type is worked out from its spelling.
bool writeDictionary(const engine::AssetManifest& manifest, const std::string& folder) {
  if (manifest.dictionaryFile.empty()) return true;
  std::ostringstream plist;
  plist << kPlistHeader << "<dict>\n";
  for (const auto& [key, value] : manifest.dictionary) {
    plist << "  <key>" << xmlEscape(key) << "</key>";
    char* end = nullptr;
    const long long asInteger = std::strtoll(value.c_str(), &end, 10);
    // A number must use up the whole text: 12 is an integer, 12.5 a real, 12px a string. Empty
    // text would pass the end test, hence the separate check. This must be settled before strtod
    // overwrites end.
    const bool isInteger = !value.empty() && end == value.c_str() + value.size();
    const double asReal = std::strtod(value.c_str(), &end);
    const bool isReal = !value.empty() && end == value.c_str() + value.size();
    // Integer is tried before real because strtod accepts whole numbers too, and 12 would
    // otherwise be written as a real.
    if (value == "true" || value == "false") plist << "<" << value << "/>";
    else if (isInteger) plist << "<integer>" << asInteger << "</integer>";
    else if (isReal) plist << "<real>" << asReal << "</real>";
    else plist << "<string>" << xmlEscape(value) << "</string>";
    plist << "\n";
  }
  plist << "</dict>\n</plist>\n";
  return writeTextFile(pathIn(folder, manifest.dictionaryFile), plist.str());
}

}  // namespace assetgen
