// Inversion and rectangle mapping of affine transforms; the rest of geometry.h is inline.
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::inverted() const {
  // In double: a tiny but non-zero scale must not round its determinant to zero.
  const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, kFarAway, kFarAway};
  const double ia = d / det;
  const double ib = -b / det;
  const double ic = -c / det;
  const double id = a / det;
  const double itx = -(ia * tx + ic * ty);
  const double ity = -(ib * tx + id * ty);
  return {static_cast<float>(ia),  static_cast<float>(ib),  static_cast<float>(ic),
          static_cast<float>(id),  static_cast<float>(itx), static_cast<float>(ity)};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
