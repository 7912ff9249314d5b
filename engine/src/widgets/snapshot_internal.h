// Private parts of the snapshot renderer shared by its sources.
#pragma once

#include <cairo.h>

#include "engine/snapshot.h"

namespace engine {

struct SnapshotCanvas::Impl {
  cairo_t* cr = nullptr;
  float opacity = 1;  // the node's displayed opacity, 0..1
  int clipDepth = 0;  // open pushClip calls, closed when the node is done
};

namespace detail {

// Selects the cairo face for a game font name.
void selectFont(cairo_t* cr, std::string_view gameFontName, float fontSize);

// Lines of text broken for a box width (0: only at "\n"), measured with the selected font.
struct TextLine {
  std::string text;
  float width = 0;
};
std::vector<TextLine> breakLines(cairo_t* cr, std::string_view text, float maxWidth, bool wrap);

// A scratch context for measuring text outside a snapshot.
class MeasureContext {
 public:
  MeasureContext();
  ~MeasureContext();
  MeasureContext(const MeasureContext&) = delete;
  MeasureContext& operator=(const MeasureContext&) = delete;
  cairo_t* get() const { return cr_; }

 private:
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace detail
}  // namespace engine
