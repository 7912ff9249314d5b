// FreeType faces behind cairo scaled fonts; metrics are taken unhinted so they are exact and portable.
#include "label_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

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

struct FontCache {
  std::mutex mutex;
  FT_Library library = nullptr;
  bool libraryFailed = false;
  std::map<std::string, FaceEntry, std::less<>> faces;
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

cairo_font_face_t* faceFor(const std::string& fontFile) {
  FontCache& c = cache();
  std::lock_guard lock(c.mutex);
  auto it = c.faces.find(fontFile);
  if (it == c.faces.end()) it = c.faces.emplace(fontFile, openFace(c, fontFile)).first;
  return it->second.cairoFace;
}

struct ScaledFontDeleter {
  void operator()(cairo_scaled_font_t* f) const { cairo_scaled_font_destroy(f); }
};
using ScaledFont = std::unique_ptr<cairo_scaled_font_t, ScaledFontDeleter>;

ScaledFont scaledFont(cairo_font_face_t* face, float sizePoints) {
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
  cairo_font_face_t* face = faceFor(fontFile);
  ScaledFont font = face != nullptr && sizePoints > 0 ? scaledFont(face, sizePoints) : nullptr;
  if (!font) return {kFallbackAscent * sizePoints, kFallbackDescent * sizePoints};
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(font.get(), &extents);
  return {static_cast<float>(extents.ascent), static_cast<float>(extents.descent)};
}

float textAdvance(const std::string& fontFile, float sizePoints, std::string_view text) {
  if (text.empty() || sizePoints <= 0) return 0;
  const std::string clean = sanitizeUtf8(text);
  cairo_font_face_t* face = faceFor(fontFile);
  ScaledFont font = face != nullptr ? scaledFont(face, sizePoints) : nullptr;
  if (!font) return kFallbackAdvance * sizePoints * static_cast<float>(codepointCount(clean));
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(font.get(), clean.c_str(), &extents);
  return static_cast<float>(extents.x_advance);
}

}  // namespace engine::detail
