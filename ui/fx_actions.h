// The game's own timed actions: change a node's picture, tag or local depth from inside a sequence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/actions.h"

// When started: runs on its target a one-frame animation of the named picture (0.1 s per frame; a
// loose image file wins over a cached frame of the same name), then a delay of this action's duration.
// The action itself lasts its duration (0 when created without one).
class FxImageChange final : public engine::ActionInterval {
 public:
  static engine::Ref<FxImageChange> create(std::string_view pictureName);
  static engine::Ref<FxImageChange> create(std::string_view pictureName, double durationSeconds);
  FxImageChange(std::string_view pictureName, double durationSeconds);

  void startWithTarget(engine::Node* target) override;
  void update(double) override {}
  std::int64_t quietTicks() const override { return ticksBeforeFinishing(); }
  engine::Ref<engine::Action> clone() const override;

 private:
  std::string pictureName_;
  // The animation and delay last run on a target, and the picture it shows.
  engine::Ref<engine::Sequence> run_;
  engine::SpriteFrame runFrame_;
  std::uint64_t runGeneration_ = 0;
};

// When started: sets the target's tag.
class FxTagChange final : public engine::ActionInstant {
 public:
  static engine::Ref<FxTagChange> create(int tag);
  explicit FxTagChange(int tag) : tag_(tag) {}
  engine::Ref<engine::Action> clone() const override;

 protected:
  void execute() override;

 private:
  int tag_;
};

// When started: sets the target's local z-order (its parent re-sorts).
class FxZorderLocal final : public engine::ActionInstant {
 public:
  static engine::Ref<FxZorderLocal> create(int localZOrder);
  explicit FxZorderLocal(int localZOrder) : zOrder_(localZOrder) {}
  engine::Ref<engine::Action> clone() const override;

 protected:
  void execute() override;

 private:
  int zOrder_;
};
