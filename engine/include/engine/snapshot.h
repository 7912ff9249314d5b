// Software snapshots: draws a node tree into a PNG in design resolution, for the runner and for tests.
// Pictures show as rectangles in a colour taken from the picture's name, with the name inside.
//
// For widget authors: a node class that shows more than a plain Sprite or LayerColor also derives from
// `Drawable` and draws itself through the `SnapshotCanvas` it is given (in its own node space); the
// renderer finds it with dynamic_cast, so no widget needs to be known here. Position, anchor, scale,
// rotation, visibility, displayed opacity, drawing order (global z, then tree order) and the clips of
// ancestors are already applied when drawSnapshot runs. A widget that clips its subtree (clipping
// node, scroll view) also overrides snapshotClip(); a progress node clips its own picture with
// pushClipRect / pushClipSector.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

// How a run of text looks. The font is a game font name, mapped by resolveFont (resources.h).
struct TextStyle {
  std::string fontName;
  float fontSize = 12;  // design points
  Color4B color{255, 255, 255, 255};
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  // Breaks lines at the box width when the box has one; "\n" always breaks.
  bool wrap = true;
  float outlineSize = 0;  // 0 draws no outline
  Color4B outlineColor{0, 0, 0, 255};
};

// Drawing operations in the space of the node being drawn (origin bottom-left, y up, design points).
// Every colour is further multiplied by the node's displayed opacity. Valid only inside drawSnapshot.
class SnapshotCanvas {
 public:
  struct Impl;
  explicit SnapshotCanvas(Impl& impl) : impl_(impl) {}

  void fillRect(const Rect& rect, Color4B color);
  void fillEllipse(const Rect& bounds, Color4B color);
  // A placeholder picture: a rectangle in the name's colour (tinted by tint) with the name written inside.
  void drawPicture(std::string_view pictureName, const Rect& rect, Color3B tint = colors::kWhite);
  // Text laid out inside box; a zero box width means one unbounded line per "\n" starting at the box
  // origin, aligned by hAlign around it.
  void drawText(std::string_view text, const TextStyle& style, const Rect& box);
  // One line of text whose left edge is at x and baseline at y (for widgets that lay text out themselves);
  // alignment and wrapping of style are ignored.
  void drawTextRun(std::string_view text, const TextStyle& style, Vec2 baselineLeft);
  // Restricts the following operations of this node to a rectangle, or to a pie sector of the circle
  // around center (degrees clockwise from 12 o'clock, as radial progress fills). Pair with popClip.
  void pushClipRect(const Rect& rect);
  void pushClipSector(Vec2 center, float radius, float startDegrees, float sweepDegrees);
  void popClip();
  // The node's displayed opacity as 0..1.
  float opacity() const;

 private:
  Impl& impl_;
};

// What a snapshot clips a node's descendants to: the union of rects in the node's own space, or, when
// inverted, everything outside it.
struct SnapshotClip {
  std::vector<Rect> rects;
  bool inverted = false;
};

// The drawing hook of a node class that the renderer does not know.
class Drawable {
 public:
  virtual ~Drawable() = default;
  // Draws this node's own content; its children are drawn by the renderer afterwards.
  virtual void drawSnapshot(SnapshotCanvas& canvas) const = 0;
  // Clip applied to all descendants (not to the node itself); none by default.
  virtual std::optional<SnapshotClip> snapshotClip() const { return std::nullopt; }
};

// The size text takes when drawn with style (maxWidth 0: no wrapping). Uses the same layout as drawText.
Size measureText(std::string_view text, const TextStyle& style, float maxWidth = 0);

// The fill colour of a picture placeholder: stable per name, never the black background.
Color3B pictureColor(std::string_view pictureName);

// Draws root and its visible subtree into a PNG of designSize pixels (one pixel per design point) over
// a black background. Returns false with a log line when the file cannot be written.
bool writeSnapshot(const Node& root, Size designSize, const std::string& pngPath);
// The running scene in the director's design resolution; false with a log line when no scene runs.
bool writeSnapshot(const std::string& pngPath);

// A snapshot read back: RGBA pixels, row 0 at the top of the image.
struct SnapshotImage {
  int width = 0;
  int height = 0;
  std::vector<Color4B> pixels;
  // The pixel under a design point (y up, one pixel per point); transparent black outside the image.
  Color4B pixelAt(Vec2 designPoint) const;
};
// Reads a PNG file (a snapshot or any picture); nullopt with a log line when it cannot be read.
std::optional<SnapshotImage> loadSnapshotImage(const std::string& pngPath);

// ---- Placeholder pictures for the asset pack ----
// A picture file of size (one pixel per point, rounded up): the name's colour with the name inside,
// drawn as a snapshot draws that picture. False with a log line when it cannot be written.
bool writePlaceholderPicture(std::string_view pictureName, Size size, const std::string& pngPath);
// One frame of a sheet texture; rect in image pixels from the top-left corner, as sheet files give it.
struct PlaceholderFrame {
  std::string name;
  Rect rect;
};
// A sheet texture of textureSize pixels with each frame's placeholder in its rectangle, on transparency.
bool writePlaceholderSheet(const std::vector<PlaceholderFrame>& frames, Size textureSize, const std::string& pngPath);

}  // namespace engine
