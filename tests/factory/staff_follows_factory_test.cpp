// Each factory's staff works in its own factory: after every purchase and "Equipe" the floors collect by
// themselves and carry a profit multiplier exactly as the current factory's managers, machines and mentors
// were bought, with the floors' milestone share kept; and a switch killed part-way is whole or absent.
#include <array>
#include <vector>

#include "factories_info_probe.h"
#include "factory/factories_info.h"
#include "factory_fixture.h"
#include "m3_popup_fixture.h"
#include "state/currency.h"
#include "state/factories.h"
#include "state/floors.h"
#include "state/staff.h"
#include "support/row_name.h"

namespace factory_test {
namespace {

constexpr int kFloorsSeen = 4;

enum class Step { Manager, Machine, Mentor, Star, Buy, Equip };

struct RoadStep {
  Step step;
  // The slot (floor) for a purchase or a star, the factory for Buy and Equip.
  int index;
  int times = 1;
};

class StaffFollowsFactoryTest : public FactoryTest {
 protected:
  void SetUp() override {
    FactoryTest::SetUp();
    engine::store().setBool("isFirstTimeFatoryinfoHint", true);
    engine::store().setBool("IsWalkThroughDoneForM3", true);
    engine::store().flush();
  }

  void run(const RoadStep& s) {
    switch (s.step) {
      case Step::Manager:
      case Step::Machine:
      case Step::Mentor: hire(s); break;
      case Step::Star:
        ASSERT_NE(buildPlayarea(), nullptr);
        probe().MileStoneAchivedMessagePopup(s.index);
        break;
      case Step::Buy: switchTo(s.index, true); break;
      case Step::Equip: switchTo(s.index, false); break;
    }
  }

  // Buys the row or card s.times times in the staff popup of a fresh play screen.
  void hire(const RoadStep& s) {
    engine::store().setDouble("GameTotalCoin", 1e12);
    engine::store().setDouble("GameTotalCurrentPrestige", 1e9);
    engine::store().setDouble("GameTotalCupan", 1e4);
    ASSERT_NE(buildPlayarea(), nullptr);
    M3Popup* popup = tapBottomThumb<M3Popup>(1);
    ASSERT_NE(popup, nullptr);
    const M3PopupProbe probe(*popup);
    for (int i = 0; i < s.times; ++i) {
      if (s.step == Step::Mentor) {
        probe.pressCard(s.index);
      } else {
        probe.pressRow(s.step == Step::Manager ? M3PopupProbe::kManagers : M3PopupProbe::kMachines, s.index);
      }
      // Past the purchase lock of a mentor (1 s) and of a row (0.2 s).
      stepFrames(framesOf(1.1));
    }
  }

  // On a fresh play screen: the factory list open with factory f selected, and for a purchase the sure
  // popup standing with coins for f. The button that buys or equips f; null when it is not there.
  engine::Sprite* switchButton(int f, bool buy) {
    if (buy) engine::store().setDouble("GameTotalCoin", getfactoryPrize(f));
    if (buildPlayarea() == nullptr) return nullptr;
    FactoriesInfo* list = tapBottomThumb<FactoriesInfo>(0);
    if (list == nullptr) return nullptr;
    tapNode(*FactoriesInfoProbe(*list).thumb(f));
    stepFrames(framesOf(0.5));
    if (!buy) return FactoriesInfoProbe(*list).equipButton();
    tapNode(*FactoriesInfoProbe(*list).priceButton());
    stepFrames(framesOf(0.4));
    return FactoriesInfoProbe(*list).sureButton();
  }

  // Buys or equips factory f and waits until the play screen is rebuilt for it.
  void switchTo(int f, bool buy) {
    engine::Sprite* button = switchButton(f, buy);
    ASSERT_NE(button, nullptr);
    tapNode(*button);
    stepFrames(framesOf(3));
    ASSERT_EQ(getWhichFactory(), f);
  }
};

struct RoadRow {
  const char* name;
  std::vector<RoadStep> road;
  std::array<bool, kFloorsSeen> collects;
  std::array<int, kFloorsSeen> multipliers;
};

class StaffRoadTest : public StaffFollowsFactoryTest, public testing::WithParamInterface<RoadRow> {};

TEST_P(StaffRoadTest, FloorsCarryTheCurrentFactorysStaff) {
  for (const RoadStep& s : GetParam().road) {
    ASSERT_NO_FATAL_FAILURE(run(s));
  }
  for (int n = 0; n < kFloorsSeen; ++n) {
    EXPECT_EQ(isAutoCollectFactory(n), GetParam().collects[n]) << "floor " << n;
    EXPECT_EQ(getProfiteMuliValue(n), GetParam().multipliers[n]) << "floor " << n;
  }
}

// Factory 0: manager 0 bought three times (auto-collect, +2, +3), machine 1 twice (+2, +3), mentor 2 twice
// (+2, +4), a star on floor 3 (+2). Factory 1: manager 1 twice (auto-collect, +2), mentor 0 and machine 0
// once (+2 each), a star on floor 3 (+2). A purchase starts the floors afresh, stars included.
const std::vector<RoadStep> kHireInZero{
    {Step::Manager, 0, 3}, {Step::Machine, 1, 2}, {Step::Mentor, 2, 2}, {Step::Star, 3}};
const std::vector<RoadStep> kHireInOne{{Step::Manager, 1, 2}, {Step::Mentor, 0}, {Step::Machine, 0}, {Step::Star, 3}};

std::vector<RoadStep> road(std::initializer_list<std::vector<RoadStep>> parts) {
  std::vector<RoadStep> all;
  for (const std::vector<RoadStep>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<RoadStep> kBuyOne{{Step::Buy, 1}};
const std::vector<RoadStep> kEquipZero{{Step::Equip, 0}};
const std::vector<RoadStep> kEquipOne{{Step::Equip, 1}};
const std::vector<RoadStep> kBuyTwo{{Step::Buy, 2}};
// Manager 0 of factory 0 at level 4: the next purchase adds 4.
const std::vector<RoadStep> kHireManagerZeroAgain{{Step::Manager, 0}};

INSTANTIATE_TEST_SUITE_P(
    Roads, StaffRoadTest,
    testing::Values(
        RoadRow{"HireInZero", kHireInZero, {true, false, false, false}, {5, 5, 6, 2}},
        RoadRow{"BuyOne", road({kHireInZero, kBuyOne}), {false, false, false, false}, {0, 0, 0, 0}},
        RoadRow{"HireInOne", road({kHireInZero, kBuyOne, kHireInOne}), {false, true, false, false}, {4, 2, 0, 2}},
        RoadRow{"EquipZero", road({kHireInZero, kBuyOne, kHireInOne, kEquipZero}), {true, false, false, false},
                {5, 5, 6, 2}},
        RoadRow{"HireAgainInZero", road({kHireInZero, kBuyOne, kHireInOne, kEquipZero, kHireManagerZeroAgain}),
                {true, false, false, false}, {9, 5, 6, 2}},
        RoadRow{"EquipOne", road({kHireInZero, kBuyOne, kHireInOne, kEquipZero, kHireManagerZeroAgain, kEquipOne}),
                {false, true, false, false}, {4, 2, 0, 2}},
        RoadRow{"BuyTwo",
                road({kHireInZero, kBuyOne, kHireInOne, kEquipZero, kHireManagerZeroAgain, kEquipOne, kBuyTwo}),
                {false, false, false, false}, {0, 0, 0, 0}},
        RoadRow{"EquipOneAgain", road({kHireInZero, kBuyOne, kHireInOne, kEquipZero, kHireManagerZeroAgain,
                                       kEquipOne, kBuyTwo, kEquipOne}),
                {false, true, false, false}, {4, 2, 0, 0}}),
    testing_support::rowName);

// A tampered multiplier below what the old factory's staff gave: the floor keeps none of it, logged once.
TEST_F(StaffFollowsFactoryTest, AMultiplierBelowItsStaffShareKeepsNone) {
  setFactoryStatus(1, true);
  setMachineLevel(0, 0, 3);
  engine::store().setInteger("setProfiteMuliValue0", 2);
  setMentorLevel(1, 0, 4);
  EquipFactory(1);
  EXPECT_EQ(getProfiteMuliValue(0), 6);
  EXPECT_EQ(logCount("floor 0's multiplier is below what its staff gave"), 1);
}

struct SwitchKillRow {
  const char* name;
  bool buy;
  // The write step at which the process dies; null: right after the switch.
  const char* step;
  bool switched;
};

class SwitchKillTest : public StaffFollowsFactoryTest, public testing::WithParamInterface<SwitchKillRow> {};

// Factory 0: manager 0 at level 3 (floor 0 collects, +2), a star on floor 1 (+2). Factory 1: manager 1 at
// level 2 (floor 1 collects), mentor 0 at level 4 (+6). Killed during the switch, the save holds factory 0's
// values whole or factory 1's whole.
TEST_P(SwitchKillTest, AKilledSwitchLeavesOneFactorysValuesWhole) {
  const SwitchKillRow& row = GetParam();
  setManagerLevel(0, 0, 3);
  setAutoCollectFactory(0, true);
  setProfiteMuliValue(0, 2);
  setProfiteMuliValue(1, 2);
  setManagerLevel(1, 1, 2);
  setMentorLevel(1, 0, 4);
  if (!row.buy) setFactoryStatus(1, true);
  engine::Sprite* button = switchButton(1, row.buy);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(runKilledChild(row.step, [&] {
    tapNode(*button);
    stepFrames(framesOf(0.5));
  }));
  EXPECT_EQ(getWhichFactory(), row.switched ? 1 : 0);
  EXPECT_EQ(isAutoCollectFactory(0), !row.switched);
  EXPECT_EQ(isAutoCollectFactory(1), row.switched);
  EXPECT_EQ(getProfiteMuliValue(0), row.switched ? 6 : 2);
  // A purchase starts the floors afresh, the star with them; "Equipe" keeps it.
  EXPECT_EQ(getProfiteMuliValue(1), row.switched && row.buy ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, SwitchKillTest,
                         testing::Values(SwitchKillRow{"EquipStaffOff", false, "switch:staff-off", false},
                                         SwitchKillRow{"EquipStaffOn", false, "switch:staff-on", false},
                                         SwitchKillRow{"EquipRightAfter", false, nullptr, true},
                                         SwitchKillRow{"BuyFloorsReset", true, "new-factory:transport", false},
                                         SwitchKillRow{"BuyStaffOn", true, "new-factory:staff", false},
                                         SwitchKillRow{"BuyRightAfter", true, nullptr, true}),
                         testing_support::rowName);

}  // namespace
}  // namespace factory_test
