// The nine shared frame animations: their frames in order and their timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "support/row_name.h"
#include "ui/shared_animations.h"
#include "ui_fixture.h"

namespace {

// Builds the shared animations from the real asset pack and compares one of them per case with its
// expected frame names, delay and loop count. The fixture loads the sprite sheets first, because
// the builder looks its frames up there. The animations live in globals, so the test empties the
// one it checks before building, and the teardown empties the whole set.
struct AnimationCase {
  const char* name;
  // Points at the global handle, not at an animation: the table is set up before the build fills
  // the handle, so the test has to look through it afterwards.
  engine::Ref<engine::Animation>* animation;
  std::vector<std::string> frames;
  double delaySeconds;
};

// The index is added without padding, so 7 gives "PA_PipeAni_7.png".
std::vector<std::string> numbered(const std::string& prefix, std::vector<int> indices) {
  std::vector<std::string> names;
  for (int i : indices) names.push_back(prefix + std::to_string(i) + ".png");
  return names;
}

// Both ends are included and the direction follows from their order: range(27, 0) counts down
// through 28 values, range(0, 9) up through 10, and equal ends give one value.
std::vector<int> range(int from, int to) {
  std::vector<int> indices;
  for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) indices.push_back(i);
  return indices;
}

// The generated asset pack with its sprite sheets loaded, as the launch step leaves it before building.
class SharedAnimationsTest : public ui_test::UiTest, public testing::WithParamInterface<AnimationCase> {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Replaces the temporary folder that UiTest::SetUp has just put on the search path, so it has
    // to come after that call and before the sheets are loaded.
    engine::setSearchPaths({engine::defaultAssetFolder()});
    for (int i = 0; i < kSpriteSheetCount; ++i) {
      ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
          engine::strprintf("Parcelworks-%d.plist", i)));
    }
  }
  void TearDown() override {
    // These globals outlive the test, so they are released here, before UiTest::TearDown resets
    // the resources. An animation added to the shared set belongs in this list too.
    for (engine::Ref<engine::Animation>* animation :
         {&FireEffect, &MergeAnim, &MergeAnimMiddle, &MachineAnim, &MachineAnimREVERSE, &MachineAnimOpenClose,
          &LIFTOpenAni, &LIFTOpenAniREVERSE, &PIPEAni}) {
      *animation = nullptr;
    }
    UiTest::TearDown();
  }
  static constexpr int kSpriteSheetCount = 6;
};

TEST_P(SharedAnimationsTest, BuiltFromTheirFrameFilesInOrder) {
  const AnimationCase& c = GetParam();
  *c.animation = nullptr;
  BuildSharedAnimations();
  const engine::Ref<engine::Animation>& animation = *c.animation;
  // This has to stop the test, since the next lines read through the pointer.
  ASSERT_NE(animation, nullptr);
  std::vector<std::string> frames;
  for (const engine::SpriteFrame& frame : animation->getFrames()) {
    frames.push_back(frame.name);
    // Every frame was found in the asset pack, none is the fallback picture.
    EXPECT_FALSE(frame.source.empty()) << frame.name;
  }
  // Comparing whole lists catches a missing, extra or misplaced frame in one check.
  EXPECT_EQ(frames, c.frames);
  EXPECT_EQ(animation->getDelayPerFrame(), c.delaySeconds);
  EXPECT_EQ(animation->getLoops(), 1u);
}

// The REVERSE rows list the same pictures backwards. MergeAnimMiddle reuses frames 5 to 12 of the
// MergeAnim pictures at a slower pace: 8 x 0.08 = 0.64 s against 18 x 0.035 = 0.63 s.
INSTANTIATE_TEST_SUITE_P(
    Animations, SharedAnimationsTest,
    testing::Values(
        AnimationCase{"FireEffect", &FireEffect, numbered("PA_FireEffect_", range(27, 0)), 0.05},
        AnimationCase{"MergeAnim", &MergeAnim, numbered("PA_MergeEffect_", range(1, 18)), 0.035},
        AnimationCase{"MergeAnimMiddle", &MergeAnimMiddle, numbered("PA_MergeEffect_", range(5, 12)), 0.08},
        AnimationCase{"MachineAnim", &MachineAnim, numbered("PA_UperSideMachine_", {1, 2, 3, 4, 5}), 0.05},
        AnimationCase{"MachineAnimREVERSE", &MachineAnimREVERSE, numbered("PA_UperSideMachine_", {5, 4, 3, 2, 1}),
                      0.05},
        AnimationCase{"MachineAnimOpenClose", &MachineAnimOpenClose, numbered("PA_UperSideMachine_", {6, 7}), 0.16},
        AnimationCase{"LIFTOpenAni", &LIFTOpenAni, numbered("PA_LiftOpenAni_", {0, 1, 2, 3, 4, 5}), 0.08},
        AnimationCase{"LIFTOpenAniREVERSE", &LIFTOpenAniREVERSE, numbered("PA_LiftOpenAni_", {5, 4, 3, 2, 1, 0}),
                      0.08},
        AnimationCase{"PIPEAni", &PIPEAni, numbered("PA_PipeAni_", range(0, 9)), 0.08}),
    testing_support::rowName);

}  // namespace
