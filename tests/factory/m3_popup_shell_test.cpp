// The staff popup's frame: opening from the bottom panel, tabs, marks, the walk-through and closing.
#include <gtest/gtest.h>

#include "bridge/java_part.h"
#include "m3_popup_fixture.h"
#include "support/row_name.h"
#include "ui/screen_parts.h"
#include "ui/walk_through_hint_probe.h"

namespace m3_test {
namespace {

// Opens the popup through the fixture, taps its nodes, steps time by frames or seconds and reads
// the result back through the probe. Balances, prices and the walk-through flag are stored before
// open(), because the popup judges them while it opens; a later change shows only after its
// periodic check. Frame counts assume 60 frames a second, and several tests check just before and
// just after a moment to pin it down.
class M3PopupShellTest : public M3PopupTest {};

TEST_F(M3PopupShellTest, SecondThumbOpensThePopupAtDepth19WithTheManagerTabSelected) {
  M3Popup* popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), Playarea::kBottomPanelScreenDepth);
  EXPECT_EQ(logCount("M3Popup is not available yet"), 0);
  int views = 0;
  for (const bridge::JavaCall& call : bridge::javaCalls()) {
    // Adds 1 for a call whose method and whole argument list match, so a missing report and a
    // doubled one both fail the count below.
    views += call.method == "sendScreen" && call.args == std::vector<std::string>{"Hollowmere : M3Popup"};
  }
  EXPECT_EQ(views, 1);
  const int expectedTags[] = {M3Popup::kSelectedTabTag, M3Popup::kUnselectedTabTag, M3Popup::kUnselectedTabTag};
  for (int t = 0; t < M3Popup::kTabCount; ++t) {
    EXPECT_EQ(probe().tab(t).getTag(), expectedTags[t]) << t;
    // Hidden layers are moved to kParked, so the position tells which tab is shown; here only tab
    // 0 stands at the origin.
    EXPECT_EQ(probe().tabLayer(t).getPosition(), (t == 0 ? engine::Vec2{0, 0} : screen_parts::kParked)) << t;
  }
  EXPECT_EQ(probe().tab(0).describeContent(), "M3UpperTab_1.png");
  EXPECT_EQ(probe().tabLabel(0).getString(), "Manager");
  EXPECT_EQ(probe().tabLabel(1).getString(), "Prestige");
  EXPECT_EQ(probe().tabLabel(2).getString(), "Mentor");
}

TEST_F(M3PopupShellTest, TappingATabShowsItsListAtOnceAndTheSelectedTabIgnoresTaps) {
  ASSERT_NE(open(), nullptr);
  tapNode(probe().tab(M3Popup::Tab::Mentor));
  // One frame is all the switch gets, so a sliding or delayed change of lists would fail here.
  stepFrames(1);
  EXPECT_EQ(probe().tabLayer(M3Popup::Tab::Mentor).getPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(probe().tabLayer(M3Popup::Tab::Manager).getPosition(), screen_parts::kParked);
  EXPECT_EQ(probe().tab(M3Popup::Tab::Mentor).getTag(), M3Popup::kSelectedTabTag);
  EXPECT_EQ(probe().tab(M3Popup::Tab::Manager).getTag(), M3Popup::kUnselectedTabTag);
  // Selected once: white then, brown again with the outline kept.
  EXPECT_EQ(probe().tabLabel(M3Popup::Tab::Manager).getTextColor(), (engine::Color4B{118, 63, 17, 255}));
  EXPECT_EQ(probe().tabLabel(M3Popup::Tab::Manager).outline().width, 1);
  EXPECT_EQ(probe().tabLabel(M3Popup::Tab::Mentor).getTextColor(), (engine::Color4B{255, 255, 255, 255}));

  // Drops the sound of the first tap; what is counted below can come only from tapping the tab
  // that is already selected.
  engine::audio().clearRecord();
  tapNode(probe().tab(M3Popup::Tab::Mentor));
  stepFrames(1);
  int tabSounds = 0;
  for (const std::string& file : engine::audio().playedEffects()) tabSounds += file == "ui common tap_sub.mp3";
  EXPECT_EQ(tabSounds, 0);
  EXPECT_EQ(probe().tabLayer(M3Popup::Tab::Mentor).getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(M3PopupShellTest, ButtonsOfAHiddenTabNeverMatch) {
  // Both balances can pay, so a machine level that stays at 1 means its button did not act, not
  // that prestige was short.
  setCoins(1e12);
  setPrestige(1e12);
  ASSERT_NE(open(), nullptr);
  // Both take-all buttons stand at one place; only the shown tab's acts.
  tapNode(probe().takeAllButton(M3PopupProbe::kManagers));
  stepFrames(1);
  // Levels start at 1. A take-all run buys in steps 0.1 s apart, so after one frame only its first
  // purchase is in.
  EXPECT_EQ(getManagerLevel(0, 0), 2);
  EXPECT_EQ(getMachineLevel(0, 0), 1);
}

// One set of balances and the marks expected for it, in tab order.
struct MarkCase {
  const char* name;
  double coins;
  double prestige;
  double coupons;
  bool manager, machine, mentor;
};

class M3PopupMarkTest : public M3PopupTest, public testing::WithParamInterface<MarkCase> {};

// New game: top manager 750 coins, top machine 500 prestige, cheapest mentor 4 coupons.
TEST_P(M3PopupMarkTest, MarksFollowTheBalances) {
  const MarkCase& c = GetParam();
  // Set before open(), with no wait afterwards: the marks must be right from the opening, without
  // the two-second check.
  setCoins(c.coins);
  setPrestige(c.prestige);
  setCoupons(c.coupons);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(probe().mark(0).isVisible(), c.manager);
  EXPECT_EQ(probe().mark(1).isVisible(), c.machine);
  EXPECT_EQ(probe().mark(2).isVisible(), c.mentor);
}

// The first row lies just under all three prices and the others meet one price exactly, so a
// balance equal to the price is enough. Leaving the other two balances at 0 shows that a mark
// follows its own currency alone.
INSTANTIATE_TEST_SUITE_P(Balances, M3PopupMarkTest,
                         testing::Values(MarkCase{"none", 749.99, 499.99, 3.99, false, false, false},
                                         MarkCase{"manager_only", 750, 0, 0, true, false, false},
                                         MarkCase{"machine_only", 0, 500, 0, false, true, false},
                                         MarkCase{"mentor_only", 0, 0, 4, false, false, true}),
                         testing_support::rowName);

TEST_F(M3PopupShellTest, MarksReactWithinTwoSecondsAndTheCouponLabelFollows) {
  setCoins(0);
  setCoupons(0);
  // Raises card 0 to 12 coupons, so the 12 given below pay for it exactly.
  setMentorPrize(0, 0, 12);
  ASSERT_NE(open(), nullptr);
  EXPECT_FALSE(probe().mark(0).isVisible());
  EXPECT_FALSE(probe().mark(2).isVisible());
  EXPECT_EQ(probe().card(0).getActionTag(), M3Popup::kNotBuyable);
  setCoins(750);
  setCoupons(12);
  // Nothing is tapped or bought in between, so only the popup's own repeated check can bring the
  // changes.
  advance(2.0);
  EXPECT_TRUE(probe().mark(0).isVisible());
  EXPECT_TRUE(probe().mark(2).isVisible());
  EXPECT_EQ(probe().couponBalance().getString(), "12");
  // The exchange's coupons show on the cards with the check, not only after the next purchase.
  EXPECT_EQ(probe().card(0).getActionTag(), 0);
  EXPECT_EQ(probe().card(0).describeContent(), "MentorPanel_1.png");
}

TEST_F(M3PopupShellTest, CouponButtonOpensTheExchangeOverThePopupWithoutATag) {
  ASSERT_NE(open(), nullptr);
  tapNode(probe().tab(M3Popup::Tab::Mentor));
  stepFrames(1);
  tapNode(probe().couponButton());
  stepFrames(1);
  engine::Node* exchange = nullptr;
  // Searched by class name, since the exchange carries no tag to find it by.
  for (const engine::Ref<engine::Node>& child : popup_->getChildren()) {
    if (child->className() == "CurrencyExchangePopup") exchange = child.get();
  }
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->getLocalZOrder(), M3Popup::kExchangeDepth);
  EXPECT_EQ(exchange->getTag(), engine::Node::kNoTag);
  // Still one open popup on the play screen: the exchange hangs on the staff popup.
  EXPECT_EQ(childrenTagged(TAGPopup).size(), 1u);
}

TEST_F(M3PopupShellTest, CloseGivesTheThumbsBackAfter04SecondsAndSlidesOut) {
  ASSERT_NE(open(), nullptr);
  // Fetched before closing and kept: the picture name changes when the thumb is given back, so
  // this search would no longer find the node.
  engine::Node* thumb = findContent(*playarea_, "BP_ThumbSelected_2.png");
  ASSERT_NE(thumb, nullptr);
  // The tap is handled at once; 0.4 s is 24 frames from there.
  tapNode(probe().closeButton());
  stepFrames(23);
  // The thumb has opacity 254 while the popup holds it and 255 once released. Checking after 23
  // frames and again after the 24th pins the release to one frame.
  EXPECT_EQ(thumb->getOpacity(), 254);
  stepFrames(1);
  EXPECT_EQ(thumb->getOpacity(), 255);
  EXPECT_EQ(thumb->describeContent(), "BP_Thumb_2.png");
  // The thumbs come back before the popup has left; it is gone within the next 0.35 s.
  EXPECT_EQ(childrenTagged(TAGPopup).size(), 1u);
  advance(0.35);
  EXPECT_TRUE(childrenTagged(TAGPopup).empty());
}

class M3PopupWalkThroughTest : public M3PopupTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so nothing it does to the store can put the flag back after it
    // is cleared.
    M3PopupTest::SetUp();
    engine::store().setBool("IsWalkThroughDoneForM3", false);
    engine::store().flush();
  }
  // The centre of the spotlight's hole in world space.
  engine::Vec2 holeCentre() const {
    WalkThroughHint* hint = probe().walkThrough();
    return hint->convertToWorldSpace(WalkThroughHintProbe(*hint).hole()->getPosition());
  }
  engine::Vec2 tabCentre(M3Popup::Tab t) const {
    const engine::Sprite& tab = probe().tab(t);
    // A node's position is in its parent's space, so the parent converts it. Both helpers give
    // world space, where the points can be compared and tapped.
    return tab.getParent()->convertToWorldSpace(tab.getPosition());
  }
};

TEST_F(M3PopupWalkThroughTest, LeadsThroughPrestigeMentorManagerThenGoes) {
  ASSERT_NE(open(), nullptr);
  // The flag is written at the opening, before the walk-through shows.
  EXPECT_TRUE(engine::store().getBool("IsWalkThroughDoneForM3"));
  // open() already ran 0.4 s of the 0.5 s.
  EXPECT_EQ(probe().walkThrough(), nullptr);
  // 0.4 s + 0.15 s = 0.55 s, just past the delay.
  advance(0.15);
  ASSERT_NE(probe().walkThrough(), nullptr);

  // Manager is selected at the opening but comes last; by then the Mentor step has deselected it,
  // so the check for an unselected tab holds at each step.
  const M3Popup::Tab order[] = {M3Popup::Tab::Prestige, M3Popup::Tab::Mentor, M3Popup::Tab::Manager};
  for (int step = 0; step < 3; ++step) {
    ASSERT_NE(probe().walkThrough(), nullptr) << step;
    const engine::Vec2 hole = holeCentre();
    const engine::Vec2 tab = tabCentre(order[step]);
    EXPECT_NEAR(hole.x, tab.x, 0.5) << step;
    EXPECT_NEAR(hole.y, tab.y, 0.5) << step;
    // A tap outside the hole is swallowed: no tab changes.
    engine::TouchDriver::tap({20, 20});
    stepFrames(1);
    EXPECT_EQ(probe().tab(order[step]).getTag(), M3Popup::kUnselectedTabTag) << step;
    // Taps the place itself, so the touch has to pass through the hole to reach the tab.
    engine::TouchDriver::tap(tab);
    stepFrames(1);
    EXPECT_EQ(probe().tab(order[step]).getTag(), M3Popup::kSelectedTabTag) << step;
    // Time for the hint to move to the next tab or, after the third, to go.
    advance(0.2);
  }
  EXPECT_EQ(probe().walkThrough(), nullptr);
}

TEST_F(M3PopupWalkThroughTest, ShownOnceEvenWhenTheFirstPopupClosedEarly) {
  ASSERT_NE(open(), nullptr);
  // Closed about 0.4 s after opening, before the walk-through is due at 0.5 s.
  tapNode(probe().closeButton());
  stepFrames(1);
  advance(1.0);
  // The old popup must be gone, or the next open() would not test a second one.
  ASSERT_TRUE(childrenTagged(TAGPopup).empty());
  ASSERT_NE(open(), nullptr);
  // Twice the 0.5 s delay, so a null hint means it was not shown, not that it is still to come.
  advance(1.0);
  EXPECT_EQ(probe().walkThrough(), nullptr);
}

}  // namespace
}  // namespace m3_test
