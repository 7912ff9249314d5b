// Play-screen tests of the road of a gift: a fresh install with some floors open, the shared frame
// animations the start-up code would build, and short hands for the floors, the lift and the trolley.
// Timings are counted in frames of 1/60 s from a call made between frames, so "n frames later" is
// exact: an action run between frames first steps on the next frame.
#pragma once

#include <string>
#include <vector>

#include "engine/text.h"
#include "playarea_fixture.h"
#include "ui/shared_animations.h"

namespace playarea_test {

inline constexpr int kFramesPerSecond = 60;

class FloorRoadTest : public PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstall();
    installSharedAnimations();
  }
  void TearDown() override {
    for (engine::Ref<engine::Animation>* animation : sharedAnimations()) animation->reset();
    PlayareaTest::TearDown();
  }

  // Opens `count` floors of the fresh install (it has none open).
  static void openFloors(int count) { setHowManyUnlockFactoryShuttor(count); }
  // Sets the saved lift speed (seconds per floor) to exactly `seconds`.
  static void setLiftSpeedTo(float seconds) { setLiftSpeed(seconds - getLiftSpeed()); }

  PlayareaProbe::FloorView& floor(int f) const { return probe().floors()[static_cast<std::size_t>(f)]; }
  std::string timerText(int f) const { return floor(f).timerLabel->getString(); }
  double stock(int f) const { return probe().floorStock()[static_cast<std::size_t>(f)]; }

  // Direct children of the floor list showing the picture at that depth (the per-cycle pictures).
  std::vector<engine::Sprite*> listPictures(const std::string& picture, int depth) const {
    std::vector<engine::Sprite*> found;
    for (const engine::Ref<engine::Node>& child : probe().floorList()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
      if (sprite != nullptr && sprite->pictureName() == picture && child->getLocalZOrder() == depth) {
        found.push_back(sprite);
      }
    }
    return found;
  }

 private:
  static std::vector<engine::Ref<engine::Animation>*> sharedAnimations() {
    return {&FireEffect,           &MergeAnim,   &MergeAnimMiddle,    &MachineAnim, &MachineAnimREVERSE,
            &MachineAnimOpenClose, &LIFTOpenAni, &LIFTOpenAniREVERSE, &PIPEAni};
  }
  // The nine shared animations with the frame counts and frame times the start-up code gives them.
  static void installSharedAnimations() {
    const auto run = [](const char* pattern, int frames, double seconds) {
      std::vector<engine::SpriteFrame> list;
      for (int i = 0; i < frames; ++i) list.push_back({engine::strprintf(pattern, i), {64, 64}, {}});
      return engine::Animation::create(std::move(list), seconds);
    };
    FireEffect = run("PA_FireEffect_%d.png", 28, 0.05);
    MergeAnim = run("PA_MergeEffect_%d.png", 18, 0.035);
    MergeAnimMiddle = run("PA_MergeEffect_%d.png", 8, 0.08);
    MachineAnim = run("PA_UperSideMachine_%d.png", 5, 0.05);
    MachineAnimREVERSE = run("PA_UperSideMachine_%d.png", 5, 0.05);
    MachineAnimOpenClose = run("PA_UperSideMachine_%d.png", 2, 0.16);
    LIFTOpenAni = run("PA_LiftOpenAni_%d.png", 6, 0.08);
    LIFTOpenAniREVERSE = run("PA_LiftOpenAni_%d.png", 6, 0.08);
    PIPEAni = run("PA_PipeAni_%d.png", 10, 0.08);
  }
};

}  // namespace playarea_test
