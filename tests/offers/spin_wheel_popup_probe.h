// The test-only way into the lucky wheel: the one friend SpinWheelPopup lets in. A view of one wheel,
// valid while the wheel lives.
#pragma once

#include <array>

#include "offers/spin_wheel_popup.h"

class SpinWheelPopupProbe {
 public:
  explicit SpinWheelPopupProbe(SpinWheelPopup& popup) : s_(popup) {}

  static int SegmentAtAngle(int targetDegrees) { return SpinWheelPopup::SegmentAtAngle(targetDegrees); }
  // The close step, run at once.
  void HidePopup() const { s_.HidePopup(); }
  const std::array<SpinWheelPopup::Segment, SpinWheelPopup::kSegmentCount>& segments() const { return s_.segments_; }
  bool hasSpun() const { return s_.spun_; }
  // The segment the last spin decided; -1 before any spin.
  int decidedSegment() const { return s_.decided_; }
  engine::Sprite* spinButton() const { return s_.spinButton_.get(); }

 private:
  SpinWheelPopup& s_;
};
