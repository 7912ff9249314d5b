// Label layout: explicit line breaks, word wrapping at the box width, shrink-to-fit by whole points,
// alignment inside the box. Every change of font, box or mode lays the text out again, and every new text;
// a shrunk text met before with the same font, size and box takes the size and layout found then.
#include "engine/label.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/resources.h"
#include "label_font.h"

namespace engine {
namespace {

// Slack for comparing measured widths with a box: float sums of glyph advances.
constexpr float kFitTolerance = 0.01f;
constexpr float kMinShrinkSize = 1;
// Where an underline sits below the baseline and how thick it is, as parts of the font size.
constexpr float kUnderlineDepth = 0.1f;
constexpr float kUnderlineThickness = 0.06f;
// How far a glow reaches around the text, points.
constexpr float kGlowWidth = 3;

struct Layout {
  std::vector<std::string> lines;
  std::vector<float> widths;
  float ascent = 0;
  float lineHeight = 0;  // baseline to baseline, spacing included
  Size textSize;
};

std::vector<std::string_view> splitParagraphs(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Greedy wrapping at spaces; a single word wider than the box keeps a line of its own.
void wrapParagraph(std::string_view paragraph, float maxWidth, const std::string& fontFile, float size,
                   std::vector<std::string>& out) {
  if (maxWidth <= 0 || detail::textAdvance(fontFile, size, paragraph) <= maxWidth + kFitTolerance) {
    out.emplace_back(paragraph);
    return;
  }
  std::string line;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    const std::size_t space = paragraph.find(' ', i);
    const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
    const std::string_view word = paragraph.substr(i, end - i);
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && detail::textAdvance(fontFile, size, candidate) > maxWidth + kFitTolerance) {
      out.push_back(line);
      line = std::string(word);
    } else {
      line = candidate;
    }
    i = end + 1;
  }
  out.push_back(line);
}

Layout layoutAt(const std::string& text, const std::string& fontFile, float size, float wrapWidth,
                float lineSpacing, float outlineWidth) {
  Layout layout;
  const detail::FontExtents extents = detail::fontExtents(fontFile, size);
  layout.ascent = extents.ascent;
  const float glyphHeight = extents.ascent + extents.descent;
  layout.lineHeight = glyphHeight + lineSpacing;
  if (!text.empty()) {
    for (std::string_view paragraph : splitParagraphs(text)) {
      wrapParagraph(paragraph, wrapWidth - 2 * outlineWidth, fontFile, size, layout.lines);
    }
  }
  float widest = 0;
  for (const std::string& line : layout.lines) {
    layout.widths.push_back(detail::textAdvance(fontFile, size, line));
    widest = std::max(widest, layout.widths.back());
  }
  const auto count = static_cast<float>(layout.lines.size());
  if (count > 0) {
    layout.textSize = {widest + 2 * outlineWidth, count * glyphHeight + (count - 1) * lineSpacing + 2 * outlineWidth};
  }
  return layout;
}

bool fitsBox(Size text, Size box) {
  return (box.width <= 0 || text.width <= box.width + kFitTolerance) &&
         (box.height <= 0 || text.height <= box.height + kFitTolerance);
}

// What a shrink search chose: the size, whether the text fits the box at it, and the layout at it.
struct ShrinkFit {
  float size = 0;
  bool fits = false;
  Layout layout;
};

// Everything a layout depends on besides the font file's glyphs, which stay loaded for the process.
struct ShrinkKey {
  std::string text;
  std::string fontFile;
  float fontSize = 0;
  Size box;
  float lineSpacing = 0;
  float outlineWidth = 0;
  bool operator==(const ShrinkKey& o) const {
    return text == o.text && fontFile == o.fontFile && fontSize == o.fontSize && box.width == o.box.width &&
           box.height == o.box.height && lineSpacing == o.lineSpacing && outlineWidth == o.outlineWidth;
  }
};

struct ShrinkKeyHash {
  std::size_t operator()(const ShrinkKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(k.fontFile));
    for (const float f : {k.fontSize, k.box.width, k.box.height, k.lineSpacing, k.outlineWidth}) {
      mix(std::hash<float>{}(f));
    }
    return h;
  }
};

// Counters and timers shrink the same few texts into the same boxes again and again: each search is
// kept with its layout, and the memory is dropped whole past this bound.
constexpr std::size_t kMaxShrinkFits = 4096;

struct ShrinkFits {
  std::mutex mutex;
  std::unordered_map<ShrinkKey, ShrinkFit, ShrinkKeyHash> fits;
};

ShrinkFits& shrinkFits() {
  static ShrinkFits* memory = new ShrinkFits;
  return *memory;
}

std::optional<ShrinkFit> knownShrinkFit(const ShrinkKey& key) {
  ShrinkFits& memory = shrinkFits();
  std::lock_guard lock(memory.mutex);
  const auto it = memory.fits.find(key);
  if (it == memory.fits.end()) return std::nullopt;
  return it->second;
}

void keepShrinkFit(ShrinkKey key, ShrinkFit fit) {
  ShrinkFits& memory = shrinkFits();
  std::lock_guard lock(memory.mutex);
  if (memory.fits.size() >= kMaxShrinkFits) memory.fits.clear();
  memory.fits.insert_or_assign(std::move(key), fit);
}

float alignmentFactor(TextHAlign a) {
  switch (a) {
    case TextHAlign::Left: return 0;
    case TextHAlign::Center: return 0.5f;
    case TextHAlign::Right: return 1;
  }
  return 0;
}

}  // namespace

Ref<Label> Label::make(std::string_view text, std::string_view font, bool systemFont, float fontSize,
                       Size dimensions, TextHAlign h, TextVAlign v) {
  auto label = std::make_shared<Label>();
  label->text_ = std::string(text);
  label->fontName_ = std::string(font);
  label->systemFont_ = systemFont;
  label->fontFile_ = resolveFontFile(font);
  label->fontSize_ = fontSize > 0 ? fontSize : kMinShrinkSize;
  label->dimensions_ = {std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
  label->hAlignment_ = h;
  label->vAlignment_ = v;
  label->relayout();
  return label;
}

Ref<Label> Label::createWithTTF(std::string_view text, std::string_view fontFile, float fontSize, Size dimensions,
                                TextHAlign hAlignment, TextVAlign vAlignment) {
  return make(text, fontFile, false, fontSize, dimensions, hAlignment, vAlignment);
}

Ref<Label> Label::createWithSystemFont(std::string_view text, std::string_view fontName, float fontSize,
                                       Size dimensions, TextHAlign hAlignment, TextVAlign vAlignment) {
  return make(text, fontName, true, fontSize, dimensions, hAlignment, vAlignment);
}

Label::Label() : fontName_(kDefaultSystemFont), systemFont_(true), fontFile_(resolveFontFile(kDefaultSystemFont)) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
}

void Label::setString(std::string_view text) {
  // The layout depends on nothing else that could have changed meanwhile.
  if (text == text_) return;
  text_ = std::string(text);
  relayout();
}

void Label::setFont(std::string_view fontName, bool systemFont) {
  if (fontName == fontName_ && systemFont == systemFont_) return;
  fontName_ = std::string(fontName);
  systemFont_ = systemFont;
  fontFile_ = resolveFontFile(fontName_);
  relayout();
}

void Label::setFontSize(float size) {
  const float wanted = size > 0 ? size : kMinShrinkSize;
  if (wanted == fontSize_) return;
  fontSize_ = wanted;
  relayout();
}

void Label::setDimensions(float width, float height) {
  const Size wanted{std::max(0.0f, width), std::max(0.0f, height)};
  if (wanted.width == dimensions_.width && wanted.height == dimensions_.height) return;
  dimensions_ = wanted;
  relayout();
}

void Label::setHorizontalAlignment(TextHAlign a) { setAlignment(a, vAlignment_); }

void Label::setVerticalAlignment(TextVAlign a) { setAlignment(hAlignment_, a); }

void Label::setAlignment(TextHAlign h, TextVAlign v) {
  hAlignment_ = h;
  vAlignment_ = v;
  relayout();
}

void Label::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  relayout();
}

void Label::setLineSpacing(float points) {
  lineSpacing_ = points;
  relayout();
}

void Label::enableOutline(Color4B color, int width) {
  outline_.enabled = true;
  outline_.color = color;
  if (width >= 0) outline_.width = width;
  relayout();
}

void Label::enableShadow(Color4B color, Size offset, int blurRadius) {
  shadow_ = {true, color, offset, std::max(0, blurRadius)};
}

void Label::enableGlow(Color4B color) { glow_ = {true, color}; }

void Label::disableEffect() {
  outline_ = {};
  shadow_ = {};
  glow_ = {};
  bold_ = false;
  underline_ = false;
  relayout();
}

void Label::drawSnapshot(SnapshotCanvas& canvas) const {
  // The node's tint multiplies the text colour, as it does for pictures.
  const Color3B tint = getColor();
  const auto tinted = [&](Color4B c) {
    return Color4B{static_cast<std::uint8_t>(c.r * tint.r / 255), static_cast<std::uint8_t>(c.g * tint.g / 255),
                   static_cast<std::uint8_t>(c.b * tint.b / 255), c.a};
  };
  TextStyle style;
  style.fontName = fontName_;
  style.fontSize = renderedFontSize_;
  for (const Line& line : lines_) {
    const Vec2 at{line.x, line.baselineY};
    if (shadow_.enabled) {
      TextStyle shadowStyle = style;
      shadowStyle.color = shadow_.color;
      canvas.drawTextRun(line.text, shadowStyle, at + Vec2(shadow_.offset.width, shadow_.offset.height));
    }
    if (glow_.enabled) {
      TextStyle glowStyle = style;
      glowStyle.color = glow_.color;
      glowStyle.outlineColor = glow_.color;
      glowStyle.outlineSize = kGlowWidth;
      canvas.drawTextRun(line.text, glowStyle, at);
    }
    TextStyle textStyle = style;
    textStyle.color = tinted(textColor_);
    if (outline_.enabled && outline_.width > 0) {
      textStyle.outlineSize = static_cast<float>(outline_.width);
      textStyle.outlineColor = outline_.color;
    }
    canvas.drawTextRun(line.text, textStyle, at);
    // Bold is drawn by striking the text a second time half a point to the right.
    if (bold_) canvas.drawTextRun(line.text, textStyle, at + Vec2(0.5f, 0));
    if (underline_ && line.width > 0) {
      const float thickness = std::max(1.0f, renderedFontSize_ * kUnderlineThickness);
      canvas.fillRect({line.x, line.baselineY - renderedFontSize_ * kUnderlineDepth - thickness, line.width, thickness},
                      textStyle.color);
    }
  }
}

void Label::relayout() {
  const float outlineWidth = outline_.enabled ? static_cast<float>(outline_.width) : 0.0f;
  const bool shrinks = overflow_ == Overflow::Shrink;
  std::optional<ShrinkKey> key;
  std::optional<ShrinkFit> known;
  if (shrinks) {
    key = ShrinkKey{text_, fontFile_, fontSize_, dimensions_, lineSpacing_, outlineWidth};
    known = knownShrinkFit(*key);
  }
  Layout layout;
  if (known) {
    layout = std::move(known->layout);
    renderedFontSize_ = known->size;
    fits_ = known->fits;
  } else {
    layout = layoutAt(text_, fontFile_, fontSize_, dimensions_.width, lineSpacing_, outlineWidth);
    renderedFontSize_ = fontSize_;
    fits_ = fitsBox(layout.textSize, dimensions_);
  }
  if (shrinks && !known && !fits_) {
    // The largest whole point size below the requested one that fits wins, or the smallest size when
    // none does. Text grows with its size, so a bisection over the sizes finds it.
    const float largest = std::floor(fontSize_) < fontSize_ ? std::floor(fontSize_) : fontSize_ - 1;
    const auto fitsAt = [&](float size, Layout& out) {
      out = layoutAt(text_, fontFile_, size, dimensions_.width, lineSpacing_, outlineWidth);
      return fitsBox(out.textSize, dimensions_);
    };
    if (largest >= kMinShrinkSize) {
      Layout best;
      float bestSize = kMinShrinkSize;
      fits_ = fitsAt(kMinShrinkSize, best);
      if (fits_) {
        // Invariant: bestSize fits; every size above high fails.
        float high = largest;
        while (bestSize < high) {
          const float middle = std::floor((bestSize + high + 1) / 2);
          Layout trial;
          if (fitsAt(middle, trial)) {
            bestSize = middle;
            best = std::move(trial);
          } else {
            high = middle - 1;
          }
        }
      }
      keepShrinkFit(std::move(*key), {bestSize, fits_, best});
      layout = std::move(best);
      renderedFontSize_ = bestSize;
    }
  }

  textSize_ = layout.textSize;
  lineHeight_ = layout.lineHeight;
  const Size box{dimensions_.width > 0 ? dimensions_.width : textSize_.width,
                 dimensions_.height > 0 ? dimensions_.height : textSize_.height};
  Node::setContentSize(box);

  float top = box.height;
  if (vAlignment_ == TextVAlign::Center) top = (box.height + textSize_.height) / 2;
  if (vAlignment_ == TextVAlign::Bottom) top = textSize_.height;
  const float factor = alignmentFactor(hAlignment_);
  lines_.clear();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    Line line;
    line.text = std::move(layout.lines[i]);
    line.width = layout.widths[i];
    line.x = outlineWidth + (box.width - 2 * outlineWidth - line.width) * factor;
    line.baselineY = top - outlineWidth - layout.ascent - static_cast<float>(i) * layout.lineHeight;
    lines_.push_back(std::move(line));
  }
}

}  // namespace engine
