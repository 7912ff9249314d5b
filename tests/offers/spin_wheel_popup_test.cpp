// The spin wheel: its segments, the free and the video spin, the prize and the cooldown.
#include "offers/spin_wheel_popup.h"

#include "offers_fixture.h"
#include "spin_wheel_popup_probe.h"
#include "support/row_name.h"

namespace offers_test {
namespace {

// Plays the wheel as a player would, on a real play screen with its income fixed: open, tap, step
// virtual time, then compare balances, saved flags and visible nodes. A spin settles its outcome
// at the start: the draw fixes the segment, the prize is credited and the cooldown stamped. The
// turning wheel and the result layer then show that outcome, and collecting leads on to the video
// spin. Balances must therefore be read before the tap. The constant is a wait after which the
// result layer is up.
constexpr double kSpinSeconds = 6.2;

class SpinWheelTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    ASSERT_NE(buildWorld(), nullptr);
    // The coin ranges expected below hold at this income. It is set after the screen is built, so
    // floor 0 does not produce and coin balances can be compared exactly.
    setIncome(4);
  }
  // Null when the kind is not registered or makes another class, so callers assert before using
  // it.
  SpinWheelPopup* open() {
    auto* popup = dynamic_cast<SpinWheelPopup*>(
        addPopup(PlayareaPopup::SpinWheelPopup, Playarea::kPopupDepth, TAGPopup));
    stepFrames(1);
    return popup;
  }
  static engine::Sprite* spinButton(SpinWheelPopup& popup) { return SpinWheelPopupProbe(popup).spinButton(); }
  static engine::Node* videoButton(const SpinWheelPopup& popup) { return findContent(popup, "FlyingReward_ButtonGreen.png"); }
  static engine::Node* resultLayer(const SpinWheelPopup& popup) { return popup.getChildByTag(SpinWheelPopup::kResultLayerTag); }
  static bool cooldownRunning() { return flag("isTimerShow_4"); }
  // Balance of the kind.
  static double balance(CurrencyKind kind) {
    switch (kind) {
      case CurrencyKind::Coins: return coins();
      case CurrencyKind::Diamonds: return diamonds();
      default: return coupons();
    }
  }
  // Spins, waits for the result and returns the decided segment.
  int spinToResult(SpinWheelPopup& popup) {
    tapNode(*spinButton(popup));
    advance(kSpinSeconds);
    return SpinWheelPopupProbe(popup).decidedSegment();
  }
  void collect(SpinWheelPopup& popup) {
    engine::Node* layer = resultLayer(popup);
    ASSERT_NE(layer, nullptr);
    // Searched from the result layer, so the same picture elsewhere in the popup cannot be tapped
    // instead.
    tapContent(*layer, "SpinWheel_ButtonSpin.png");
  }
};

struct AngleCase {
  const char* name;
  int target;
  int segment;
};

// SegmentAtAngle is static, so these cases need no world or popup.
class SpinWheelAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(SpinWheelAngleTest, TheTargetAngleNamesTheSegmentAtThePointer) {
  // 21735 is 60 full turns and 135 degrees, three steps of 45; the segments pass the pointer in
  // falling order 0, 7, 6, 5, so the answer is 5.
  EXPECT_EQ(SpinWheelPopupProbe::SegmentAtAngle(GetParam().target), GetParam().segment);
}

INSTANTIATE_TEST_SUITE_P(Draws, SpinWheelAngleTest,
                         testing::Values(AngleCase{"Draw0", 21600, 0}, AngleCase{"Draw1", 21645, 7},
                                         AngleCase{"Draw2", 21690, 6}, AngleCase{"Draw3", 21735, 5},
                                         AngleCase{"Draw4", 21780, 4}, AngleCase{"Draw5", 21825, 3},
                                         AngleCase{"Draw6", 21870, 2}, AngleCase{"Draw7", 21915, 1}),
                         testing_support::rowName);

// The draw s turns the wheel to 45 s + 21600 degrees, and the segment then under the pointer pays:
// (8 - s) mod 8, worked by hand from the segment table at 4 coins a second.
struct PointerCase {
  const char* name;
  unsigned draw;
  CurrencyKind kind;
  // Equal to highest for a fixed prize; coin prizes are drawn, so they get a range.
  double lowest;
  double highest;
};

class SpinWheelPointerTest : public SpinWheelTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(SpinWheelPointerTest, TheSegmentUnderThePointerPays) {
  const PointerCase& c = GetParam();
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  // The spin's draw is the first after this.
  seedForWheelDraw(c.draw);
  // Indexed by CurrencyKind below, so the order here must match the enum's values: coins 0,
  // diamonds 1, coupons 2.
  const std::array<double, 3> before{coins(), diamonds(), coupons()};
  tapNode(*spinButton(*popup));
  advance(kSpinSeconds);
  // The angle is kept whole, not reduced to one turn: draw 3 ends at 21600 + 135 = 21735.
  EXPECT_FLOAT_EQ(findContent(*popup, "SpinWheel_Wheel.png")->getRotation(), 21600.0f + 45.0f * static_cast<float>(c.draw));
  // All three currencies are checked, so a prize paid in the wrong one, or in two at once, fails.
  for (CurrencyKind kind : {CurrencyKind::Coins, CurrencyKind::Diamonds, CurrencyKind::Coupons}) {
    const double gained = balance(kind) - before[static_cast<std::size_t>(kind)];
    if (kind == c.kind) {
      EXPECT_GE(gained, c.lowest);
      EXPECT_LE(gained, c.highest);
    } else {
      EXPECT_EQ(gained, 0) << "kind " << static_cast<int>(kind);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, SpinWheelPointerTest,
                         testing::Values(PointerCase{"Draw0Segment0", 0, CurrencyKind::Diamonds, 20, 20},
                                         PointerCase{"Draw1Segment7", 1, CurrencyKind::Coins, 400, 500},
                                         PointerCase{"Draw2Segment6", 2, CurrencyKind::Coins, 200, 400},
                                         PointerCase{"Draw3Segment5", 3, CurrencyKind::Diamonds, 35, 35},
                                         PointerCase{"Draw4Segment4", 4, CurrencyKind::Coupons, 15, 15},
                                         PointerCase{"Draw5Segment3", 5, CurrencyKind::Coins, 80, 200},
                                         PointerCase{"Draw6Segment2", 6, CurrencyKind::Diamonds, 13, 13},
                                         PointerCase{"Draw7Segment1", 7, CurrencyKind::Coupons, 10, 10}),
                         testing_support::rowName);

TEST_F(SpinWheelTest, SegmentTableWithFourCoinsPerSecond) {
  // Segments 3, 6 and 7 get their amounts by chance; ten openings sample the ranges more than
  // once.
  for (int opening = 0; opening < 10; ++opening) {
    SpinWheelPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // Refers into the popup, not the temporary probe, so it stays valid until the popup is removed
    // at the end of the loop body.
    const auto& s = SpinWheelPopupProbe(*popup).segments();
    EXPECT_EQ(s[0].amount, 20);
    EXPECT_EQ(s[0].kind, CurrencyKind::Diamonds);
    EXPECT_EQ(s[1].amount, 10);
    EXPECT_EQ(s[1].kind, CurrencyKind::Coupons);
    EXPECT_EQ(s[2].amount, 13);
    EXPECT_EQ(s[4].amount, 15);
    EXPECT_EQ(s[4].kind, CurrencyKind::Coupons);
    EXPECT_EQ(s[5].amount, 35);
    for (auto [i, lowest, highest] : {std::tuple{3, 80.0, 200.0}, {6, 200.0, 400.0}, {7, 400.0, 500.0}}) {
      EXPECT_EQ(s[i].kind, CurrencyKind::Coins);
      EXPECT_GE(s[i].amount, lowest);
      EXPECT_LE(s[i].amount, highest);
    }
    popup->removeFromParent();
  }
}

TEST_F(SpinWheelTest, FirstOpeningOffersTheFreeSpinAndLaterOnesTheVideo) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(spinButton(*popup)->isVisible());
  EXPECT_FALSE(videoButton(*popup)->isVisible());
  // Set by the opening itself, not by a spin: true means the free spin is used up.
  EXPECT_TRUE(flag("IsSpinForFirstTime"));
  // Closed without a spin: no cooldown, and the free spin is gone for good.
  tapContent(*popup, "PopupCloseBTN.png");
  advance(0.3);
  EXPECT_EQ(popupOf("SpinWheelPopup"), nullptr);
  EXPECT_FALSE(cooldownRunning());
  popup = open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(spinButton(*popup)->isVisible());
  EXPECT_TRUE(videoButton(*popup)->isVisible());
  EXPECT_EQ(videoButton(*popup)->getTag(), SpinWheelPopup::kOfferedTag);
  EXPECT_EQ(findContent(*popup, "IndicationHand.png")->getOpacity(), 0);
}

TEST_F(SpinWheelTest, EachSpinPaysTheSegmentItShowsOnceAndStampsTheCooldownAsItStarts) {
  for (int opening = 0; opening < 8; ++opening) {
    // Both flags are reset so that every round opens with the free spin and no cooldown left from
    // the round before.
    engine::store().setBool("IsSpinForFirstTime", false);
    engine::store().setBool("isTimerShow_4", false);
    SpinWheelPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    const SpinWheelPopupProbe probe(*popup);
    const std::array<double, 3> before{coins(), diamonds(), coupons()};
    tapNode(*spinButton(*popup));
    stepFrames(1);
    EXPECT_TRUE(cooldownRunning());
    const int segment = probe.decidedSegment();
    // -1 means no spin was decided; the assert also keeps it from being used as an index.
    ASSERT_GE(segment, 0);
    // A copy, since the prize is still compared after the popup has closed.
    const SpinWheelPopup::Segment prize = probe.segments()[static_cast<std::size_t>(segment)];
    EXPECT_EQ(balance(prize.kind) - before[static_cast<std::size_t>(prize.kind)], prize.amount);
    advance(kSpinSeconds);
    ASSERT_NE(resultLayer(*popup), nullptr);
    const char* kindName = prize.kind == CurrencyKind::Coins ? "Money" : prize.kind == CurrencyKind::Diamonds ? "Diamond" : "Super Card";
    EXPECT_NE(findLabel(*popup, valueConverter(prize.amount, false) + " " + kindName), nullptr);
    collect(*popup);
    // Collecting must not pay again, and neither must the close after it: the gain stays at one
    // amount.
    advance(3);
    EXPECT_EQ(balance(prize.kind) - before[static_cast<std::size_t>(prize.kind)], prize.amount);
    probe.HidePopup();
    advance(0.5);
    EXPECT_EQ(balance(prize.kind) - before[static_cast<std::size_t>(prize.kind)], prize.amount);
  }
}

TEST_F(SpinWheelTest, TapsDuringTheCloseFadeAreIgnored) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  tapContent(*popup, "PopupCloseBTN.png");
  stepFrames(3);
  tapNode(*spinButton(*popup));
  stepFrames(3);
  EXPECT_FALSE(SpinWheelPopupProbe(*popup).hasSpun());
  advance(0.3);
  EXPECT_EQ(popupOf("SpinWheelPopup"), nullptr);
  EXPECT_FALSE(cooldownRunning());
}

TEST_F(SpinWheelTest, ThePrizeAndTheCooldownAreSavedTheMomentTheWheelStarts) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const std::array<double, 3> before{coins(), diamonds(), coupons()};
  tapNode(*spinButton(*popup));
  stepFrames(1);
  const SpinWheelPopup::Segment prize = SpinWheelPopupProbe(*popup).segments()[static_cast<std::size_t>(SpinWheelPopupProbe(*popup).decidedSegment())];
  // Unflushed writes are lost here, so the prize and the cooldown must both have reached the file
  // one frame after the tap.
  reopenSave();
  EXPECT_TRUE(cooldownRunning());
  EXPECT_EQ(balance(prize.kind) - before[static_cast<std::size_t>(prize.kind)], prize.amount);
}

TEST_F(SpinWheelTest, CollectLocksTapsAndThenOffersTheVideoSpin) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  spinToResult(*popup);
  collect(*popup);
  advance(0.5);
  // This close tap falls in the locked time after collecting. Were it taken, the popup would be
  // gone 2.1 s later.
  tapContent(*popup, "PopupCloseBTN.png");
  advance(2.1);
  EXPECT_EQ(popupOf("SpinWheelPopup"), popup);
  EXPECT_EQ(resultLayer(*popup), nullptr);
  EXPECT_TRUE(videoButton(*popup)->isVisible());
  EXPECT_EQ(videoButton(*popup)->getTag(), SpinWheelPopup::kOfferedTag);
}

struct CloseCase {
  const char* name;
  double closeAfter;  // seconds after the spin began
};

class SpinWheelCloseTest : public SpinWheelTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(SpinWheelCloseTest, ClosingBeforeCollectKeepsThePrizeAndTheCooldown) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  const std::array<double, 3> before{coins(), diamonds(), coupons()};
  tapNode(*spinButton(*popup));
  advance(GetParam().closeAfter);
  // Copied before the close, after which the popup and its segments are gone.
  const SpinWheelPopup::Segment prize = SpinWheelPopupProbe(*popup).segments()[static_cast<std::size_t>(SpinWheelPopupProbe(*popup).decidedSegment())];
  tapContent(*popup, "PopupCloseBTN.png");
  // Brackets the fade: the popup is still there at 0.15 s and gone by 0.25 s.
  advance(0.15);
  EXPECT_EQ(popupOf("SpinWheelPopup"), popup);
  advance(0.1);
  EXPECT_EQ(popupOf("SpinWheelPopup"), nullptr);
  // Runs past the moment the wheel would have stopped (2 + 0.25 + 8 s against 6.2 s), so a second
  // payment from a leftover action would show.
  advance(8);
  EXPECT_TRUE(cooldownRunning());
  EXPECT_EQ(balance(prize.kind) - before[static_cast<std::size_t>(prize.kind)], prize.amount);
}

INSTANTIATE_TEST_SUITE_P(Moments, SpinWheelCloseTest,
                         testing::Values(CloseCase{"WhileTheWheelTurns", 2}, CloseCase{"WhileThePrizeShows", kSpinSeconds}),
                         testing_support::rowName);

TEST_F(SpinWheelTest, TheRespinVideoGivesOneMoreSpinThenComeBackLater) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  spinToResult(*popup);
  collect(*popup);
  advance(2.6);
  tapNode(*videoButton(*popup));
  // The video is answered after 1 s; the extra 0.1 s lets the poll consume the flag and show the
  // spin button.
  advance(1.1);
  EXPECT_FALSE(flag("OneMoreSpin"));
  ASSERT_TRUE(spinButton(*popup)->isVisible());
  EXPECT_EQ(spinButton(*popup)->getTag(), SpinWheelPopup::kUsedTag);
  EXPECT_EQ(videoButton(*popup)->getTag(), SpinWheelPopup::kUsedTag);
  const std::array<double, 3> before{coins(), diamonds(), coupons()};
  const int segment = spinToResult(*popup);
  const SpinWheelPopup::Segment prize = SpinWheelPopupProbe(*popup).segments()[static_cast<std::size_t>(segment)];
  EXPECT_EQ(balance(prize.kind) - before[static_cast<std::size_t>(prize.kind)], prize.amount);
  collect(*popup);
  advance(2.6);
  EXPECT_TRUE(findContent(*popup, "SpinWheel_WheelTransparent.png")->isVisible());
  // With no spin left to offer, the result layer stays, unlike after the first collect, which
  // removes it.
  EXPECT_NE(resultLayer(*popup), nullptr);
}

TEST_F(SpinWheelTest, FailedOrLateRespinVideoGivesNoSpin) {
  // Marks the free spin as used, so the popup opens on the video button.
  engine::store().setBool("IsSpinForFirstTime", true);
  answerVideos(bridge::VideoAnswer::Fail);
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  tapNode(*videoButton(*popup));
  advance(3);
  EXPECT_FALSE(spinButton(*popup)->isVisible());
  EXPECT_FALSE(SpinWheelPopupProbe(*popup).hasSpun());

  // The same button asks again after a failure. This reward is due at 2 s, but the popup is closed
  // from 0.5 s on.
  answerVideos(bridge::VideoAnswer::Grant, 2);
  tapNode(*videoButton(*popup));
  advance(0.5);
  tapContent(*popup, "PopupCloseBTN.png");
  advance(4);
  EXPECT_EQ(popupOf("SpinWheelPopup"), nullptr);
  EXPECT_FALSE(cooldownRunning());
  // The reward stays in its flag; the next opening's request clears it, so it never gives a spin.
  EXPECT_TRUE(flag("OneMoreSpin"));
  answerVideos(bridge::VideoAnswer::Never);
  popup = open();
  ASSERT_NE(popup, nullptr);
  tapNode(*videoButton(*popup));
  advance(2);
  EXPECT_FALSE(spinButton(*popup)->isVisible());
}

TEST_F(SpinWheelTest, ClosingAfterASpinShowsTheCooldownOnThePlayScreen) {
  SpinWheelPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  spinToResult(*popup);
  SpinWheelPopupProbe(*popup).HidePopup();
  advance(0.3);
  // The wheel's thumb on the booster row counts down the 300 s.
  engine::Node* thumb =
      findTag(*playarea_, Playarea::kBoosterThumbTagBase + boosterIndex(Playarea::kSpinWheelThumb));
  ASSERT_NE(thumb, nullptr);
  // 6.5 s after the spin began the label reads 300 - 6 = 294 s. Counted from the close, it would
  // still be near 05:00. The label is looked up from the thumb's parent, not below the thumb.
  EXPECT_NE(findLabel(*thumb->getParent(), "04:54"), nullptr);
}

}  // namespace
}  // namespace offers_test
