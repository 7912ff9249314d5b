// The test-only way into the tap race: the one friend Contest lets in. A view of one race, valid while
// the race lives.
#pragma once

#include "goals/contest.h"

class ContestProbe {
 public:
  explicit ContestProbe(Contest& contest) : s_(contest) {}

  bool isRaceRunning() const { return s_.raceRunning_; }
  // Seconds the rival needs, fixed when the race starts; 0 before.
  float rivalSeconds() const { return s_.rivalSeconds_; }
  double stake() const { return s_.stake_; }
  double playerAmount() const { return s_.playerAmount_; }
  double rivalAmount() const { return s_.rivalAmount_; }
  float tapStep() const { return s_.tapStep_; }
  int playerStackHeight() const { return s_.player_.count; }
  int rivalStackHeight() const { return s_.rival_.count; }
  engine::ProgressTimer* playerBar() const { return s_.playerBar_.get(); }
  engine::ProgressTimer* powerBar() const { return s_.powerBar_.get(); }
  engine::Sprite* giveUpButton() const { return s_.giveUpButton_.get(); }
  engine::Node* giveUpPopup() const { return s_.giveUpPopup_.get(); }

 private:
  Contest& s_;
};
