// Font faces and text measurement for labels: one FreeType face per font file, opened once and kept
// for the process, measured through cairo without hinting so widths never depend on the machine.
#pragma once

#include <string>
#include <string_view>

#include <cairo.h>

namespace engine::detail {

struct FontExtents {
  float ascent = 0;   // above the baseline, points
  float descent = 0;  // below the baseline, points (positive)
};

// Extents of the font at sizePoints. A font that cannot be opened is measured with fixed fallback
// metrics (one log line per file), so layout still works.
FontExtents fontExtents(const std::string& fontFile, float sizePoints);
// Advance width of UTF-8 text; invalid UTF-8 is measured as if each bad byte were "?".
float textAdvance(const std::string& fontFile, float sizePoints, std::string_view text);
// The cairo face of the font for drawing, or null when the file cannot be opened. Owned by the cache.
cairo_font_face_t* fontFace(const std::string& fontFile);
// Font options that make drawing match measurement (no hinting of metrics or outlines).
void applyUnhintedOptions(cairo_font_options_t* options);
// text with each invalid UTF-8 byte replaced by "?".
std::string sanitizeUtf8(std::string_view text);

}  // namespace engine::detail
