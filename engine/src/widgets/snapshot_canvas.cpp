// Drawing operations of the snapshot canvas, in the drawn node's own space (y up). cairo draws y down,
// so text is drawn through a local flip at its baseline.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

#include "engine/log.h"
#include "engine/resources.h"
#include "snapshot_internal.h"

namespace engine {
namespace {

// Draws fills, placeholder pictures and text with cairo, and measures text with the same code.
// Text work starts with selectFont, which sets face and size on the context; breakLines and the
// line metrics then read that font, so they must come after it. measureText does this on a scratch
// context and drawText on the canvas's own, which makes both break lines by the same rules. The
// clip calls pair a cairo save with a depth counter in the shared Impl, and popClip undoes them in
// reverse order.
constexpr double kPi = 3.14159265358979323846;

void setColor(cairo_t* cr, Color4B color, float opacity) {
  cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0 * opacity);
}

float lineHeightOf(cairo_t* cr) {
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  return static_cast<float>(extents.height);
}

float ascentOf(cairo_t* cr) {
  cairo_font_extents_t extents;
  cairo_font_extents(cr, &extents);
  return static_cast<float>(extents.ascent);
}

// Draws one run with its baseline-left at (x, y) in y-up node space.
void showRun(cairo_t* cr, std::string_view text, const TextStyle& style, float x, float y, float opacity) {
  if (text.empty()) return;
  const std::string run(text);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, -1);
  cairo_move_to(cr, 0, 0);
  // The stroke is centred on the glyph edge, so it is twice as wide as the outline: a size of 2
  // strokes 4, and the inner 2 are covered by the fill drawn next.
  if (style.outlineSize > 0) {
    cairo_text_path(cr, run.c_str());
    setColor(cr, style.outlineColor, opacity);
    cairo_set_line_width(cr, style.outlineSize * 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Stroking cleared the path and with it the current point, so the fill has to be moved back to
    // the start.
    cairo_move_to(cr, 0, 0);
  }
  setColor(cr, style.color, opacity);
  cairo_show_text(cr, run.c_str());
  cairo_restore(cr);
}

// Faces opened straight from the mapped font files: the same outlines labels are measured with, and no
// system font matching. Kept for the process (the map is never freed, so nothing is torn down at exit).
cairo_font_face_t* faceForFile(const std::string& file) {
  struct Faces {
    std::mutex mutex;
    FT_Library library = nullptr;
    std::map<std::string, cairo_font_face_t*, std::less<>> byFile;
  };
  static Faces* faces = new Faces;
  std::lock_guard lock(faces->mutex);
  // A file that failed is cached as null too, so it is tried and logged only once.
  if (const auto it = faces->byFile.find(file); it != faces->byFile.end()) return it->second;
  cairo_font_face_t* face = nullptr;
  FT_Face ftFace = nullptr;
  if (!faces->library && FT_Init_FreeType(&faces->library) != 0) faces->library = nullptr;
  if (faces->library && !file.empty() && FT_New_Face(faces->library, file.c_str(), 0, &ftFace) == 0) {
    // The cairo face goes on using ftFace, so ftFace must stay open as long as the cached face;
    // nothing here closes it.
    face = cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
  } else {
    logWarning("snapshot", "cannot open font file \"" + file + "\"; text is drawn in cairo's default face");
  }
  faces->byFile.emplace(file, face);
  return face;
}

}  // namespace

namespace detail {

void selectFont(cairo_t* cr, std::string_view gameFontName, float fontSize) {
  const FontFace face = resolveFont(gameFontName.empty() ? std::string_view("Arial Rounded MT Bold") : gameFontName);
  if (cairo_font_face_t* fontFace = faceForFile(face.file)) cairo_set_font_face(cr, fontFace);
  cairo_set_font_size(cr, std::max(fontSize, 0.1f));
}

// Splits at newlines, then fills each paragraph word by word, measuring the longer line before
// accepting it. If "one two" is 120 wide and the box 100, "one" is stored and "two" starts the
// next line. With wrap off or maxWidth 0 or less, only newlines break.
std::vector<TextLine> breakLines(cairo_t* cr, std::string_view text, float maxWidth, bool wrap) {
  auto widthOf = [cr](const std::string& s) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    return static_cast<float>(extents.x_advance);
  };
  std::vector<TextLine> lines;
  std::size_t start = 0;
  // The <= allows a pass at the very end of the text: empty text gives one empty line, and "a"
  // followed by a newline gives "a" and an empty line.
  while (start <= text.size()) {
    const auto newline = text.find('\n', start);
    const std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    std::string current;
    std::size_t i = 0;
    // Greedy word wrap; a single word wider than the box stays on its own line.
    while (i < paragraph.size()) {
      const auto space = paragraph.find(' ', i);
      const std::string_view word = paragraph.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
      // Repeated spaces inside a line yield empty words and so are kept, while leading ones vanish
      // because current is still empty.
      std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
      if (wrap && maxWidth > 0 && !current.empty() && widthOf(candidate) > maxWidth) {
        lines.push_back({current, widthOf(current)});
        candidate = std::string(word);
      }
      current = std::move(candidate);
      i = space == std::string_view::npos ? paragraph.size() : space + 1;
    }
    lines.push_back({current, widthOf(current)});
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

MeasureContext::MeasureContext() {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cr_ = cairo_create(surface_);
}

MeasureContext::~MeasureContext() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

}  // namespace detail

Color3B pictureColor(std::string_view pictureName) {
  // FNV-1a: stable across runs and machines, so the same picture always has the same colour.
  std::uint32_t hash = 2166136261u;
  for (const char ch : pictureName) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 16777619u;
  }
  // The hue runs from 0 to just under 6, one unit per sixth of the colour circle: a remainder of
  // 90 gives 1.5. Saturation stays within 0.45 to 0.74 and value within 0.70 to 0.94.
  const double hue = static_cast<double>(hash % 360u) / 60.0;
  const double saturation = 0.45 + static_cast<double>((hash >> 9) % 30u) / 100.0;
  const double value = 0.70 + static_cast<double>((hash >> 17) % 25u) / 100.0;
  const double chroma = value * saturation;
  const double x = chroma * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  // Lifts all three channels so that the largest equals value: with value 0.8 and saturation 0.5,
  // chroma and m are both 0.4, so the largest channel is 204 and the smallest 102.
  const double m = value - chroma;
  auto channel = [m](double c) { return static_cast<std::uint8_t>(std::lround((c + m) * 255.0)); };
  return {channel(r), channel(g), channel(b)};
}

Size measureText(std::string_view text, const TextStyle& style, float maxWidth) {
  detail::MeasureContext context;
  detail::selectFont(context.get(), style.fontName, style.fontSize);
  const auto lines = detail::breakLines(context.get(), text, maxWidth, style.wrap);
  float width = 0;
  for (const auto& line : lines) width = std::max(width, line.width);
  const float height = lineHeightOf(context.get()) * static_cast<float>(lines.size());
  return {width + 2 * style.outlineSize, height + 2 * style.outlineSize};
}

void SnapshotCanvas::fillRect(const Rect& rect, Color4B color) {
  cairo_t* cr = impl_.cr;
  cairo_rectangle(cr, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
  setColor(cr, color, impl_.opacity);
  cairo_fill(cr);
}

void SnapshotCanvas::fillEllipse(const Rect& bounds, Color4B color) {
  // A zero width or height would give a singular scale and put the context into cairo's error
  // state.
  if (bounds.size.width <= 0 || bounds.size.height <= 0) return;
  cairo_t* cr = impl_.cr;
  cairo_save(cr);
  cairo_translate(cr, bounds.midX(), bounds.midY());
  cairo_scale(cr, bounds.size.width / 2.0, bounds.size.height / 2.0);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The path survives the restore, since cairo keeps it outside the saved state; only the unit
  // circle's scale and offset are undone.
  cairo_restore(cr);
  setColor(cr, color, impl_.opacity);
  cairo_fill(cr);
}

void SnapshotCanvas::drawPicture(std::string_view pictureName, const Rect& rect, Color3B tint) {
  if (rect.size.width <= 0 || rect.size.height <= 0) return;
  const Color3B base = pictureColor(pictureName);
  // Multiplies like a filter: 200 under a tint of 128 becomes 100, and a white tint changes
  // nothing.
  auto tinted = [](std::uint8_t c, std::uint8_t t) { return static_cast<std::uint8_t>(c * t / 255); };
  const Color4B fill{tinted(base.r, tint.r), tinted(base.g, tint.g), tinted(base.b, tint.b), 255};
  fillRect(rect, fill);
  cairo_t* cr = impl_.cr;
  cairo_rectangle(cr, rect.minX() + 0.5, rect.minY() + 0.5, rect.size.width - 1, rect.size.height - 1);
  setColor(cr, {static_cast<std::uint8_t>(fill.r / 2), static_cast<std::uint8_t>(fill.g / 2), static_cast<std::uint8_t>(fill.b / 2), 255}, impl_.opacity);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // The name, as large as fits, clipped to the picture.
  TextStyle style;
  style.fontName = "OtherFont.ttf";
  style.color = {0, 0, 0, 255};
  float size = std::min(14.0f, rect.size.height * 0.6f);
  detail::selectFont(cr, style.fontName, size);
  cairo_text_extents_t extents;
  const std::string name(pictureName);
  cairo_text_extents(cr, name.c_str(), &extents);
  if (extents.x_advance > rect.size.width * 0.95) {
    size *= static_cast<float>(rect.size.width * 0.95 / extents.x_advance);
  }
  if (size < 4) return;
  style.fontSize = size;
  detail::selectFont(cr, style.fontName, size);
  cairo_text_extents(cr, name.c_str(), &extents);
  cairo_save(cr);
  cairo_rectangle(cr, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
  cairo_clip(cr);
  const float x = rect.midX() - static_cast<float>(extents.x_advance) / 2;
  const float y = rect.midY() - size * 0.35f;
  showRun(cr, name, style, x, y, impl_.opacity);
  cairo_restore(cr);
}

void SnapshotCanvas::drawText(std::string_view text, const TextStyle& style, const Rect& box) {
  cairo_t* cr = impl_.cr;
  detail::selectFont(cr, style.fontName, style.fontSize);
  const auto lines = detail::breakLines(cr, text, box.size.width, style.wrap);
  const float lineHeight = lineHeightOf(cr);
  const float ascent = ascentOf(cr);
  const float textHeight = lineHeight * static_cast<float>(lines.size());
  // Without a box height the text hangs from maxY whatever the alignment. With maxY 100, height
  // 100 and 60 of text, centring puts the top at 80; taller text spills out equally above and
  // below.
  float top = box.maxY();
  if (box.size.height > 0) {
    if (style.vAlign == TextVAlign::Center) top = box.maxY() - (box.size.height - textHeight) / 2;
    if (style.vAlign == TextVAlign::Bottom) top = box.minY() + textHeight;
  }
  float baseline = top - ascent;
  for (const auto& line : lines) {
    // A box without width acts as an anchor: centred text straddles minX and right-aligned text
    // ends there.
    float x = box.minX();
    if (style.hAlign == TextHAlign::Center) x = box.size.width > 0 ? box.midX() - line.width / 2 : box.minX() - line.width / 2;
    if (style.hAlign == TextHAlign::Right) x = box.size.width > 0 ? box.maxX() - line.width : box.minX() - line.width;
    showRun(cr, line.text, style, x, baseline, impl_.opacity);
    baseline -= lineHeight;
  }
}

void SnapshotCanvas::drawTextRun(std::string_view text, const TextStyle& style, Vec2 baselineLeft) {
  detail::selectFont(impl_.cr, style.fontName, style.fontSize);
  showRun(impl_.cr, text, style, baselineLeft.x, baselineLeft.y, impl_.opacity);
}

void SnapshotCanvas::pushClipRect(const Rect& rect) {
  // Within one state a clip only shrinks, so popClip goes back to the state saved here, which also
  // drops font and colour changes made since.
  cairo_save(impl_.cr);
  ++impl_.clipDepth;
  cairo_rectangle(impl_.cr, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
  cairo_clip(impl_.cr);
}

void SnapshotCanvas::pushClipSector(Vec2 center, float radius, float startDegrees, float sweepDegrees) {
  cairo_t* cr = impl_.cr;
  cairo_save(cr);
  ++impl_.clipDepth;
  // 12 o'clock clockwise in y-up space is +90 degrees going negative in the usual maths angle.
  const double start = kPi / 2 - startDegrees * kPi / 180;
  // A start of 0 with a sweep of 90 runs from 90 to 0 degrees, the upper right quarter.
  const double end = start - sweepDegrees * kPi / 180;
  cairo_move_to(cr, center.x, center.y);
  // The arc direction must follow the sign of the sweep: cairo shifts the end angle by full turns
  // to suit the direction, so the other call would clip to the rest of the circle.
  if (sweepDegrees >= 0) cairo_arc_negative(cr, center.x, center.y, radius, start, end);
  else cairo_arc(cr, center.x, center.y, radius, start, end);
  cairo_close_path(cr);
  cairo_clip(cr);
}

void SnapshotCanvas::popClip() {
  // An unmatched pop would otherwise take the save made around the whole node and lose its matrix
  // and ancestor clips.
  if (impl_.clipDepth == 0) return;
  --impl_.clipDepth;
  cairo_restore(impl_.cr);
}

float SnapshotCanvas::opacity() const { return impl_.opacity; }

}  // namespace engine
