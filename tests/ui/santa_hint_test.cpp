// The Santa hint: its entrance on the virtual clock, the 2.8 s reading lock and the swallowed touches.
#include "ui/santa_hint.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/director.h"
#include "santa_hint_probe.h"
#include "ui_fixture.h"

namespace {

using engine::TouchDriver;

// Drives a SantaHint laid over a button and checks what a tap does at a given moment. The fixture
// builds the screen in order: skeleton files, button, then the overlay on top. A test calls
// ShowHint, moves the virtual clock and taps, then reads two results: whether the overlay still
// has a parent and how often the button was pressed. Texts, type and entrance values are read
// through the probe.
class SantaHintTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // These files must exist before SantaHint::create, and UiTest::SetUp must already have put the
    // temporary folder on the search path. The entrance test asks for the animations Idle_EB and
    // Hi by name, so the names here and there have to match.
    writeAsset("Santa Hint.atlas", "Santa Hint.png\n");
    writeAsset("Santa Hint.json",
               R"({"skeleton": {"width": 300, "height": 400}, "slots": ["Body"],)"
               R"( "animations": [{"name": "Idle_EB", "duration": 1.2}, {"name": "Hi", "duration": 0.9}]})");
    // A button on the screen below the overlay.
    button_ = engine::Button::create("Button.png");
    button_->setPosition(320, 568);
    // Counting only Ended means a press is a finished tap on the button, so zero shows that no tap
    // got through.
    button_->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
      if (type == engine::Widget::TouchEventType::Ended) ++presses_;
    });
    scene_->addChild(button_);
    hint_ = SantaHint::create();
    ASSERT_NE(hint_, nullptr);
    scene_->addChild(hint_);
  }

  SantaHintProbe probe() const { return SantaHintProbe(*hint_); }
  // Closing takes the overlay off its parent. The reference in hint_ keeps the object alive after
  // that, which is what lets a test ask again once it has closed.
  bool isOpen() const { return hint_->getParent() != nullptr; }
  // The tap aims at the button under the overlay, so the same touch either meets the overlay or
  // shows up in presses_.
  void tap() { TouchDriver::tapNode(*button_); }

  engine::Ref<engine::Button> button_;
  int presses_ = 0;
  engine::Ref<SantaHint> hint_;
};

TEST_F(SantaHintTest, ReportsItsScreenView) {
  // No ShowHint has run at this point, so the view is reported by creating the overlay or adding
  // it to the scene.
  EXPECT_EQ(screenViews(), std::vector<std::string>{"Hollowmere : SantaHint"});
}

TEST_F(SantaHintTest, TapAtOneSecondDoesNothingTapAtThreeCloses) {
  hint_->ShowHint(SantaHintType::ATM, 0);
  EXPECT_EQ(probe().textLabel()->getString(), "ATM Will Give You Frequent Rewards. Get Them Regularly.");
  director().advance(1.0);
  tap();
  EXPECT_TRUE(isOpen());
  director().advance(2.0);
  tap();
  EXPECT_FALSE(isOpen());
  // The tap that closes the overlay is swallowed as well, not passed on to the button.
  EXPECT_EQ(presses_, 0);
}

TEST_F(SantaHintTest, ReadingTimeEndsOnTheFrameAfterTwoPointEight) {
  hint_->ShowHint(SantaHintType::FlyingReward, 0);
  // 2.8 s at 60 frames a second is 168 frames. Stepping 167 leaves the last one to the first tap,
  // which still finds the lock on.
  stepFrames(167);
  tap();  // frame 168: the reading time ends after input is handled
  EXPECT_TRUE(isOpen());
  tap();
  EXPECT_FALSE(isOpen());
}

TEST_F(SantaHintTest, ShowingAgainChangesTheTextAndRestartsTheReadingTime) {
  hint_->ShowHint(SantaHintType::FlyingReward, 0);
  director().advance(2.0);
  hint_->ShowHint(SantaHintType::Hurdle, 0);
  EXPECT_EQ(probe().textLabel()->getString(),
            "There's An Issue In The Manufacturing. Tap Tap To Solve The Problem.");
  director().advance(1.0);  // 3 s after the first call, 1 s after the second
  tap();
  EXPECT_TRUE(isOpen());
  // This makes 2.9 s since the second call, just past the 2.8 s lock.
  director().advance(1.9);
  tap();
  EXPECT_FALSE(isOpen());
}

// Count is the one value past the seven types a caller can still pass.
TEST_F(SantaHintTest, UnknownTypeKeepsTheDefaultTextAndNoReadingTime) {
  hint_->ShowHint(SantaHintType::Count, 0);
  EXPECT_EQ(probe().hintType(), std::nullopt);
  EXPECT_EQ(probe().textLabel()->getString(), "Here, you can see the band reviews from the audience.");
  tap();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(presses_, 0);
}

// The tap at 1 s is the proof: had the second call cleared the lock, it would close the overlay,
// as it does in the test before.
TEST_F(SantaHintTest, UnknownTypeDoesNotCancelARunningReadingTime) {
  hint_->ShowHint(SantaHintType::FactoriesInfo, 0);
  hint_->ShowHint(SantaHintType::Count, 0);
  EXPECT_EQ(probe().hintType(), SantaHintType::FactoriesInfo);
  director().advance(1.0);
  tap();
  EXPECT_TRUE(isOpen());
}

TEST_F(SantaHintTest, TouchesNeverReachTheScreenBelow) {
  hint_->ShowHint(SantaHintType::Milestone, 0);
  // The taps fall at about 1, 2 and 3 s, so the first two meet the lock and the third closes the
  // overlay.
  for (int i = 0; i < 3; ++i) {
    director().advance(1.0);
    tap();
  }
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(presses_, 0);
  // Once closed, the screen below works again.
  tap();
  EXPECT_EQ(presses_, 1);
}

TEST_F(SantaHintTest, BackKeyDoesNotClose) {
  // No hint was shown, so no reading lock is running and the back key alone is being tested.
  director().advance(3.0);
  TouchDriver::pressBack();
  EXPECT_TRUE(isOpen());
}

// The entrance starts without ShowHint. The backdrop is still clear at 1.0 s and reaches opacity
// 190 by 1.5 s, and Santa moves 500 points left, from 1109 to 609, by 2.0 s. The steps add up, so
// changing one advance shifts each later check.
TEST_F(SantaHintTest, EntranceRunsOnTheVirtualClock) {
  EXPECT_EQ(probe().background()->getOpacity(), 0);
  EXPECT_EQ(probe().santa()->getPosition(), engine::Vec2(1109, -35));
  EXPECT_EQ(probe().santa()->getCurrentAnimation(1), "Idle_EB");
  director().advance(1.0);
  EXPECT_EQ(probe().background()->getOpacity(), 0);
  EXPECT_EQ(probe().santa()->getPosition(), engine::Vec2(1109, -35));
  director().advance(0.5);
  EXPECT_EQ(probe().background()->getOpacity(), 190);
  director().advance(0.5);  // 2.0 s: Santa has arrived and waves
  EXPECT_EQ(probe().santa()->getPosition(), engine::Vec2(609, -35));
  EXPECT_EQ(probe().santa()->getCurrentAnimation(1), "Hi");
  EXPECT_EQ(probe().santa()->queuedAnimationCount(1), 2u);
  EXPECT_EQ(probe().bubble()->getScale(), 0);
  director().advance(0.5);  // 2.5 s: the bubble has popped up
  EXPECT_FLOAT_EQ(probe().bubble()->getScale(), 1.0f);
}

}  // namespace
