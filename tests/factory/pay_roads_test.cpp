// The factory's pay roads (a staff row bought alone or by take-all, a mentor, a lift or storage upgrade):
// each is one commit through its named write steps, and a process killed at any of them keeps all of the
// payment or none of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "factory/capacity_popup.h"
#include "capacity_popup_probe.h"
#include "factory_fixture.h"
#include "m3_popup_fixture.h"
#include "state/currency.h"
#include "state/floors.h"
#include "state/pay_road.h"
#include "state/staff.h"
#include "state/transport.h"
#include "support/row_name.h"

namespace factory_test {
namespace {

constexpr int kManagers = M3PopupProbe::kManagers;

class PayRoadsTest : public FactoryTest {
 protected:
  void SetUp() override {
    FactoryTest::SetUp();
    engine::store().setBool("IsWalkThroughDoneForM3", true);
    buildPlayarea();
  }

 public:
  using FactoryTest::advance;
  using FactoryTest::stepFrames;
  using FactoryTest::tapNode;

  M3PopupProbe openStaff() {
    auto* popup = tapBottomThumb<M3Popup>(1);
    EXPECT_NE(popup, nullptr);
    return M3PopupProbe(*popup);
  }
  CapacityPopup* openCapacity(bool lift) {
    engine::Node* button = findTagged(*playarea_, lift ? Playarea::kLiftButtonTag : Playarea::kStorageButtonTag);
    if (button == nullptr) return nullptr;
    tapNode(*button);
    stepFrames(framesOf(0.4));
    return openPopup<CapacityPopup>();
  }
};

using Road = state_test::PayRoad<PayRoadsTest>;

// The first manager (750 coins, level 1) bought with 1,000 coins: its floor collects by itself and its
// row goes to the bottom; its new price is taken from the bottom row's (slot 9, untouched by the buy).
void expectFirstManager(bool paid) {
  EXPECT_EQ(getTotalCoin(), paid ? 250 : 1000);
  EXPECT_EQ(getManagerLevel(0, 0), paid ? 2 : 1);
  EXPECT_EQ(isAutoCollectFactory(0), paid);
  EXPECT_FLOAT_EQ(getManagerPosY(0, 0), paid ? 112 : 1570);
  EXPECT_FLOAT_EQ(getManagerPosY(0, 9), paid ? 274 : 112);
  EXPECT_EQ(getBottomManager(0), paid ? 0 : 9);
  EXPECT_EQ(getTopManager(0), paid ? 1 : 0);
  if (paid) {
    EXPECT_GE(getManagerPrize(0, 0), 2.0 * getManagerPrize(0, 9));
    EXPECT_LE(getManagerPrize(0, 0), 2.2 * getManagerPrize(0, 9));
  } else {
    EXPECT_EQ(getManagerPrize(0, 0), 750);
  }
}

void setCoins(double coins) { engine::store().setDouble("GameTotalCoin", coins); }

// The saved values of the lift or the storage.
struct Transport {
  double capacity, increment, price;
  int count;
};

void expectTransport(bool lift, const Transport& want) {
  if (lift) {
    EXPECT_EQ(get_TotalTransportation_LiftCapacity(), want.capacity);
    EXPECT_DOUBLE_EQ(get_TotalTransportation_LiftCapacity_INC_Value(), want.increment);
    EXPECT_DOUBLE_EQ(get_TotalTransportation_LiftUpgradePrice(), want.price);
    EXPECT_EQ(get_TotalTransportation_LiftCapacity_HowManyTimes(), want.count);
  } else {
    EXPECT_EQ(get_TotalTransportation_StorageCapacity(), want.capacity);
    EXPECT_DOUBLE_EQ(get_TotalTransportation_StorageCapacity_INC_Value(), want.increment);
    EXPECT_DOUBLE_EQ(get_TotalTransportation_StorageExpandPrice(), want.price);
    EXPECT_EQ(get_TotalTransportation_StorageCapacity_HowManyTimes(), want.count);
  }
}

// With 150 coins and the upgrade count at `count`, opens the popup; returns the upgrade tap.
std::function<void()> upgradeTap(PayRoadsTest& t, bool lift, int count) {
  setCoins(150);
  if (lift) {
    engine::store().setDouble("set_TotalTransportation_LiftCapacity_HowManyTimes", count);
  } else {
    engine::store().setInteger("set_TotalTransportation_StorageCapacity_HowManyTimes", count);
  }
  CapacityPopup* popup = t.openCapacity(lift);
  EXPECT_NE(popup, nullptr);
  return [popup] { PayRoadsTest::tapNode(*CapacityPopupProbe(*popup).upgradeButton()); };
}

const std::vector<std::string> kCapacitySteps = {"capacity:charged", "capacity:raised", "capacity:counted"};

const Road kRoads[] = {
    {"StaffSingleBuy",
     [](PayRoadsTest& t) -> std::function<void()> {
       setCoins(1000);
       const M3PopupProbe probe = t.openStaff();
       return [probe] { probe.pressRow(kManagers, 0); };
     },
     {"staff:counted", "staff:charged", "staff:floor"},
     [](bool paid) {
       expectFirstManager(paid);
       EXPECT_EQ(engine::store().getInteger("AchivmentAddAutoTapInAllTheFloors"), paid ? 1 : 0);
     }},
    // The run buys the 750 row and ends at the 15,000 one.
    {"StaffTakeAll",
     [](PayRoadsTest& t) -> std::function<void()> {
       setCoins(1000);
       const M3PopupProbe probe = t.openStaff();
       return [probe] {
         PayRoadsTest::tapNode(probe.takeAllButton(kManagers));
         PayRoadsTest::advance(0.5);
       };
     },
     {"staff:charged", "staff:floor"},
     [](bool paid) {
       expectFirstManager(paid);
       EXPECT_EQ(getManagerLevel(0, 1), 1);
     }},
    // A new mentor of 4 coupons with 10 in hand: level 2, 2 more on the floor, a price 5 to 7 higher.
    {"Mentor",
     [](PayRoadsTest& t) -> std::function<void()> {
       engine::store().setDouble("GameTotalCupan", 10);
       setMentorPrize(0, 0, 4);
       const M3PopupProbe probe = t.openStaff();
       PayRoadsTest::tapNode(probe.tab(M3Popup::Tab::Mentor));
       PayRoadsTest::stepFrames(1);
       return [probe] { probe.pressCard(0); };
     },
     {"mentor:charged", "mentor:levelled"},
     [](bool paid) {
       EXPECT_EQ(getTotalCupan(), paid ? 6 : 10);
       EXPECT_EQ(getMentorLevel(0, 0), paid ? 2 : 1);
       EXPECT_EQ(getProfiteMuliValue(0), paid ? 2 : 0);
       if (paid) {
         EXPECT_GE(getMentorPrize(0, 0), 9);
         EXPECT_LE(getMentorPrize(0, 0), 11);
       } else {
         EXPECT_EQ(getMentorPrize(0, 0), 4);
       }
     }},
    // The starting lift (capacity 10, increment 20, price 30, count 1): 30 coins of 150 for capacity 30,
    // increment 42 and price 63.
    {"LiftUpgrade", [](PayRoadsTest& t) { return upgradeTap(t, true, 1); }, kCapacitySteps,
     [](bool paid) {
       expectTransport(true, paid ? Transport{30, 42, 63, 2} : Transport{10, 20, 30, 1});
       EXPECT_EQ(getTotalCoin(), paid ? 120 : 150);
       EXPECT_EQ(getTotalDiamond(), 20);
     }},
    // The starting storage (18, 36, 48) at its 20th upgrade: 48 coins of 150, and 20 diamonds to the 20 of
    // a fresh install.
    {"StorageTwentiethUpgrade", [](PayRoadsTest& t) { return upgradeTap(t, false, 19); }, kCapacitySteps,
     [](bool paid) {
       expectTransport(false, paid ? Transport{54, 75.6, 100.8, 20} : Transport{18, 36, 48, 19});
       EXPECT_EQ(getTotalCoin(), paid ? 102 : 150);
       EXPECT_EQ(getTotalDiamond(), paid ? 40 : 20);
     }},
};

class RoadTest : public PayRoadsTest, public testing::WithParamInterface<Road> {};

TEST_P(RoadTest, PaysInOneCommitThroughItsNamedSteps) { state_test::expectOneCommitThroughItsSteps(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Factory, RoadTest, testing::ValuesIn(kRoads), testing_support::rowName);

class RoadKillTest : public PayRoadsTest, public testing::WithParamInterface<state_test::PayRoadStep<PayRoadsTest>> {};

TEST_P(RoadKillTest, KeepsAllOfThePaymentOrNone) { state_test::expectKilledWholeOrNone(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Factory, RoadKillTest, testing::ValuesIn(state_test::stepsOf(kRoads)),
                         state_test::roadStepName<PayRoadsTest>);

}  // namespace
}  // namespace factory_test
