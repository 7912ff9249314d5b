// Play-screen tests of the floor purchase and lock parts: a fresh install shaped per test (open floors,
// coins, one floor's price, growth, reward and level) before the screen is built, and short hands for
// the floor's nodes and the buy and unlock handlers.
#pragma once

#include <string>

#include "engine/scroll_view.h"
#include "engine/text.h"
#include "playarea_fixture.h"

namespace playarea_test {

// Names the rows of a case table after their `name` field.
struct CaseName {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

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
    Playarea* screen = buildPlayarea();
    if (screen != nullptr) ensureFloorParts();
    return screen;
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

  Playarea::FloorUpgradeView& parts(int f) const { return playarea_->floorUpgrades_[f]; }
  Playarea::FloorLockView& lock(int f) const { return playarea_->floorLocks_[f]; }

  // Releases floor f's purchase button / lock button (the handlers act on touch end).
  void buy(int f, Playarea::TouchType type = Playarea::TouchType::Ended) const {
    playarea_->StorePurchasePressed(parts(f).purchaseButton.get(), type);
  }
  void unlock(int f, Playarea::TouchType type = Playarea::TouchType::Ended) const {
    playarea_->LockShuttorButtonPressed(lock(f).lockButton.get(), type);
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

 private:
  // Until the floor layout builds the floor parts itself, build them the way it will: a floor list,
  // then per floor the purchase and lock parts and the level display, then the capacity cards.
  void ensureFloorParts() const {
    if (playarea_->floorUpgrades_[0].purchaseButton) return;
    if (!playarea_->floorList_) {
      playarea_->floorList_ = engine::ScrollView::create();
      playarea_->floorList_->setContentSize({854, 862});
      playarea_->floorList_->setPosition(0, 191);
      playarea_->addChild(playarea_->floorList_);
    }
    for (int f = 0; f < Playarea::kFloorCount; ++f) {
      const float y = 500 + 299.0f * static_cast<float>(f);
      playarea_->CreateFloorPurchaseParts(f, y);
      playarea_->CreateFloorLockParts(f, y);
      playarea_->LevelUpUpgrade(f);
    }
    playarea_->UpgradeBtnCreate();
    playarea_->UpdateButtonValue();
    playarea_->BuyNextValueChange();
  }
};

}  // namespace playarea_test
