// The walk-through spotlight: the tap in the hole reaches the control in the same touch, every other
// tap is swallowed, and the hole, border and popup go where each variant puts them.
#include "ui/walk_through_hint.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/director.h"
#include "support/row_name.h"
#include "ui_fixture.h"
#include "walk_through_hint_probe.h"

namespace {

using engine::TouchDriver;
using engine::Vec2;

// Each test starts from the same small scene: a backdrop button covering the 640 x 1136 window, a
// target button inside an offset panel, and the overlay added to the screen after both. The two
// press counters show where a tap ended up: a swallowed tap changes neither, a tap let through
// raises one. Tests open a step on hint_, tap in screen coordinates, then read the counters
// directly and the overlay's private nodes through probe().
class WalkThroughTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The backdrop fills the window, so a tap that gets past the overlay and misses the target
    // still raises a counter. The asset files are written before any node that uses them is
    // created.
    writePng("Backdrop.png", 640, 1136);
    writePng("Hire.png", 120, 60);
    // The hole and border pictures are 100 x 100, unlike the 120 x 60 target, so a hole of the
    // right size shows that they were scaled to fit.
    writePng("Hint_SqureForClipping.png", 100, 100);
    writePng("Hint_SqureBorder.png", 100, 100);
    writePng("HIntPopupBG.png", 300, 160);
    writeAsset("Santa Hint2.atlas", "Santa Hint2.png\n");
    writeAsset(
        "Santa Hint2.json",
        R"({"skeleton": {"width": 100, "height": 150}, "slots": ["Body"],)"
        R"( "animations": [{"name": "Idle_EB", "duration": 1.2}, {"name": "Lipsing", "duration": 0.8}]})");

    screen_ = engine::Layer::create();
    scene_->addChild(screen_);
    backdrop_ = addButton(*screen_, "Backdrop.png", {320, 568}, backdropPresses_);
    // The target sits in a panel, so its position must be converted into the screen's space.
    panel_ = engine::Node::create();
    // With the target at (300, 400) inside this panel, its centre is (400, 600) on the screen. An
    // overlay that used the raw position would open its hole 100 too far left and 200 too low.
    panel_->setPosition(100, 200);
    screen_->addChild(panel_);
    target_ = addButton(*panel_, "Hire.png", {300, 400}, targetPresses_);
    hint_ = WalkThroughHint::create();
    // A fatal failure in SetUp keeps the test body from running, so the bodies may use hint_
    // without a null check.
    ASSERT_NE(hint_, nullptr);
    screen_->addChild(hint_);
  }

  // The listener keeps a reference to presses, so the counter has to outlive the button's touches;
  // the fixture passes its own members. Counting Ended alone makes one complete tap count once.
  static engine::Ref<engine::Button> addButton(engine::Node& parent, const char* picture, Vec2 at,
                                               int& presses) {
    auto button = engine::Button::create(picture);
    button->setPosition(at);
    button->addTouchEventListener([&presses](engine::Widget*, engine::Widget::TouchEventType type) {
      if (type == engine::Widget::TouchEventType::Ended) ++presses;
    });
    parent.addChild(button);
    return button;
  }

  // Builds a fresh view on each call. It holds a reference to the overlay and no state, so
  // temporaries are fine.
  WalkThroughHintProbe probe() const { return WalkThroughHintProbe(*hint_); }

  // Moves the target so that its centre lies at the given point of the screen.
  void placeTarget(Vec2 screenPoint) { target_->setPosition(screenPoint - panel_->getPosition()); }

  engine::Ref<engine::Layer> screen_;
  engine::Ref<engine::Node> panel_;
  engine::Ref<engine::Button> backdrop_;
  engine::Ref<engine::Button> target_;
  engine::Ref<WalkThroughHint> hint_;
  int backdropPresses_ = 0;
  int targetPresses_ = 0;
};

TEST_F(WalkThroughTest, ReportsItsScreenViewAndStartsVisible) {
  EXPECT_EQ(screenViews(), std::vector<std::string>{"Hollowmere : WalkThroughHint"});
  EXPECT_TRUE(hint_->isVisible());
  EXPECT_TRUE(probe().clipper()->isInverted());
  EXPECT_EQ(probe().clipper()->getStencil(), probe().hole());
}

// Target and backdrop both lie under the tapped point, so the counts 1 and 0 also show that the
// press stops at the target.
TEST_F(WalkThroughTest, TapInTheHolePressesTheControlInTheSameTouch) {
  hint_->ShowM3PopupHint(screen_.get(), target_.get(), "Hire your first manager");
  TouchDriver::tap({400, 600});
  EXPECT_EQ(targetPresses_, 1);
  EXPECT_EQ(backdropPresses_, 0);
  EXPECT_FALSE(hint_->isVisible());
  // Swallowing comes back 0.01 s later, for the next step.
  EXPECT_FALSE(hint_->touchListener()->isSwallowTouches());
  stepFrames(1);
  EXPECT_TRUE(hint_->touchListener()->isSwallowTouches());
}

TEST_F(WalkThroughTest, TapJustOutsideTheHoleReachesNothing) {
  hint_->ShowM3PopupHint(screen_.get(), target_.get(), "Hire your first manager");
  // The hole spans x 340..460 and y 570..630.
  for (Vec2 point : {Vec2{462, 600}, Vec2{338, 600}, Vec2{400, 632}, Vec2{400, 568}}) {
    TouchDriver::tap(point);
  }
  EXPECT_EQ(targetPresses_, 0);
  EXPECT_EQ(backdropPresses_, 0);
  EXPECT_TRUE(hint_->isVisible());
  TouchDriver::tap({460, 630});  // the corner counts as inside
  EXPECT_EQ(targetPresses_, 1);
}

// The point (100, 100) is far from the target, so the backdrop's count alone tells an open screen
// from a closed one: it rises to 1 while hidden and stays there once a step is shown.
TEST_F(WalkThroughTest, HiddenOverlayLetsEveryTouchThrough) {
  hint_->ShowM3PopupHint(screen_.get(), target_.get(), "Hire your first manager");
  probe().HideWalkThrough();
  TouchDriver::tap({100, 100});
  EXPECT_EQ(backdropPresses_, 1);
  // The next step closes the screen again.
  hint_->ShowBDPPopupHint(screen_.get(), target_.get(), "Buy a booster");
  TouchDriver::tap({100, 100});
  EXPECT_EQ(backdropPresses_, 1);
}

TEST_F(WalkThroughTest, StepWithoutScreenOrTargetIsLoggedAndIgnored) {
  // The overlay starts visible, so it is hidden first; otherwise the check below could not tell
  // whether a refused step had shown it.
  probe().HideWalkThrough();
  hint_->ShowM3PopupHint(nullptr, target_.get(), "Hire");
  hint_->ShowContestEntryHint(screen_.get(), nullptr, "Enter", false);
  EXPECT_FALSE(hint_->isVisible());
  EXPECT_EQ(probe().hole()->getPosition(), Vec2(320, 568));
  EXPECT_EQ(probe().textLabel()->getString(), "Check Hint Text For Horizontaly Flip");
  // One line for the missing screen and one for the missing target.
  EXPECT_EQ(logCount("walk-through step"), 2);
}

// The 120 x 60 target gets a 130 x 70 hole, and raising moves its centre from y 600 to 625. The
// hole then spans x 335..465 and y 590..660.
TEST_F(WalkThroughTest, ContestHoleIsLargerAndCanBeRaised) {
  hint_->ShowContestEntryHint(screen_.get(), target_.get(), "Enter the contest", true);
  EXPECT_EQ(probe().hole()->getPosition(), Vec2(400, 625));
  EXPECT_EQ(probe().holeSize(), engine::Size(130, 70));
  EXPECT_EQ(probe().hole()->getBoundingBox().size, engine::Size(130, 70));
  EXPECT_EQ(probe().border()->getPosition(), Vec2(400, 625));
  EXPECT_EQ(probe().border()->getBoundingBox().size, engine::Size(130, 70));
  // Raised by 25, so the target's own top strip is now inside and its bottom strip outside.
  TouchDriver::tap({400, 575});
  EXPECT_TRUE(hint_->isVisible());
  // This point is above the target, whose top edge is y 630, but within the hole, so the test
  // checks that the overlay hides and not that the target was pressed.
  TouchDriver::tap({400, 659});
  EXPECT_FALSE(hint_->isVisible());
}

TEST_F(WalkThroughTest, EachStepSetsTheTextAndLetsSantaTalk) {
  hint_->ShowM3PopupHint(screen_.get(), target_.get(), "Hire your first manager");
  EXPECT_EQ(probe().textLabel()->getString(), "Hire your first manager");
  EXPECT_EQ(probe().santa()->getCurrentAnimation(1), "Lipsing");
  EXPECT_EQ(probe().santa()->queuedAnimationCount(1), 2u);
}

struct PlacementCase {
  const char* name;
  bool contest;
  // Read for contest rows alone; the staff call takes no such argument.
  bool raised;
  Vec2 target;  // in the screen's space
  Vec2 popup;
  float popupScaleY;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PopupPlacementTest : public WalkThroughTest, public testing::WithParamInterface<PlacementCase> {};

// Target 120 x 60; the window is 640 wide. Staff/shop holes are 120 x 60, contest holes 130 x 70.
TEST_P(PopupPlacementTest, SitsBesideTheHole) {
  const PlacementCase& c = GetParam();
  placeTarget(c.target);
  if (c.contest) {
    hint_->ShowContestEntryHint(screen_.get(), target_.get(), "Enter", c.raised);
  } else {
    hint_->ShowM3PopupHint(screen_.get(), target_.get(), "Hire");
  }
  // Target x 400 and 200 are kept as they are, while staff rows expect 500 to become 445 and 50 to
  // become 105, which keeps the popup away from the window's sides.
  EXPECT_EQ(probe().popup()->getPosition(), c.popup);
  const bool left = c.target.x < 320;
  EXPECT_EQ(probe().popup()->getScaleX(), left ? -1 : 1);
  EXPECT_EQ(probe().popup()->getScaleY(), c.popupScaleY);
  // Mirrored with its popup, the text always reads normally.
  EXPECT_EQ(probe().popup()->getScaleX() * probe().textLabel()->getScaleX(), 1);
  EXPECT_EQ(probe().popup()->getScaleY() * probe().textLabel()->getScaleY(), 1);
  // A popup hung upside down would turn Santa over too, so his own scale is negated: -1 times
  // -0.86 is 0.86 again, and he gets a different position.
  const bool upsideDownSanta = left && !c.contest;
  EXPECT_FLOAT_EQ(probe().santa()->getScaleY(), upsideDownSanta ? -0.86f : 0.86f);
  EXPECT_EQ(probe().santa()->getPosition(), upsideDownSanta ? Vec2(75, 215) : Vec2(77, 12));
}

// The rows cover both halves of the window and both side limits for each variant. The two contest
// rows on the left differ in y by 25, 660 against 635, which is the raise.
INSTANTIATE_TEST_SUITE_P(
    Variants, PopupPlacementTest,
    testing::Values(PlacementCase{"StaffRightHalfBelowTheHole", false, false, {400, 600}, {400, 570}, 1},
                    PlacementCase{"StaffPastTheRightLimit", false, false, {500, 600}, {445, 570}, 1},
                    PlacementCase{"StaffLeftHalfHangsBelow", false, false, {200, 600}, {200, 570}, -1},
                    PlacementCase{"StaffLeftOfSeventy", false, false, {50, 600}, {105, 570}, -1},
                    PlacementCase{"ContestRightHalf", true, false, {400, 600}, {400, 610}, 1},
                    PlacementCase{"ContestPastTheRightLimit", true, false, {560, 600}, {500, 610}, 1},
                    PlacementCase{"ContestLeftHalfRaised", true, true, {200, 600}, {200, 660}, 1},
                    PlacementCase{"ContestLeftOfSeventy", true, false, {60, 600}, {120, 635}, 1}),
    testing_support::rowName);

}  // namespace
