// The play screen's side of the tutorial: parking during the auto-collect walk-through, starting the
// overlay when it exists, and the hooks that report taps and popup returns to it.
#include "playarea_fixture.h"

#include "playscreen/playarea_tutorial_hooks.h"
#include "ui/screen_parts.h"

namespace playarea_test {
namespace {

// A stand-in overlay that records what the play screen asked of it.
class FakeOverlay : public engine::Layer, public PlayareaTutorialHooks {
 public:
  void TapCallBack() override { ++taps; }
  void ShowHint(int step, float delaySeconds, bool) override { shown.push_back({step, delaySeconds}); }
  int taps = 0;
  std::vector<std::pair<int, float>> shown;
};

class TutorialHooksTest : public PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstall();
  }

  void registerOverlay() {
    PlayareaPopupMaker maker;
    maker.create = [] { return std::make_shared<FakeOverlay>(); };
    registerPlayareaPopup(PlayareaPopup::PlayareaHint, std::move(maker));
  }

  FakeOverlay* overlay() const { return dynamic_cast<FakeOverlay*>(playarea_->getChildByTag(Playarea::kTutorialTag)); }
};

TEST_F(TutorialHooksTest, TheAutoCollectWalkThroughParksTheAtmMissionAndBoosters) {
  buildPlayarea();
  EXPECT_EQ(probe().atmButton()->getPosition(), screen_parts::kParked);
  EXPECT_EQ(probe().missionButton()->getPosition(), screen_parts::kParked);
  ASSERT_TRUE(probe().boosterLayer());
  EXPECT_EQ(probe().boosterLayer()->getPosition(), screen_parts::kParked);
}

TEST_F(TutorialHooksTest, WithoutTheOverlayTheTutorialIsKeptForLater) {
  engine::store().setBool("isPlayareaWalkThroughHintRunning", true);
  buildPlayarea();
  EXPECT_EQ(playarea_->getChildByTag(Playarea::kTutorialTag), nullptr);
  EXPECT_TRUE(engine::store().getBool("isPlayareaWalkThroughHintRunning"));
  EXPECT_EQ(logCount("playscreen: PlayareaHint is not available yet"), 1);
  // Controls that drive the tutorial find no overlay and go on.
  probe().TutorialTapCallBack();
}

TEST_F(TutorialHooksTest, TheOverlayStartsAtStepZeroAndHearsTheControls) {
  registerOverlay();
  engine::store().setBool("isPlayareaWalkThroughHintRunning", true);
  isHintPlayareaRunning = true;
  buildPlayarea();
  FakeOverlay* hint = overlay();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->getLocalZOrder(), 100);
  EXPECT_FALSE(engine::store().getBool("isPlayareaWalkThroughHintRunning"));
  ASSERT_EQ(hint->shown.size(), 1u);
  EXPECT_EQ(hint->shown[0], (std::pair<int, float>{0, 6}));
  EXPECT_FALSE(probe().floorList()->isScrollBarEnabled());
  // The floor list shows its top, then its container moves to (0, -108) from 2.6 s to 5.1 s.
  advance(2.6);
  EXPECT_EQ(probe().floorList()->getInnerContainerPosition().y, probe().floorList()->minInnerY());
  advance(2.6);
  EXPECT_EQ(probe().floorList()->getInnerContainerPosition(), (engine::Vec2{0, -108}));

  probe().TutorialTapCallBack();
  EXPECT_EQ(hint->taps, 1);
  playarea_->LiftUpgradeHintCallBack();
  playarea_->SantaUpgradeHintCallBack();
  ASSERT_EQ(hint->shown.size(), 3u);
  EXPECT_EQ(hint->shown[1], (std::pair<int, float>{6, 1}));
  EXPECT_EQ(hint->shown[2], (std::pair<int, float>{11, 1}));
  EXPECT_TRUE(probe().floorList()->isScrollBarEnabled());
  // Once the tutorial is over the popups' returns show nothing.
  isHintPlayareaRunning = false;
  playarea_->LiftUpgradeHintCallBack();
  EXPECT_EQ(hint->shown.size(), 3u);
}

}  // namespace
}  // namespace playarea_test
