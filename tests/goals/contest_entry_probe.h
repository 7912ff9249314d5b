// The test-only way into the contest tab: the one friend ContestEntry lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include "goals/contest_entry.h"

class ContestEntryProbe {
 public:
  explicit ContestEntryProbe(ContestEntry& entry) : s_(entry) {}

  engine::Sprite* enterButton() const { return s_.enter_.get(); }
  engine::Sprite* timerButton() const { return s_.timer_.get(); }
  engine::Sprite* videoButton() const { return s_.video_.get(); }
  engine::Sprite* closeArea() const { return s_.close_.get(); }
  engine::Sprite* rulesButton() const { return s_.rulesButton_.get(); }
  engine::Sprite* gotItButton() const { return s_.gotIt_.get(); }
  engine::Node* rulesLayer() const { return s_.rules_.get(); }
  engine::Label* entriesLabel() const { return s_.entriesLabel_.get(); }
  engine::Label* countdownLabel() const { return s_.countdownLabel_.get(); }
  bool isWalkThroughActive() const { return s_.walkThroughActive_; }

 private:
  ContestEntry& s_;
};
