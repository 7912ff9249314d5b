// Play-screen tests of the floor purchase and lock parts, on the generated asset pack: a fresh install
// shaped per test (open floors, coins, one floor's price, growth, reward and level) before the screen is
// built, and short hands for the floor's nodes and the buy and unlock handlers.
#pragma once

#include <string>

#include "engine/resources.h"
#include "engine/text.h"
#include "playarea_fixture.h"

namespace playarea_test {

// One floor's saved values before the screen is built.
struct FloorSetUp {
  int floor = 0;
  double price = 100;
  float growth = 1.5f;
  double reward = 5;
  double rewardIncrement = 10;
  int level = 0;
};

class FloorPartsTest : public PlayareaTest {
 protected:
  // The generated asset pack: the skeletons' skins are part of what these tests look at.
  void SetUp() override {
    PlayareaTest::SetUp();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
  }

  // A fresh install with `openFloors` open, the buy-amount mode, the coins and the floor as given.
  void prepare(int openFloors, double coins, const FloorSetUp& floor = {}, int mode = 0) {
    freshInstall();
    setHowManyUnlockFactoryShuttor(openFloors);
    setBuyMaxReachNOINC(mode);
    setFloor(floor);
    setCoins(coins);
  }
  // The screen over what prepare() and the test wrote.
  Playarea* show() {
    return buildPlayarea();
  }
  Playarea* build(int openFloors, double coins, const FloorSetUp& floor = {}, int mode = 0) {
    prepare(openFloors, coins, floor, mode);
    return show();
  }

  static void setFloor(const FloorSetUp& s) {
    setHowManyCoinToUpgrade_Floor(s.floor, s.price);
    setMultiplyValue(s.floor, s.growth);
    setPerItemFloorRewardPrize(s.floor, s.reward);
    setPerItemRewardINCVALUE(s.floor, s.rewardIncrement);
    engine::store().setInteger(engine::strprintf("setHowManyTimeUpgrade_Store%d", s.floor), s.level);
    engine::store().flush();
  }
  static void setCoins(double coins) {
    engine::store().setDouble("GameTotalCoin", coins);
    engine::store().flush();
  }

  PlayareaProbe::FloorUpgradeView& parts(int f) const { return probe().floorUpgrades()[f]; }
  PlayareaProbe::FloorLockView& lock(int f) const { return probe().floorLocks()[f]; }

  // Releases floor f's purchase button / lock button (the handlers act on touch end).
  void buy(int f, Playarea::TouchType type = Playarea::TouchType::Ended) const {
    probe().StorePurchasePressed(parts(f).purchaseButton.get(), type);
  }
  void unlock(int f, Playarea::TouchType type = Playarea::TouchType::Ended) const {
    probe().LockShuttorButtonPressed(lock(f).lockButton.get(), type);
  }

  // Children of node showing the picture.
  static int countPictures(const engine::Node& node, const std::string& picture) {
    int n = 0;
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
      n += sprite != nullptr && sprite->pictureName() == picture ? 1 : 0;
    }
    return n;
  }
};

}  // namespace playarea_test
