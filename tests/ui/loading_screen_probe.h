// The test-only way into the loading overlay: the one friend LoadingScreen lets in. A view of one
// overlay, valid while the overlay lives.
#pragma once

#include "ui/loading_screen.h"

class LoadingScreenProbe {
 public:
  explicit LoadingScreenProbe(const LoadingScreen& screen) : s_(screen) {}

  engine::Sprite* background() const { return s_.background_.lock().get(); }
  engine::ProgressTimer* progressBar() const { return s_.progressBar_.lock().get(); }
  // Dot k = 1, 2, 3; null for any other k.
  engine::Label* dot(int k) const { return k < 1 || k > 3 ? nullptr : s_.dots_[k - 1].lock().get(); }

 private:
  const LoadingScreen& s_;
};
