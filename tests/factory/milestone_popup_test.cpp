// The milestones popup on the play screen: card values at chosen level counts, the bag level and the
// bottom row, the floor and bag lists with their texts, and what may be tapped when.
#include "factory/milestone_popup.h"
#include "milestone_popup_probe.h"
#include "factory_fixture.h"
#include "state/factories.h"
#include "state/floors.h"
#include "support/row_name.h"
#include "ui/santa_hint_probe.h"

namespace factory_test {
namespace {

// Base of the popup's suites. Each test sets its save values first and opens the popup last, then
// reads the result through a MilestonePopupProbe, which is valid only while that popup lives.
class MilestonePopupTest : public FactoryTest {
 protected:
  void SetUp() override {
    FactoryTest::SetUp();
    // Marks the Santa hint as already shown, so that opening the popup adds no hint over it. The
    // hint's own test sets this back to false.
    engine::store().setBool("isFirstTimeMileStoneHint", true);
  }

  // Writes the ten counts straight to the store under each floor's key, so even a value like -5
  // lands in the save as given. Call it before openMilestones().
  static void setLevels(const std::array<int, 10>& counts) {
    for (int i = 0; i < 10; ++i) engine::store().setInteger(engine::strprintf("setHowManyTimeUpgrade_Store%d", i), counts[i]);
  }

  // Opens the popup from bottom thumb 2 and waits out its 0.3 s entry.
  MilestonePopup* openMilestones() {
    // Builds a fresh play screen on each call. The result is null when the tap opened no such
    // popup, so callers assert on it before making a probe.
    buildPlayarea();
    MilestonePopup* popup = tapBottomThumb<MilestonePopup>(2);
    if (popup != nullptr) stepFrames(1);
    return popup;
  }

  // Judges a card by the picture of its badge child. A card without a badge sprite under that tag
  // counts as unlit.
  static bool isLit(const engine::Button& card) {
    auto* badge = dynamic_cast<engine::Sprite*>(card.getChildByTag(MilestonePopup::kBadgeTag));
    return badge != nullptr && badge->pictureName() == "AllCardsPopup_NumberBG_Green.png";
  }
};

struct CardRow {
  const char* name;
  int count;
  const char* text;
};

// The fixture does not derive from TestWithParam, so WithParamInterface is mixed in to supply
// GetParam().
class MilestoneCardTest : public MilestonePopupTest, public testing::WithParamInterface<CardRow> {};

TEST_P(MilestoneCardTest, ShowsTheMilestonesReachedAndTheNext) {
  setLevels({GetParam().count, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(MilestonePopupProbe(*popup).levelLabel(0)->getString(), GetParam().text);
  // Floor 1 stays at count 0 in every row, which shows that a card reads its own floor's count and
  // not floor 0's.
  EXPECT_EQ(MilestonePopupProbe(*popup).levelLabel(1)->getString(), "0>1");
}

// The first number is the milestones reached and the second the one after: 49 reaches none, 50
// reaches the first, and 120 has passed 50 and 100, hence "2>3". A negative count reads like zero.
INSTANTIATE_TEST_SUITE_P(Counts, MilestoneCardTest,
                         testing::Values(CardRow{"None", 0, "0>1"}, CardRow{"JustBelowFifty", 49, "0>1"},
                                         CardRow{"Fifty", 50, "1>2"}, CardRow{"HundredTwenty", 120, "2>3"},
                                         CardRow{"Negative", -5, "0>1"}),
                         testing_support::rowName);

TEST_F(MilestonePopupTest, OpensOnTheCurrentFactorysFloors) {
  setFactoryStatus(1, true);
  setWhichFactory(1);
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  EXPECT_EQ(popup->getLocalZOrder(), 19);
  // The play screen must open the real popup and not just log that it is missing.
  EXPECT_EQ(logCount("MilestonePopup is not available yet"), 0);
  EXPECT_EQ(probe.currentFactory(), 1);
  // The card says "Star T-Shirt" where the list says "3 Star T-Shirt".
  EXPECT_EQ(probe.nameLabel(6)->getString(), "Star T-Shirt");
  tapNode(*probe.floorCard(6));
  ASSERT_NE(probe.list(), nullptr);
  EXPECT_EQ(probe.listTitle()->getString(), "3 Star T-Shirt");
  EXPECT_EQ(probe.openFloor(), 6);
  // Floors 0 and 1 form the top row.
  EXPECT_GT(probe.floorCard(0)->getPositionY(), probe.floorCard(2)->getPositionY());
  EXPECT_EQ(probe.floorCard(0)->getPositionY(), probe.floorCard(1)->getPositionY());
}

// A current factory out of range in the save picks the nearest one's row and pictures.
TEST_F(MilestonePopupTest, ACurrentFactoryOutOfRangeIsTheNearestOne) {
  // Goes to the store directly to put an invalid index in the save. With -3 the nearest factory is
  // 0, so both the pictures and the names must be factory 0's.
  engine::store().setInteger("setWhichFactory", -3);
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  EXPECT_EQ(probe.currentFactory(), 0);
  EXPECT_EQ(probe.bottomPicture(0)->pictureName(), "PAStoreImg_0_0.png");
  EXPECT_EQ(probe.nameLabel(9)->getString(), "Bullet Train");
}

TEST_F(MilestonePopupTest, AFloorListLightsTheMilestonesReachedAndTellsEach) {
  // With 120 upgrades floor 0 has two milestones, so cards 0 and 1 are lit and card 2 is the first
  // unlit one.
  setLevels({120, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  tapNode(*probe.floorCard(0));
  ASSERT_NE(probe.list(), nullptr);
  EXPECT_EQ(probe.listTitle()->getString(), "Family Car");
  EXPECT_FALSE(probe.listDetail()->isVisible());
  // The floor cards behind an open list are disabled, and they come back as soon as its close
  // button is tapped.
  EXPECT_FALSE(probe.cardList()->isEnabled());
  EXPECT_TRUE(isLit(*probe.listCard(0)));
  EXPECT_TRUE(isLit(*probe.listCard(1)));
  EXPECT_FALSE(isLit(*probe.listCard(2)));
  EXPECT_FALSE(isLit(*probe.listCard(99)));
  // The list has 100 cards, indexed 0 to 99, so one past the end gives null.
  ASSERT_EQ(probe.listCard(100), nullptr);
  // A reached milestone shows the floor's normal picture, while one still ahead shows the variant
  // with the extra "_0".
  EXPECT_EQ(findPicture(*probe.listCard(1), "PAStoreImg_0_0.png") != nullptr, true);
  EXPECT_EQ(findPicture(*probe.listCard(2), "PAStoreImg_0_0_0.png") != nullptr, true);
  EXPECT_EQ(probe.listScroll()->getInnerContainerSize().height, 535 + 2480);

  stepFrames(framesOf(0.1));
  // Card e tells trip e + 1 and profit X(e + 2): card 0 gives "Trip 1" and X2, card 1 gives "Trip
  // 2" and X3. The detail text stays hidden until the first such tap.
  tapNode(*probe.listCard(0));
  EXPECT_EQ(probe.listHeader()->getString(), "Trip 1");
  EXPECT_EQ(probe.listDetail()->getString(), "Family Car Store Profit speed X2");
  EXPECT_TRUE(probe.listDetail()->isVisible());
  tapNode(*probe.listCard(1));
  EXPECT_EQ(probe.listHeader()->getString(), "Trip 2");
  EXPECT_EQ(probe.listDetail()->getString(), "Family Car Store Profit speed X3");
  // A milestone still ahead tells its texts too.
  tapNode(*probe.listCard(2));
  EXPECT_EQ(probe.listHeader()->getString(), "Trip 3");
  // Tapping cards only shows texts; the saved count must still be 120.
  EXPECT_EQ(getHowManyTimeUpgrade_Floor(0), 120);
}

// The bag level is the milestone number of the lowest floor, and the black floors are those
// standing at exactly that number. Milestones are compared, not raw counts: floors at 50 and 99
// are both at 1 and both black, while one at 150 is further on and keeps its colour.
struct BagRow {
  const char* name;
  std::array<int, 10> counts;
  int bagLevel;
  // Floors drawn black in the bottom row.
  std::array<bool, 10> black;
};

class MilestoneBagTest : public MilestonePopupTest, public testing::WithParamInterface<BagRow> {};

TEST_P(MilestoneBagTest, TheBagFollowsTheLowestFloor) {
  const BagRow& row = GetParam();
  setLevels(row.counts);
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  EXPECT_EQ(probe.bagLevel(), row.bagLevel);
  EXPECT_EQ(probe.bagLabel()->getString(), std::to_string(row.bagLevel));
  for (int i = 0; i < 10; ++i) {
    const engine::Color3B colour = probe.bottomPicture(i)->getColor();
    EXPECT_EQ(colour.r == 0 && colour.g == 0 && colour.b == 0, row.black[i]) << "floor " << i;
  }
  tapNode(*probe.bag());
  ASSERT_NE(probe.list(), nullptr);
  // The bag list belongs to no floor, so openFloor() gives the same value as with no list open.
  // That is why list() is checked first.
  EXPECT_EQ(probe.openFloor(), MilestonePopup::kNoFloor);
  EXPECT_EQ(isLit(*probe.listCard(0)), row.bagLevel >= 1);
  // Card n stands for level n + 1, so the card at index bagLevel is the first one not reached. At
  // level 0 that is card 0 itself.
  EXPECT_FALSE(isLit(*probe.listCard(row.bagLevel)));
  stepFrames(framesOf(0.1));
  tapNode(*probe.listCard(0));
  EXPECT_EQ(probe.listHeader()->getString(), "Fame 1");
  EXPECT_EQ(probe.listDetail()->getString(), "All floor profit X2");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MilestoneBagTest,
    testing::Values(BagRow{"OneFloorBelowFifty", {49, 300, 300, 300, 300, 300, 300, 300, 300, 0}, 0,
                           {true, false, false, false, false, false, false, false, false, true}},
                    BagRow{"NineAtOneAndOneAtThree", {50, 99, 60, 70, 80, 90, 55, 65, 75, 150}, 1,
                           {true, true, true, true, true, true, true, true, true, false}},
                    BagRow{"AllEqual", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 2,
                           {true, true, true, true, true, true, true, true, true, true}}),
    testing_support::rowName);

struct RowLayout {
  const char* name;
  int factory;
  std::array<float, 3> firstXs;
  float scale;
};

class MilestoneRowLayoutTest : public MilestonePopupTest, public testing::WithParamInterface<RowLayout> {};

// The pictures are 90 wide: at 0.65 the next x is trunc(x + 58.5), at 0.62 trunc(x + 55.8 + 3).
TEST_P(MilestoneRowLayoutTest, LaysTheBottomRowOutPerFactory) {
  const RowLayout& row = GetParam();
  // Marks factories 1 up to the wanted one as owned before making the last of them current.
  for (int f = 1; f <= row.factory; ++f) setFactoryStatus(f, true);
  setWhichFactory(row.factory);
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(probe.bottomPicture(i)->getPositionX(), row.firstXs[i]) << "floor " << i;
  EXPECT_FLOAT_EQ(probe.bottomPicture(0)->getScale(), row.scale);
  EXPECT_EQ(probe.bottomPicture(9)->pictureName(), engine::strprintf("PAStoreImg_%d_9.png", row.factory));
}

// Truncation happens at each step, not once at the end: 110 + 58.5 gives 168, and 168 + 58.5 gives
// 226, where two untruncated steps would give 227. Likewise 100 goes to 158 and then 216, not 217.
INSTANTIATE_TEST_SUITE_P(Factories, MilestoneRowLayoutTest,
                         testing::Values(RowLayout{"CandyNoGaps", 3, {110, 168, 226}, 0.65f},
                                         RowLayout{"ClosetGapThree", 1, {100, 158, 216}, 0.62f}),
                         testing_support::rowName);

TEST_F(MilestonePopupTest, WhileAListIsOpenOnlyItsCloseButtonCounts) {
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  tapNode(*probe.floorCard(3));
  stepFrames(framesOf(0.1));
  // Both taps fall outside the open list and must change nothing: floor 3's list stays.
  tapNode(*probe.bag());
  tapNode(*probe.floorCard(4));
  EXPECT_EQ(probe.openFloor(), 3);
  EXPECT_EQ(probe.listTitle()->getString(), "Loading Car");
  tapNode(*probe.listCloseButton());
  // Closing has two stages. The open floor is cleared and the cards are enabled at once, but the
  // list node lives on for 0.2 s, so list() is still non-null until the last of those frames.
  EXPECT_EQ(probe.openFloor(), MilestonePopup::kNoFloor);
  EXPECT_TRUE(probe.cardList()->isEnabled());
  stepFrames(framesOf(0.2) - 1);
  EXPECT_NE(probe.list(), nullptr);
  stepFrames(1);
  EXPECT_EQ(probe.list(), nullptr);
  // The bottom row opens the bag list.
  tapNode(*probe.bottomPicture(5));
  ASSERT_NE(probe.list(), nullptr);
  EXPECT_EQ(probe.listTitle()->getString(), "LANDMARKS");
}

TEST_F(MilestonePopupTest, TapsWaitForTheEntryAndTheCloseGivesThePlayScreenItsThumbsBack) {
  buildPlayarea();
  // Found before the tap, because the thumb's picture name changes while its popup is open. The
  // same pointer is then used to watch it change back.
  engine::Sprite* thumb = findPicture(*playarea_, "BP_Thumb_3.png");
  ASSERT_NE(thumb, nullptr);
  tapNode(*thumb);
  auto* popup = openPopup<MilestonePopup>();
  ASSERT_NE(popup, nullptr);
  const MilestonePopupProbe probe(*popup);
  // Stops one frame short of the 0.3 s entry, where a tap on the bag must still be ignored.
  // openMilestones() is not used here because it waits the entry out.
  stepFrames(framesOf(0.3) - 1);
  tapNode(*probe.bag());
  EXPECT_EQ(probe.list(), nullptr);
  stepFrames(framesOf(0.3));
  tapNode(*probe.closeButton());
  // The thumb stays selected until exactly 0.2 s after the close tap. The popup itself may last
  // longer and is only required to be gone after a further 0.3 s and one frame.
  stepFrames(framesOf(0.2) - 1);
  EXPECT_EQ(thumb->pictureName(), "BP_ThumbSelected_3.png");
  stepFrames(1);
  EXPECT_EQ(thumb->pictureName(), "BP_Thumb_3.png");
  stepFrames(framesOf(0.3) + 1);
  EXPECT_EQ(openPopup<MilestonePopup>(), nullptr);
}

TEST_F(MilestonePopupTest, TheSantaHintShowsOnlyTheFirstTime) {
  engine::store().setBool("isFirstTimeMileStoneHint", false);
  MilestonePopup* popup = openMilestones();
  ASSERT_NE(popup, nullptr);
  // Opening the popup sets the flag itself, and this is what keeps the second opening below free
  // of the hint.
  EXPECT_TRUE(engine::store().getBool("isFirstTimeMileStoneHint"));
  int hints = 0;
  for (const engine::Ref<engine::Node>& child : popup->getChildren()) {
    if (auto* hint = dynamic_cast<SantaHint*>(child.get())) {
      ++hints;
      EXPECT_EQ(SantaHintProbe(*hint).hintType(), SantaHintType::Milestone);
      EXPECT_EQ(hint->getLocalZOrder(), 300);
    }
  }
  EXPECT_EQ(hints, 1);
  // Takes the popup away without its close button, so the play screen's close callback is called
  // by hand before the thumb is tapped again.
  popup->removeFromParent();
  playarea_->PopupCloseCallBack();
  popup = tapBottomThumb<MilestonePopup>(2);
  ASSERT_NE(popup, nullptr);
  for (const engine::Ref<engine::Node>& child : popup->getChildren()) {
    EXPECT_EQ(dynamic_cast<SantaHint*>(child.get()), nullptr);
  }
}

}  // namespace
}  // namespace factory_test
