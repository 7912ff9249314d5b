// The test-only way into the race result: the one friend ContestResult lets in. A view of one popup,
// valid while the popup lives.
#pragma once

#include "goals/contest_result.h"

class ContestResultProbe {
 public:
  explicit ContestResultProbe(ContestResult& result) : s_(result) {}

  engine::Node* winLayer() const { return s_.win_.get(); }
  engine::Node* loseLayer() const { return s_.lose_.get(); }

 private:
  ContestResult& s_;
};
