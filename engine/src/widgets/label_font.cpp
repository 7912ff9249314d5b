// FreeType faces behind cairo scaled fonts; metrics are taken unhinted so they are exact and portable.
#include "label_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <string>
#include <utility>

#include "engine/log.h"

namespace engine::detail {
namespace {

// Used when a font file cannot be opened: roughly a sans face, so boxes and shrinking stay sensible.
constexpr float kFallbackAscent = 0.8f;
constexpr float kFallbackDescent = 0.2f;
constexpr float kFallbackAdvance = 0.5f;

struct FaceEntry {
  FT_Face ftFace = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
};

struct ScaledFontDeleter {
  void operator()(cairo_scaled_font_t* f) const { cairo_scaled_font_destroy(f); }
};
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontDeleter>;

// A face that failed to open is null: its fallback metrics depend on the size and the text alone.
struct MeasureKey {
  cairo_font_face_t* face = nullptr;
  float size = 0;
  std::string text;
  bool operator==(const MeasureKey&) const = default;
};

struct MeasureKeyHash {
  std::size_t operator()(const MeasureKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h ^= std::hash<const void*>{}(k.face) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<float>{}(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
  }
};

// Labels are measured again at every refresh, mostly with texts and sizes seen before; the memories
// are dropped whole when they grow past these bounds, which a game's texts never reach in practice.
constexpr std::size_t kMaxScaledFonts = 512;
constexpr std::size_t kMaxMeasurements = 16384;

struct FontCache {
  std::mutex mutex;
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::map<std::string, FaceEntry, std::less<>> faces;
  std::map<std::pair<cairo_font_face_t*, float>, ScaledFont> scaledFonts;
  std::unordered_map<MeasureKey, float, MeasureKeyHash> advances;
  std::map<std::pair<std::string, float>, FontExtents> extents;
};

FontCache& cache() {
  // Kept for the process: cairo faces hold the FreeType faces, which hold the library.
  static FontCache* c = new FontCache;
  return *c;
}

FaceEntry openFace(FontCache& c, const std::string& fontFile) {
  FaceEntry entry;
  if (c.library == nullptr && !c.libraryFailed) {
    c.libraryFailed = FT_Init_FreeType(&c.library) != 0;
    if (c.libraryFailed) logError("label", "FreeType could not be initialised; using fallback metrics");
  }
  if (c.library == nullptr) return entry;
  if (fontFile.empty() || FT_New_Face(c.library, fontFile.c_str(), 0, &entry.ftFace) != 0) {
    entry.ftFace = nullptr;
    logWarning("label", "cannot open font \"" + fontFile + "\"; using fallback metrics");
    return entry;
  }
  entry.cairoFace = cairo_ft_font_face_create_for_ft_face(entry.ftFace, FT_LOAD_NO_HINTING);
  if (cairo_font_face_status(entry.cairoFace) != CAIRO_STATUS_SUCCESS) {
    logWarning("label", "cairo cannot use font \"" + fontFile + "\"; using fallback metrics");
    cairo_font_face_destroy(entry.cairoFace);
    entry.cairoFace = nullptr;
  }
  return entry;
}

// Caller holds the cache's mutex.
cairo_font_face_t* faceForLocked(FontCache& c, const std::string& fontFile) {
  auto it = c.faces.find(fontFile);
  if (it == c.faces.end()) it = c.faces.emplace(fontFile, openFace(c, fontFile)).first;
  return it->second.cairoFace;
}

cairo_font_face_t* faceFor(const std::string& fontFile) {
  FontCache& c = cache();
  std::lock_guard lock(c.mutex);
  return faceForLocked(c, fontFile);
}

ScaledFont createScaledFont(cairo_font_face_t* face, float sizePoints) {
  cairo_matrix_t fontMatrix;
  cairo_matrix_init_scale(&fontMatrix, sizePoints, sizePoints);
  cairo_matrix_t ctm;
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  applyUnhintedOptions(options);
  ScaledFont font(cairo_scaled_font_create(face, &fontMatrix, &ctm, options));
  cairo_font_options_destroy(options);
  if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return font;
}

// The scaled font of face at sizePoints, kept in the cache; null when cairo cannot make it. Caller holds
// the cache's mutex.
cairo_scaled_font_t* scaledFontLocked(FontCache& c, cairo_font_face_t* face, float sizePoints) {
  const auto key = std::make_pair(face, sizePoints);
  auto it = c.scaledFonts.find(key);
  if (it == c.scaledFonts.end()) {
    if (c.scaledFonts.size() >= kMaxScaledFonts) c.scaledFonts.clear();
    it = c.scaledFonts.emplace(key, createScaledFont(face, sizePoints)).first;
  }
  return it->second.get();
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::size_t codepointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char ch : utf8) count += (ch & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string sanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) {
      out.push_back('?');
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

void applyUnhintedOptions(cairo_font_options_t* options) {
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
}

cairo_font_face_t* fontFace(const std::string& fontFile) { return faceFor(fontFile); }

FontExtents fontExtents(const std::string& fontFile, float sizePoints) {
  FontCache& c = cache();
  std::lock_guard lock(c.mutex);
  const auto key = std::make_pair(fontFile, sizePoints);
  if (const auto known = c.extents.find(key); known != c.extents.end()) return known->second;
  cairo_font_face_t* face = faceForLocked(c, fontFile);
  cairo_scaled_font_t* font = face != nullptr && sizePoints > 0 ? scaledFontLocked(c, face, sizePoints) : nullptr;
  FontExtents result{kFallbackAscent * sizePoints, kFallbackDescent * sizePoints};
  if (font != nullptr) {
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font, &extents);
    result = {static_cast<float>(extents.ascent), static_cast<float>(extents.descent)};
  }
  if (c.extents.size() >= kMaxMeasurements) c.extents.clear();
  c.extents.emplace(key, result);
  return result;
}

float textAdvance(const std::string& fontFile, float sizePoints, std::string_view text) {
  if (text.empty() || sizePoints <= 0) return 0;
  FontCache& c = cache();
  std::lock_guard lock(c.mutex);
  cairo_font_face_t* face = faceForLocked(c, fontFile);
  MeasureKey key{face, sizePoints, std::string(text)};
  if (const auto known = c.advances.find(key); known != c.advances.end()) return known->second;
  const std::string clean = sanitizeUtf8(text);
  cairo_scaled_font_t* font = face != nullptr ? scaledFontLocked(c, face, sizePoints) : nullptr;
  float advance = kFallbackAdvance * sizePoints * static_cast<float>(codepointCount(clean));
  if (font != nullptr) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, clean.c_str(), &extents);
    advance = static_cast<float>(extents.x_advance);
  }
  if (c.advances.size() >= kMaxMeasurements) c.advances.clear();
  c.advances.emplace(std::move(key), advance);
  return advance;
}

}  // namespace engine::detail
