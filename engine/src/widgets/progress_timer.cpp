// Progress indicators: the shown part of the picture follows the percentage.
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/text.h"

namespace engine {
namespace {

// Draws a sprite's picture through a clip that follows the percentage. The setters only store
// values, forced into range, and drawSnapshot works out the clip anew from them at each draw: a
// rectangle built from two axis intervals for a bar, a sector for the other type. The sprite
// itself is not drawn; it supplies the picture name and the size.
Vec2 clamp01(Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

// Shown interval of one axis, normalised: the visible fraction sits around the midpoint so that it
// reaches both ends when full.
void axisInterval(float midpoint, float rate, float alpha, float& from, float& to) {
  // With rate 1, midpoint 0.5 and alpha 0.25 the fraction is 0.25 and the interval runs from 0.375
  // to 0.625. With rate 0 the fraction is 1, so that axis stays fully shown at any percentage.
  const float fraction = 1 - rate * (1 - alpha);
  from = midpoint - midpoint * fraction;
  to = midpoint + (1 - midpoint) * fraction;
}

}  // namespace

Ref<ProgressTimer> ProgressTimer::create(const Ref<Sprite>& sprite) {
  auto timer = std::make_shared<ProgressTimer>();
  timer->setSprite(sprite);
  return timer;
}

Ref<ProgressTimer> ProgressTimer::create(std::string_view pictureName) { return create(Sprite::create(pictureName)); }

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

std::string ProgressTimer::describeContent() const {
  const std::string picture = sprite_ != nullptr ? sprite_->pictureName() : std::string();
  return picture + " " + shortestFloat(percentage_) + "%";
}

void ProgressTimer::setSprite(const Ref<Sprite>& sprite) {
  sprite_ = sprite;
  // The size is read here once; if the sprite is resized later, setSprite has to be called again
  // to pick it up.
  setContentSize(sprite_ != nullptr ? sprite_->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percent) {
  // std::clamp would let a NaN through, since its comparisons are all false, so NaN is mapped to 0
  // first.
  percentage_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) { midpoint_ = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(Vec2 rate) { changeRate_ = clamp01(rate); }

Rect ProgressTimer::visibleBarRect() const {
  const Size size = getContentSize();
  const float alpha = percentage_ / 100;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  axisInterval(midpoint_.x, changeRate_.x, alpha, x0, x1);
  axisInterval(midpoint_.y, changeRate_.y, alpha, y0, y1);
  return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

float ProgressTimer::radialSweepDegrees() const {
  const float sweep = percentage_ * 360 / 100;
  // 25 percent gives 90 degrees, or -90 when reversed.
  return reverse_ ? -sweep : sweep;
}

void ProgressTimer::drawSnapshot(SnapshotCanvas& canvas) const {
  if (sprite_ == nullptr || sprite_->pictureName().empty()) return;
  const Size size = getContentSize();
  if (type_ == Type::Bar) {
    canvas.pushClipRect(visibleBarRect());
  } else {
    const Vec2 center{midpoint_.x * size.width, midpoint_.y * size.height};
    // Long enough to reach every corner from any centre inside the picture.
    const float radius = std::hypot(size.width, size.height);
    canvas.pushClipSector(center, radius, 0, radialSweepDegrees());
  }
  canvas.drawPicture(sprite_->pictureName(), Rect(0, 0, size.width, size.height), getColor());
  // Matches the single push made by whichever branch ran; the early return above comes before any
  // push.
  canvas.popClip();
}

}  // namespace engine
