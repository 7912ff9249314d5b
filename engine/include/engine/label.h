// Text labels in a TrueType font (named by file) or the system font, measured with the real metrics of
// the Debian font the name maps to, so sizes are the same on every Debian machine. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/snapshot.h"

namespace engine {

class Label : public Node, public Drawable {
 public:
  // None: the text keeps its size and may run past the box. Shrink: the font gets smaller (whole points)
  // until the text fits the box; it never grows past the requested size.
  enum class Overflow { None, Shrink };
  // The platform's system font; what a default-constructed label uses.
  static constexpr std::string_view kDefaultSystemFont = "Arial Rounded MT Bold";

  // A label in the TrueType font of that file name ("BD_Cartoon_Shout_0.ttf"). dimensions of (0, 0)
  // size the label to its text; a width wraps lines at word boundaries. Never null: an unknown font
  // falls back to the default face (see resolveFont).
  static Ref<Label> createWithTTF(std::string_view text, std::string_view fontFile, float fontSize,
                                  Size dimensions = {}, TextHAlign hAlignment = TextHAlign::Left,
                                  TextVAlign vAlignment = TextVAlign::Top);
  // The same in a platform font by family name ("Arial Rounded MT Bold").
  static Ref<Label> createWithSystemFont(std::string_view text, std::string_view fontName, float fontSize,
                                         Size dimensions = {}, TextHAlign hAlignment = TextHAlign::Left,
                                         TextVAlign vAlignment = TextVAlign::Top);
  Label();
  std::string_view className() const override { return "Label"; }
  std::string describeContent() const override { return text_; }

  void setString(std::string_view text);
  const std::string& getString() const { return text_; }

  // The font as the game named it, and the file it was measured with.
  const std::string& getFontName() const { return fontName_; }
  const std::string& getFontFile() const { return fontFile_; }
  bool isSystemFont() const { return systemFont_; }
  void setFont(std::string_view fontName, bool systemFont);
  // Requested size in points; the rendered size differs only under Shrink.
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  float getRenderedFontSize() const { return renderedFontSize_; }

  // The label's box; (0, 0) sizes it to its text, a zero height takes the text's height.
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setHorizontalAlignment(TextHAlign a);
  void setVerticalAlignment(TextVAlign a);
  void setAlignment(TextHAlign h, TextVAlign v);
  TextHAlign getHorizontalAlignment() const { return hAlignment_; }
  TextVAlign getVerticalAlignment() const { return vAlignment_; }
  // Setting the mode lays the text out again, also when it does not change (the game sets None then
  // Shrink to refit a new text).
  void setOverflow(Overflow overflow);
  Overflow getOverflow() const { return overflow_; }
  // Extra points between lines (may be negative).
  void setLineSpacing(float points);
  float getLineSpacing() const { return lineSpacing_; }

  // Text colour with alpha; separate from the node's tint colour.
  void setTextColor(Color4B color) { textColor_ = color; }
  Color4B getTextColor() const { return textColor_; }
  // width < 0 keeps the current width (so a colour can change alone); width 0 records the colour but
  // draws no outline. The outline widens the measured text by width on every side.
  void enableOutline(Color4B color, int width = -1);
  void enableShadow(Color4B color = {0, 0, 0, 128}, Size offset = {2, -2}, int blurRadius = 0);
  void enableGlow(Color4B color);
  void enableBold() { bold_ = true; }
  // A line under each laid-out line of text, in the text colour; it changes no measurement.
  void enableUnderline() { underline_ = true; }
  // Removes outline, shadow, glow, bold and underline.
  void disableEffect();

  struct Outline {
    bool enabled = false;
    Color4B color{0, 0, 0, 255};
    int width = 0;
  };
  struct Shadow {
    bool enabled = false;
    Color4B color{0, 0, 0, 128};
    Size offset{2, -2};
    int blurRadius = 0;
  };
  struct Glow {
    bool enabled = false;
    Color4B color{255, 255, 255, 255};
  };
  const Outline& outline() const { return outline_; }
  const Shadow& shadow() const { return shadow_; }
  const Glow& glow() const { return glow_; }
  bool isBold() const { return bold_; }
  bool isUnderlined() const { return underline_; }

  // One laid-out line in node space: x of its left edge, y of its baseline, width in points.
  struct Line {
    std::string text;
    float x = 0;
    float baselineY = 0;
    float width = 0;
  };
  const std::vector<Line>& lines() const { return lines_; }
  // Size of the laid-out text itself (widest line by all lines), outline included.
  Size getTextSize() const { return textSize_; }
  // Distance between baselines at the rendered size, spacing included.
  float getLineHeight() const { return lineHeight_; }
  // True when the text fits the box at the rendered size (always true without a box).
  bool textFits() const { return fits_; }

  // Shadow, glow, then the text with its outline and underline, line by line as laid out.
  void drawSnapshot(SnapshotCanvas& canvas) const override;

 private:
  static Ref<Label> make(std::string_view text, std::string_view font, bool systemFont, float fontSize,
                         Size dimensions, TextHAlign h, TextVAlign v);
  void relayout();

  std::string text_;
  std::string fontName_;
  bool systemFont_ = false;
  std::string fontFile_;
  float fontSize_ = 12;
  float renderedFontSize_ = 12;
  Size dimensions_;
  TextHAlign hAlignment_ = TextHAlign::Left;
  TextVAlign vAlignment_ = TextVAlign::Top;
  Overflow overflow_ = Overflow::None;
  float lineSpacing_ = 0;
  Color4B textColor_{255, 255, 255, 255};
  Outline outline_;
  Shadow shadow_;
  Glow glow_;
  bool bold_ = false;
  bool underline_ = false;

  std::vector<Line> lines_;
  Size textSize_;
  float lineHeight_ = 0;
  bool fits_ = true;
};

}  // namespace engine
