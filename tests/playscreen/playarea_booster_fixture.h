// Booster tests: a fresh install with the walk-through over, the booster popups as stand-ins, and short
// hands for the thumbs and for timer slots stamped at an exact wall-clock second.
#pragma once

#include <string>

#include "engine/clock.h"
#include "engine/text.h"
#include "playarea_fixture.h"

namespace playarea_test {

inline constexpr int kFramesPerSecondOfBoosters = 60;

class BoosterTest : public PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstall();
    engine::store().setBool("isAutoCollectHintRunning", false);
    engine::store().flush();
    for (PlayareaPopup kind : {PlayareaPopup::TempBoosterVideo, PlayareaPopup::SpinWheelPopup,
                               PlayareaPopup::MultiplyProfitePopup, PlayareaPopup::TimeTravel,
                               PlayareaPopup::FlyingReward, PlayareaPopup::WelcomeBack}) {
      registerFake(kind);
    }
  }

  PlayareaProbe::BoosterThumb& thumb(int k) const {
    return probe().boosterThumbs()[static_cast<std::size_t>(k)];
  }
  std::string countdown(int k) const { return thumb(k).countdownLabel->getString(); }
  bool inCooldown(int k) const { return thumb(k).overlay->isVisible(); }
  static bool slotRunning(int slot) { return engine::store().getBool(engine::strprintf("isTimerShow_%d", slot)); }

  // Puts the wall clock on a whole second, so a stamp made now counts from exactly this moment.
  void alignClock() { clock_->setSeconds(engine::wallNowSeconds()); }
  // Stamps slot as if it had started secondsAgo, on a whole second.
  void stampSecondsAgo(int slot, int secondsAgo) {
    alignClock();
    clock_->advanceSeconds(-secondsAgo);
    SaveTimeForBooster(slot);
    clock_->advanceSeconds(secondsAgo);
  }

  // Opens the booster row (it is closed at build) and lets its animation end.
  void openRow() {
    tapNode(*probe().boosterArrow());
    advance(1.2);
  }

  // Coins one credit of 10 gives now (the coin multiplier of the boosters).
  static double creditOfTen() {
    const double before = getTotalCoin();
    INCTotalCoin(10);
    const double gained = getTotalCoin() - before;
    DECTotalCoin(gained);
    return gained;
  }

  // What the application's background and foreground steps leave for the play screen.
  void stayInBackground(double seconds) {
    director().pause();
    SaveTimeForBooster(Playarea::kAwayTimerSlot);
    clock_->advanceSeconds(seconds);
    director().resume();
    isIdelEarnCoinAvailable = true;
    director().stepFrame();
  }
};

}  // namespace playarea_test
