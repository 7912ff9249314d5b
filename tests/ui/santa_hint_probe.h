// The test-only way into the Santa explanation: the one friend SantaHint lets in. A view of one
// overlay, valid while the overlay lives.
#pragma once

#include <optional>

#include "ui/santa_hint.h"

class SantaHintProbe {
 public:
  explicit SantaHintProbe(const SantaHint& hint) : s_(hint) {}

  // The type last shown; none before the first.
  std::optional<SantaHintType> hintType() const { return s_.type_; }
  engine::Label* textLabel() const { return s_.label_.get(); }
  engine::Sprite* bubble() const { return s_.bubble_.get(); }
  engine::SkeletonAnimation* santa() const { return s_.santa_.get(); }
  engine::Sprite* background() const { return s_.background_.get(); }

 private:
  const SantaHint& s_;
};
