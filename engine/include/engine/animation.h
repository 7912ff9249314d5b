// Frame animations: an ordered list of pictures shown one after another, run on a sprite by Animate.
// Shared by reference: the game builds a few at start-up and keeps them for the whole process.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class Animation {
 public:
  // An empty animation (0.1 s per frame, one loop, no restore); add frames with addSpriteFrame.
  static Ref<Animation> create();
  // A negative or non-finite frame time logs and becomes 0; loops 0 plays nothing.
  static Ref<Animation> create(std::vector<SpriteFrame> frames, double delayPerFrameSeconds, unsigned loops = 1);

  void addSpriteFrame(SpriteFrame frame) { frames_.push_back(std::move(frame)); }
  const std::vector<SpriteFrame>& getFrames() const { return frames_; }

  // Seconds each frame stays on screen. Changing it affects Animate actions created afterwards only.
  void setDelayPerFrame(double seconds);
  double getDelayPerFrame() const { return delayPerFrameSeconds_; }
  // How many times the frames play in one Animate.
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  // When true, Animate puts back the sprite's own picture when it stops (finished or stopped early).
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

  // Seconds for all loops: frames x frame time x loops.
  double getDuration() const;

 private:
  std::vector<SpriteFrame> frames_;
  double delayPerFrameSeconds_ = 0.1;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
