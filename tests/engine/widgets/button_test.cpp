// Buttons: event order and cancel on release outside, touches ignored under hidden or disabled
// ancestors (and passed on to what lies below), swallowing, looks, and removal from a callback.
#include "engine/button.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/resources.h"
#include "engine/scroll_view.h"
#include "resources_test_util.h"
#include "support/row_name.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::Button;
using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::TouchDriver;
using engine::Vec2;
using engine::Widget;
using Events = std::vector<std::string>;

// Buttons without a picture resolver get the 64 x 64 fallback size; centred here, the box spans
// 168..232 on both axes.
constexpr Vec2 kCentre{200, 200};

// Turns an event into a word, so that expected sequences can be written as string lists and a
// failed comparison prints readable text. The "?" is reached only by a value outside the four
// cases.
const char* eventName(Widget::TouchEventType type) {
  switch (type) {
    case Widget::TouchEventType::Began: return "began";
    case Widget::TouchEventType::Moved: return "moved";
    case Widget::TouchEventType::Ended: return "ended";
    case Widget::TouchEventType::Cancelled: return "cancelled";
  }
  return "?";
}

// Both the button's listener and the one placed below it append to the same list, so a test checks
// with one comparison who was told of a touch and in which order.
class ButtonTest : public WidgetTest {
 protected:
  // The button comes back positioned but without a parent; each test decides where it hangs. Its
  // listener captures the fixture, so it must not fire after the fixture is gone.
  Ref<Button> makeButton() {
    auto button = Button::create("Btn_Normal.png", "Btn_Pressed.png", "Btn_Disabled.png");
    button->setPosition(kCentre);
    button->addTouchEventListener([this](Widget*, Widget::TouchEventType type) { events_.push_back(eventName(type)); });
    return button;
  }

  // A claiming listener on the scene, below every button: shows whether a touch got through.
  void listenBelow() {
    auto below = engine::TouchListener::create();
    // Returning true claims the touch. No other callback is set, so a whole tap that gets through
    // adds exactly one "below".
    below->onTouchBegan = [this](engine::Touch&) {
      events_.push_back("below");
      return true;
    };
    scene_->addTouchListener(below);
  }

  // Starts empty for each test; a test that checks twice has to clear it in between, because the
  // comparisons cover the whole list.
  Events events_;
};

// ---- Event order ----

enum class Phase { Began, Moved, Ended, Cancelled };
struct Step {
  Phase phase;
  Vec2 point;
};
struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  Events expected;
};

// Adds the row parameter to the button fixture, so the rows use the same helpers and event list as
// the plain tests.
class ButtonGestureTest : public ButtonTest, public testing::WithParamInterface<GestureCase> {};

TEST_P(ButtonGestureTest, ReportsEventsInOrder) {
  // The returned Ref is a temporary that ends with this statement; from here on the scene keeps
  // the button alive.
  scene_->addChild(makeButton());
  for (const Step& step : GetParam().steps) {
    switch (step.phase) {
      case Phase::Began: press(step.point); break;
      case Phase::Moved: moveTo(step.point); break;
      case Phase::Ended: release(step.point); break;
      case Phase::Cancelled: cancel(step.point); break;
    }
  }
  // The whole list is compared, so a surplus event fails the row just as a missing one does.
  EXPECT_EQ(events_, GetParam().expected);
}

// The release point decides between "ended" and "cancelled": sliding out still reports "moved",
// and coming back to (210, 190) makes the release count again. The border belongs to the button:
// its corner (232, 168) is a hit, while x = 233 is one unit too far. A press that starts outside
// is never the button's, so releasing it over the centre reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ButtonGestureTest,
    testing::Values(
        GestureCase{"TapInside", {{Phase::Began, kCentre}, {Phase::Ended, kCentre}}, {"began", "ended"}},
        GestureCase{"TapOnTheEdge", {{Phase::Began, {232, 168}}, {Phase::Ended, {232, 168}}}, {"began", "ended"}},
        GestureCase{"ReleaseOutside",
                    {{Phase::Began, kCentre}, {Phase::Moved, {400, 400}}, {Phase::Ended, {400, 400}}},
                    {"began", "moved", "cancelled"}},
        GestureCase{"SlideOutAndBackIn",
                    {{Phase::Began, kCentre}, {Phase::Moved, {400, 400}}, {Phase::Moved, {210, 190}},
                     {Phase::Ended, {210, 190}}},
                    {"began", "moved", "moved", "ended"}},
        GestureCase{"ReleasedJustOutside", {{Phase::Began, kCentre}, {Phase::Ended, {233, 200}}},
                    {"began", "cancelled"}},
        GestureCase{"CancelledBySystem", {{Phase::Began, kCentre}, {Phase::Cancelled, kCentre}},
                    {"began", "cancelled"}},
        GestureCase{"PressedOutside", {{Phase::Began, {300, 300}}, {Phase::Ended, kCentre}}, {}}),
    testing_support::rowName);

// ---- Touches ignored ----

struct IgnoredCase {
  const char* name;
  // Builds the tree under the scene around the button and puts the button out of use.
  std::function<void(Scene& scene, const Ref<Button>& button)> arrange;
};

class ButtonIgnoredTest : public ButtonTest, public testing::WithParamInterface<IgnoredCase> {};

// The exact list {"below"} proves two things at once: the button reported nothing, and its touch
// was not swallowed on the way down.
TEST_P(ButtonIgnoredTest, IgnoresTheTouchAndLetsItThrough) {
  listenBelow();
  auto button = makeButton();
  GetParam().arrange(*scene_, button);
  director().stepFrame();
  TouchDriver::tap(kCentre);
  EXPECT_EQ(events_, Events{"below"});
}

// Returns the list rather than the button, so that a row can switch off the ancestor and leave the
// button itself enabled and visible. The 400 x 400 content size leaves room for the button's
// centre at (200, 200).
Ref<engine::ScrollView> listIn(Scene& scene, const Ref<Button>& button) {
  auto list = engine::ScrollView::create();
  list->setContentSize({400, 400});
  scene.addChild(list);
  list->addChild(button);
  return list;
}

INSTANTIATE_TEST_SUITE_P(
    OutOfUse, ButtonIgnoredTest,
    testing::Values(
        IgnoredCase{"Hidden",
                    [](Scene& s, const Ref<Button>& b) {
                      s.addChild(b);
                      b->setVisible(false);
                    }},
        IgnoredCase{"GrandparentHidden",
                    [](Scene& s, const Ref<Button>& b) {
                      auto outer = Node::create();
                      auto holder = Node::create();
                      s.addChild(outer);
                      outer->addChild(holder);
                      holder->addChild(b);
                      // Hidden two levels up: looking only at the button and its direct parent
                      // would miss this.
                      outer->setVisible(false);
                    }},
        IgnoredCase{"Disabled",
                    [](Scene& s, const Ref<Button>& b) {
                      s.addChild(b);
                      b->setEnabled(false);
                    }},
        IgnoredCase{"TouchOff",
                    [](Scene& s, const Ref<Button>& b) {
                      s.addChild(b);
                      // A switch separate from setEnabled; either one alone must be enough to
                      // silence the button.
                      b->setTouchEnabled(false);
                    }},
        IgnoredCase{"InsideDisabledScrollView", [](Scene& s, const Ref<Button>& b) { listIn(s, b)->setEnabled(false); }},
        IgnoredCase{"InsideHiddenScrollView", [](Scene& s, const Ref<Button>& b) { listIn(s, b)->setVisible(false); }},
        IgnoredCase{"Parked",
                    [](Scene& s, const Ref<Button>& b) {
                      s.addChild(b);
                      // Moved only after it was added, so the tap at the old centre must be tested
                      // against the new position.
                      b->setPosition(100000, 100000);
                    }},
        IgnoredCase{"ScaledToZero",
                    [](Scene& s, const Ref<Button>& b) {
                      s.addChild(b);
                      // The tap lands exactly on the button's position, yet a box scaled to
                      // nothing must not be hit.
                      b->setScale(0);
                    }},
        IgnoredCase{"NotInTheScene", [](Scene&, const Ref<Button>&) {}}),
    testing_support::rowName);

// ---- Swallowing ----

TEST_F(ButtonTest, SwallowsItsTouchUnlessToldNot) {
  listenBelow();
  auto button = makeButton();
  scene_->addChild(button);
  TouchDriver::tap(kCentre);
  EXPECT_EQ(events_, (Events{"began", "ended"}));

  // Without this the second comparison would still contain the events of the first tap.
  events_.clear();
  button->setSwallowTouches(false);
  TouchDriver::tap(kCentre);
  // The button is asked first and the listener below second, both within the press; "ended"
  // follows with the release.
  EXPECT_EQ(events_, (Events{"began", "below", "ended"}));
}

TEST_F(ButtonTest, TopmostOfOverlappingButtonsTakesTheTouch) {
  auto lower = makeButton();
  auto upper = Button::create("Upper.png");
  upper->setPosition(kCentre);
  upper->addTouchEventListener([this](Widget*, Widget::TouchEventType type) {
    // The prefix tells the two buttons apart; any event from the lower one would show up without
    // it.
    events_.push_back(std::string("upper ") + eventName(type));
  });
  scene_->addChild(lower, 1);
  // Both buttons cover the same box, so the higher z-order, 2 against 1, is what puts this one in
  // front.
  scene_->addChild(upper, 2);
  TouchDriver::tap(kCentre);
  EXPECT_EQ(events_, (Events{"upper began", "upper ended"}));
}

// ---- State during a touch ----

TEST_F(ButtonTest, ShowsPressedWhileHeldAndDisabledWhenOff) {
  auto button = makeButton();
  scene_->addChild(button);
  EXPECT_EQ(button->currentPicture(), "Btn_Normal.png");

  press(kCentre);
  EXPECT_TRUE(button->isHighlighted());
  EXPECT_EQ(button->currentPicture(), "Btn_Pressed.png");
  moveTo({400, 400});
  // The finger is still down here: leaving the box is enough to drop the pressed picture, without
  // waiting for the release.
  EXPECT_EQ(button->currentPicture(), "Btn_Normal.png");
  // Ends the touch first, so that the disabled look below is checked on a button nobody holds.
  release({400, 400});

  button->setEnabled(false);
  EXPECT_EQ(button->currentLook(), Button::Look::Disabled);
  EXPECT_EQ(button->currentPicture(), "Btn_Disabled.png");
}

TEST_F(ButtonTest, MissingStatePicturesFallBackToTheNormalOne) {
  // Only the normal picture is given, so the disabled state has none of its own to show.
  auto button = Button::create("Only.png");
  scene_->addChild(button);
  button->setEnabled(false);
  EXPECT_EQ(button->currentPicture(), "Only.png");
}

TEST_F(ButtonTest, DisabledOrHiddenDuringTheTouchCancelsInsteadOfActing) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    events_.clear();
    auto holder = Node::create();
    scene_->addChild(holder);
    auto button = makeButton();
    holder->addChild(button);
    press(kCentre);
    if (hide) {
      // Hides the parent, not the button, so this round also covers an ancestor that changes
      // during the touch; the other round disables the button itself.
      holder->setVisible(false);
    } else {
      button->setEnabled(false);
    }
    // The point is inside the box, so a button still in use would report "ended" here.
    release(kCentre);
    EXPECT_EQ(events_, (Events{"began", "cancelled"}));
    // Clears the place for the next round, whose button sits at the same centre; a leftover one
    // would share its touches.
    holder->removeFromParent();
  }
}

TEST_F(ButtonTest, MayRemoveItselfFromItsOwnCallback) {
  auto button = makeButton();
  int ended = 0;
  button->addTouchEventListener([&](Widget* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::Ended) return;
    ++ended;
    sender->removeFromParent();
  });
  scene_->addChild(button);
  // Watches the button's lifetime without prolonging it.
  const engine::WeakRef<Button> weak = button;
  // Drops the test's own reference. Otherwise the button would outlive its removal and the expiry
  // check below could not pass.
  button.reset();
  TouchDriver::tap(kCentre);
  // The check comes one frame after the tap, so the button need not be gone the moment the
  // callback returns.
  stepFrames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(weak.expired());
  // A second tap on the same spot must find nothing, leaving the count at 1.
  TouchDriver::tap(kCentre);
  EXPECT_EQ(ended, 1);
}

TEST_F(ButtonTest, SenderAndActionTagReachTheCallback) {
  auto button = Button::create("Q.png");
  button->setTag(10003);
  button->setActionTag(5321);
  Widget* seen = nullptr;
  button->addTouchEventListener([&](Widget* sender, Widget::TouchEventType) { seen = sender; });
  button->setPosition(kCentre);
  scene_->addChild(button);
  TouchDriver::tap(kCentre);
  // Has to be an ASSERT: seen stays null if the callback never ran, and the next lines dereference
  // it.
  ASSERT_EQ(seen, button.get());
  EXPECT_EQ(seen->getTag(), 10003);
  EXPECT_EQ(seen->getActionTag(), 5321);
}

TEST_F(ButtonTest, TitleIsACentredLabel) {
  auto button = makeButton();
  button->setTitleText("TAP TO START");
  button->setTitleFontName("OtherFontBold.ttf");
  button->setTitleFontSize(60);
  ASSERT_NE(button->getTitleLabel(), nullptr);
  EXPECT_EQ(button->getTitleText(), "TAP TO START");
  // The position is in the button's own space: half of the 64 x 64 fallback size, not the scene's
  // (200, 200).
  EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(32, 32));
  EXPECT_EQ(button->getTitleLabel()->getFontSize(), 60);
  EXPECT_EQ(button->describeContent(), "Btn_Normal.png \"TAP TO START\"");
}

// A picture handed again keeps its looked-up size only while nothing it depends on changed.
struct ReloadCase {
  // Names the row in the test output.
  const char* name;
  // What happens between the first load of "Btn_A.png" and the second load (of `second`).
  void (*between)(Button& button, const testing_support::TempDir& other);
  // Used for the normal, pressed and disabled picture alike.
  const char* second;
  engine::Size expected;
};

class ButtonReloadTest : public WidgetTest, public testing::WithParamInterface<ReloadCase> {};

// Every source gives a different size: 40 x 20 and 30 x 10 in the assets, 50 x 24 in the other
// folder, 12 x 14 in the sheet. The size after the second load therefore tells where the picture
// was found.
TEST_P(ButtonReloadTest, TakesTheSizeThePictureHasNow) {
  ASSERT_TRUE(engine::writePlaceholderPicture("Btn_A.png", {40, 20}, assets_.file("Btn_A.png")));
  ASSERT_TRUE(engine::writePlaceholderPicture("Btn_B.png", {30, 10}, assets_.file("Btn_B.png")));
  testing_support::TempDir other;
  ASSERT_TRUE(engine::writePlaceholderPicture("Btn_A.png", {50, 24}, other.file("Btn_A.png")));
  // Only written to disk here; the sheet plays no part until a row loads it.
  resources_test::writeFile(assets_.file("Sheet.plist"), resources_test::sheetText({{"Btn_A.png", {12, 14}}}));
  // Must come before the button is created, which would otherwise get the 64 x 64 fallback size.
  engine::installPictureResolver();

  auto button = Button::create("Btn_A.png", "Btn_A.png", "Btn_A.png");
  button->setTitleText("GO");
  ASSERT_EQ(button->getContentSize(), engine::Size(40, 20));
  GetParam().between(*button, other);
  button->loadTextures(GetParam().second, GetParam().second, GetParam().second);
  EXPECT_EQ(button->getContentSize(), GetParam().expected);
  EXPECT_EQ(button->normalPicture(), GetParam().second);
  // The title has to be centred again for the new size, for example at (25, 12) in a 50 x 24
  // button.
  EXPECT_EQ(button->getTitleLabel()->getPosition(), Vec2(GetParam().expected.width / 2, GetParam().expected.height / 2));
}

// A size set by hand does not survive a reload: 5 x 5 goes back to the picture's 40 x 20. Once the
// sheet is loaded, its frame wins over the loose file of the same name.
INSTANTIATE_TEST_SUITE_P(
    Rows, ButtonReloadTest,
    testing::Values(
        ReloadCase{"SamePictureUnchanged", [](Button&, const testing_support::TempDir&) {}, "Btn_A.png", {40, 20}},
        ReloadCase{"AnotherPicture", [](Button&, const testing_support::TempDir&) {}, "Btn_B.png", {30, 10}},
        ReloadCase{"SamePictureAfterTheContentSizeWasSet",
                   [](Button& button, const testing_support::TempDir&) { button.setContentSize({5, 5}); },
                   "Btn_A.png", {40, 20}},
        ReloadCase{"SamePictureFromOtherSearchPaths",
                   [](Button&, const testing_support::TempDir& other) { engine::setSearchPaths({other.path().string()}); },
                   "Btn_A.png", {50, 24}},
        ReloadCase{"SamePictureAfterASheetWithItLoaded",
                   [](Button&, const testing_support::TempDir&) {
                     // A failed ASSERT leaves only this lambda; the test body carries on with the
                     // second load, but the test is still marked as failed.
                     ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Sheet.plist"));
                   },
                   "Btn_A.png", {12, 14}}),
    testing_support::rowName);

}  // namespace
}  // namespace widget_test
