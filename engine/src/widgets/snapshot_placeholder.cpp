// Placeholder picture files for the asset pack, drawn with the snapshot canvas so a picture looks the
// same in its file as in a snapshot.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/log.h"
#include "snapshot_internal.h"

namespace engine {
namespace {

// Writes placeholder pictures to PNG files and reads PNGs back as pixels. Both writers check the
// size, make an ARGB32 surface, draw through drawFrame and hand the surface to writeSurface, which
// leaves its release to them. loadSnapshotImage goes the other way: it repaints the file into
// ARGB32 and undoes the premultiplied alpha, giving rows, top first, that pixelAt looks up by a
// y-up design point. Failures are logged and returned as false or an empty optional.
constexpr int kMaxImageSide = 16384;

bool writeSurface(cairo_surface_t* surface, const std::string& pngPath) {
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    logError("snapshot", "cannot write " + pngPath + ": " + cairo_status_to_string(status));
    return false;
  }
  return true;
}

bool validImageSize(int width, int height, const std::string& pngPath) {
  if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide) return true;
  logError("snapshot", "image " + pngPath + " of " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels cannot be drawn");
  return false;
}

// Draws one picture into the image rectangle (y down) through a y-up node space.
void drawFrame(cairo_t* cr, std::string_view name, const Rect& imageRect) {
  cairo_save(cr);
  // Moves the origin to the rectangle's lower left corner, then flips y. For a rectangle at y 10
  // and 20 high the origin is at image y 30, so node y 20 lands on 10, its top edge.
  cairo_translate(cr, imageRect.minX(), imageRect.minY() + imageRect.size.height);
  cairo_scale(cr, 1, -1);
  SnapshotCanvas::Impl impl{cr, 1.0f, 0};
  SnapshotCanvas canvas(impl);
  canvas.drawPicture(name, Rect(0, 0, imageRect.size.width, imageRect.size.height));
  cairo_restore(cr);
}

}  // namespace

bool writePlaceholderPicture(std::string_view pictureName, Size size, const std::string& pngPath) {
  // Rounded up so that a fractional size is not cut off: 10.2 gives 11 pixels, and the picture is
  // drawn over all 11.
  const int width = static_cast<int>(std::ceil(size.width));
  const int height = static_cast<int>(std::ceil(size.height));
  if (!validImageSize(width, height, pngPath)) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  drawFrame(cr, pictureName, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  cairo_destroy(cr);
  const bool written = writeSurface(surface, pngPath);
  cairo_surface_destroy(surface);
  return written;
}

bool writePlaceholderSheet(const std::vector<PlaceholderFrame>& frames, Size textureSize, const std::string& pngPath) {
  const int width = static_cast<int>(std::ceil(textureSize.width));
  const int height = static_cast<int>(std::ceil(textureSize.height));
  if (!validImageSize(width, height, pngPath)) return false;
  // A new surface is fully transparent, so gaps between frames stay transparent; where frames
  // overlap, the later one is drawn on top.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  for (const PlaceholderFrame& frame : frames) drawFrame(cr, frame.name, frame.rect);
  cairo_destroy(cr);
  const bool written = writeSurface(surface, pngPath);
  cairo_surface_destroy(surface);
  return written;
}

Color4B SnapshotImage::pixelAt(Vec2 designPoint) const {
  // floor, unlike a plain cast, sends -0.5 to -1 and so outside the image. In an image 100 high, y
  // 0.5 reads row 99 and y 100 gives row -1, which returns transparent black.
  const int x = static_cast<int>(std::floor(designPoint.x));
  const int y = height - 1 - static_cast<int>(std::floor(designPoint.y));
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

std::optional<SnapshotImage> loadSnapshotImage(const std::string& pngPath) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(pngPath.c_str());
  // On failure cairo returns an error surface, not null, so the status has to be asked; that
  // surface is destroyed like any other.
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    logError("snapshot", "cannot read " + pngPath + ": " + cairo_status_to_string(cairo_surface_status(png)));
    cairo_surface_destroy(png);
    return std::nullopt;
  }
  // Draw into a known format so every PNG flavour reads the same way.
  const int width = cairo_image_surface_get_width(png);
  const int height = cairo_image_surface_get_height(png);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  SnapshotImage image{width, height, {}};
  image.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = row[x];
      const auto a = static_cast<std::uint8_t>(argb >> 24);
      // cairo keeps premultiplied colour; undo it so callers see the colour that was drawn.
      auto channel = [a](std::uint32_t c) {
        // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // Alpha 0 would divide by zero, and the cap at 255 keeps the cast to a byte from wrapping.
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
      };
      image.pixels.push_back({channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff), a});
    }
  }
  cairo_surface_destroy(surface);
  cairo_surface_destroy(png);
  return image;
}

}  // namespace engine
