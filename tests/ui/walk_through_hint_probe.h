// The test-only way into the spotlight walk-through: the one friend WalkThroughHint lets in. A view of
// one overlay, valid while the overlay lives.
#pragma once

#include "ui/walk_through_hint.h"

class WalkThroughHintProbe {
 public:
  explicit WalkThroughHintProbe(WalkThroughHint& hint) : s_(hint) {}

  void HideWalkThrough() { s_.HideWalkThrough(); }

  engine::Sprite* hole() const { return s_.hole_.get(); }
  engine::Sprite* border() const { return s_.border_.get(); }
  engine::Sprite* popup() const { return s_.popup_.get(); }
  engine::SkeletonAnimation* santa() const { return s_.santa_.get(); }
  engine::Label* textLabel() const { return s_.label_.get(); }
  engine::ClippingNode* clipper() const { return s_.clipper_.get(); }
  engine::Size holeSize() const { return s_.holeSize_; }

 private:
  WalkThroughHint& s_;
};
