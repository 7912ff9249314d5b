// Points, sizes, rectangles, colours and 2D affine transforms in design-resolution points (y up).
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float minX() const { return origin.x; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width / 2; }
  constexpr float midY() const { return origin.y + size.height / 2; }
  // Edges count as inside, so a tap exactly on a border hits.
  constexpr bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  constexpr bool intersectsRect(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

namespace colors {
inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};
inline constexpr Color3B kRed{255, 0, 0};
inline constexpr Color3B kGreen{0, 255, 0};
inline constexpr Color3B kYellow{255, 255, 0};
}  // namespace colors

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
inline constexpr float kFarAway = 1.0e9f;

struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after other: first other, then this.
  constexpr AffineTransform concat(const AffineTransform& other) const {
    return {a * other.a + c * other.b,          b * other.a + d * other.b,
            a * other.c + c * other.d,          b * other.c + d * other.d,
            a * other.tx + c * other.ty + tx,   b * other.tx + d * other.ty + ty};
  }
  // A singular transform (a zero scale somewhere) has no inverse: it inverts to a transform that maps
  // every point far outside any node (kFarAway), so a hit test against a collapsed node never succeeds.
  AffineTransform inverted() const;
  Rect applyToRect(const Rect& r) const;  // axis-aligned bounds of the transformed rectangle
};

}  // namespace engine
