// The test-only way into the tutorial overlay: the one friend PlayareaHint lets in. A view of one
// overlay, valid while the overlay lives.
#pragma once

#include "playscreen/playarea_hint.h"

class PlayareaHintProbe {
 public:
  explicit PlayareaHintProbe(const PlayareaHint& hint) : s_(hint) {}

  // The step on screen, or -1 before the first.
  int step() const { return s_.step_; }
  engine::ClippingNode* clipper() const { return s_.clipper_.get(); }
  engine::Sprite* backdrop() const { return s_.backdrop_.get(); }
  // The hole: the clipper's stencil.
  engine::Sprite* square() const { return s_.square_.get(); }
  engine::Sprite* frame() const { return s_.frame_.get(); }
  engine::Sprite* bubble() const { return s_.bubble_.get(); }
  engine::SkeletonAnimation* santa() const { return s_.santa_.get(); }
  engine::Label* textLabel() const { return s_.label_.get(); }

 private:
  const PlayareaHint& s_;
};
