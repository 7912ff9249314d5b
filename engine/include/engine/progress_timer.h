// Progress indicators: a picture shown in part, as a bar growing from a midpoint or as a clockwise pie
// from 12 o'clock. The percentage is state the game reads back; ProgressTo / ProgressFromTo drive it.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/actions.h"
#include "engine/snapshot.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node, public ProgressTarget, public Drawable {
 public:
  enum class Type { Radial, Bar };

  // Shows the sprite's picture; the content size is the sprite's. Never null (a null sprite shows
  // nothing). The percentage starts at 0, the type at Radial.
  static Ref<ProgressTimer> create(const Ref<Sprite>& sprite);
  static Ref<ProgressTimer> create(std::string_view pictureName);
  ProgressTimer();
  std::string_view className() const override { return "ProgressTimer"; }
  // "<picture> <percentage>%".
  std::string describeContent() const override;

  void setSprite(const Ref<Sprite>& sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }

  // Clamped into 0..100; a value that is not a number counts as 0.
  void setPercentage(float percent) override;
  float getPercentage() const override { return percentage_; }

  // Bar: the point (normalised, 0..1 on each axis) the bar grows from: (0, 0.5) fills from the left,
  // (0.5, 0.5) from the centre outwards, so emptying shrinks it towards the centre. Radial: the pie's
  // centre. Default (0.5, 0.5).
  void setMidpoint(Vec2 midpoint);
  Vec2 getMidpoint() const { return midpoint_; }
  // Bar: how much each axis follows the percentage (0 keeps the axis full, 1 scales it). Default (1, 1).
  void setBarChangeRate(Vec2 rate);
  Vec2 getBarChangeRate() const { return changeRate_; }
  // Radial: counter-clockwise when true.
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  // Bar: the part of the content rectangle shown now, in node space.
  Rect visibleBarRect() const;
  // Radial: degrees of the pie shown now, clockwise from 12 o'clock (negative when reversed).
  float radialSweepDegrees() const;

  void drawSnapshot(SnapshotCanvas& canvas) const override;

 private:
  Ref<Sprite> sprite_;
  Type type_ = Type::Radial;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1, 1};
  bool reverse_ = false;
};

}  // namespace engine
