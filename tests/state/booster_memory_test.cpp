// What the speed and discount boosters remember per floor, and its end at a new starting table.
#include <gtest/gtest.h>

#include "state/catalogue.h"
#include "state_fixture.h"

namespace {

class BoosterMemoryTest : public state_test::StateTest {
 protected:
  // Gives floors 0 to 9 nonzero values for all four keys, so a zero read later shows that
  // something cleared them.
  static void rememberOnEveryFloor() {
    for (int n = 0; n < 10; ++n) {
      setTimeDecreaseBooster(n, 1.5);
      setTimeDecreaseBoosterBase(n, 6);
      setDiscountOffer(n, 30);
      setDiscountOfferBase(n, 100);
    }
  }
  // An unset key also reads 0, so this check cannot tell a removed key from a stored zero.
  static void expectNothingRemembered() {
    for (int n = 0; n < 10; ++n) {
      EXPECT_EQ(getTimeDecreaseBooster(n), 0) << "floor " << n;
      EXPECT_EQ(getTimeDecreaseBoosterBase(n), 0) << "floor " << n;
      EXPECT_EQ(getDiscountOffer(n), 0) << "floor " << n;
      EXPECT_EQ(getDiscountOfferBase(n), 0) << "floor " << n;
    }
  }
};

TEST_F(BoosterMemoryTest, KeysRoundTripAndSurviveAReopen) {
  setTimeDecreaseBoosterBase(4, 2.5);
  // Compared with exact equality after the reopen, so a save format that rounds its doubles would
  // fail here.
  setDiscountOfferBase(4, 74.74999845027924);
  setDurationToMakeOneItem(4, 1.875);
  reopen();
  EXPECT_EQ(getTimeDecreaseBoosterBase(4), 2.5);
  EXPECT_EQ(getDiscountOfferBase(4), 74.74999845027924);
  // As stored, where the cycle-time getter reads the 2 s minimum.
  EXPECT_EQ(getStoredDurationToMakeOneItem(4), 1.875);
  EXPECT_EQ(getDurationToMakeOneItem(4), 2);
}

TEST_F(BoosterMemoryTest, APrestigeResetForgetsIt) {
  // Runs before the values are written because a first install clears them too; in the other order
  // the reset would have nothing left to forget.
  WriteFirstInstallState();
  rememberOnEveryFloor();
  ResetAllData();
  reopen();
  expectNothingRemembered();
}

TEST_F(BoosterMemoryTest, TheFirstInstallStartsWithNothingRemembered) {
  rememberOnEveryFloor();
  WriteFirstInstallState();
  expectNothingRemembered();
}

}  // namespace
