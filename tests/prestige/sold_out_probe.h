// The test-only way into the sold-out screen: the one friend SoldOut lets in. A view of one screen,
// valid while the screen lives.
#pragma once

#include "prestige/sold_out.h"

class SoldOutProbe {
 public:
  explicit SoldOutProbe(SoldOut& screen) : s_(screen) {}

  // The profit factor this screen booked (0 when it found the contract already booked).
  double bookedFactor() const { return s_.bookedFactor_; }
  engine::Sprite* stamp() const { return s_.stamp_.get(); }
  engine::Sprite* imprint() const { return s_.imprint_.get(); }

 private:
  SoldOut& s_;
};
