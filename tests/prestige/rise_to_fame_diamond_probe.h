// The test-only way into the diamond offer: the one friend RiseToFameDiamond lets in. A view of one
// offer, valid while the offer lives.
#pragma once

#include "prestige/rise_to_fame_diamond.h"

class RiseToFameDiamondProbe {
 public:
  explicit RiseToFameDiamondProbe(RiseToFameDiamond& offer) : s_(offer) {}

  // True once a road has been paid: the buttons are locked from then on.
  bool isCommitted() const { return s_.committed_; }
  bool isPolling() const { return s_.isScheduled(RiseToFameDiamond::kPollKey); }
  engine::Sprite* closeButton() const { return s_.close_.get(); }
  engine::Sprite* videoButton() const { return s_.video_.get(); }
  engine::Sprite* resetButton() const { return s_.reset_.get(); }

 private:
  RiseToFameDiamond& s_;
};
