// The daily-mission generator: category by sequence number, details, texts, prize and progress.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/catalogue.h"
#include "state_fixture.h"
#include "support/row_name.h"

namespace {

struct SequenceCase {
  const char* name;
  int k;
  int category;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class MissionSequenceTest : public state_test::StateTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(MissionSequenceTest, PicksTheCategoryByTheFirstMatchingRule) {
  setHowManyUnlockFactoryShuttor(3);
  setMissionCurrent(GetParam().k);
  CreateMission();
  EXPECT_EQ(getMissionCurrent_Category(), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, MissionSequenceTest,
    testing::Values(SequenceCase{"First", 0, 0}, SequenceCase{"One", 1, 1}, SequenceCase{"Two", 2, 2},
                    SequenceCase{"Three", 3, 3}, SequenceCase{"Four", 4, 4},
                    SequenceCase{"ThirtyFiveFiveBeforeSeven", 35, 1}, SequenceCase{"TwentyFour", 24, 2},
                    SequenceCase{"Sixteen", 16, 4}, SequenceCase{"Fourteen", 14, 3}, SequenceCase{"Ten", 10, 1},
                    SequenceCase{"TwelveSixBeforeEight", 12, 2}, SequenceCase{"TwentyOne", 21, 3},
                    SequenceCase{"Eight", 8, 4}),
    testing_support::rowName);

class MissionTest : public state_test::StateTest {
 protected:
  static void createUnderSeed(std::uint64_t seed, int k) {
    engine::seedRandom(seed);
    setMissionCurrent(k);
    CreateMission();
  }

  // Generates mission k under each seed until accept holds; false when no seed of the range gives it.
  template <typename Accept>
  bool createUntil(int k, Accept accept) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      createUnderSeed(seed, k);
      if (accept()) return true;
    }
    return false;
  }
};

TEST_F(MissionTest, ManagerMissionNamesTheFloorAfterTheOpenOnes) {
  const std::pair<int, const char*> cases[] = {
      {0, "Allot Manager To The 2nd Floor Of The Factory"}, {1, "Allot Manager To The 2nd Floor Of The Factory"},
      {2, "Allot Manager To The 3rd Floor Of The Factory"}, {3, "Allot Manager To The 4th Floor Of The Factory"},
      {8, "Allot Manager To The 9th Floor Of The Factory"}};
  for (const auto& [open, text] : cases) {
    engine::store().setInteger("setHowManyUnlockFactoryShuttor", open);
    setMissionCurrent(0);
    CreateMission();
    EXPECT_EQ(GetMissionTextDesc(), text) << open << " open floors";
  }
}

TEST_F(MissionTest, ManagerMissionWithNineOpenFloorsHasNoFloor) {
  engine::store().setInteger("setMission_Detail_MANAGER_ALLOT", 5);
  setHowManyUnlockFactoryShuttor(9);
  setMissionCurrent(0);
  CreateMission();
  EXPECT_EQ(getMissionCurrent_Category(), 0);
  EXPECT_EQ(getMission_Detail_MANAGER_ALLOT(), 5);
  EXPECT_EQ(GetMissionTextDesc(), "");
}

TEST_F(MissionTest, UpgradeMissionOnTheOnlyOpenFloor) {
  setHowManyUnlockFactoryShuttor(1);
  setHowManyTimeUpgrade_Floor(0, 6);
  setMissionCurrent(1);
  CreateMission();
  EXPECT_EQ(GetMissionTextDesc(), "Upgrade The 1 st Floor Of The Factory For 26 Times");
  EXPECT_EQ(getMission_Detail_FLOOR_UPGRADE(), 26);
  EXPECT_EQ(getMission_Detail_FLOORNO(), 1);
  EXPECT_EQ(getMissionLastFloorUpgradeValue(), 6);
  reopen();
  EXPECT_EQ(getMissionLastFloorUpgradeValue(), 6) << "the last detail must be durable too";
}

TEST_F(MissionTest, UpgradeMissionOnTheThirdFloorUsesItsLevel) {
  setHowManyUnlockFactoryShuttor(5);
  setHowManyTimeUpgrade_Floor(2, 13);
  ASSERT_TRUE(createUntil(5, [] { return getMission_Detail_FLOORNO() == 3; }));
  EXPECT_EQ(GetMissionTextDesc(), "Upgrade The 3 rd Floor Of The Factory For 33 Times");
  EXPECT_EQ(getMissionLastFloorUpgradeValue(), 13);
}

TEST_F(MissionTest, UpgradeMissionStaysOnOpenFloors) {
  setHowManyUnlockFactoryShuttor(3);
  std::set<int> floors;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    createUnderSeed(seed, 5);
    floors.insert(getMission_Detail_FLOORNO());
  }
  EXPECT_EQ(floors, (std::set<int>{1, 2, 3}));
}

// With no manager the income is 4: prize 4 x (20..25), earn target 4 x (500..1000).
TEST_F(MissionTest, PrizeAndEarnTargetFollowTheIncome) {
  INCTotalCoin(1234);
  std::set<double> prizes;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    createUnderSeed(seed, 2);
    prizes.insert(getMissionPrizeAmount());
    const double amount = getMission_Detail_MONEY_EARN();
    EXPECT_GE(amount, 2000);
    EXPECT_LE(amount, 4000);
    EXPECT_EQ(std::fmod(amount, 4.0), 0.0);
    EXPECT_EQ(getMissionLastMonearn(), 1234);
    EXPECT_TRUE(std::regex_match(GetMissionTextDesc(), std::regex("Earn [234]\\.[0-9]K "))) << GetMissionTextDesc();
  }
  EXPECT_EQ(prizes, (std::set<double>{80, 84, 88, 92, 96, 100}));
}

TEST_F(MissionTest, VideoAndAtmMissionsDrawTheirCounts) {
  std::set<std::string> texts;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    createUnderSeed(seed, 3);
    texts.insert(GetMissionTextDesc());
    EXPECT_EQ(GetMissionTextDesc(), "Watch Video for " + std::to_string(getMission_Detail_WATCH_VIDEO()) + " times");
    setMissionCurrent(4);
    CreateMission();
    texts.insert(GetMissionTextDesc());
    EXPECT_EQ(GetMissionTextDesc(),
              std::to_string(getMission_Detail_ATM_MONEY_COLLECT()) + " Times Money Collection From ATM");
  }
  EXPECT_EQ(texts, (std::set<std::string>{"Watch Video for 2 times", "Watch Video for 3 times",
                                          "3 Times Money Collection From ATM", "4 Times Money Collection From ATM",
                                          "5 Times Money Collection From ATM"}));
}

TEST_F(MissionTest, OtherNumbersDrawBetweenVideosAndTheAtm) {
  std::set<int> categories;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    createUnderSeed(seed, 11);
    categories.insert(getMissionCurrent_Category());
  }
  EXPECT_EQ(categories, (std::set<int>{3, 4}));
}

TEST_F(MissionTest, SameSeedSameMission) {
  setHowManyUnlockFactoryShuttor(6);
  engine::seedRandom(99);
  setMissionCurrent(5);
  CreateMission();
  const std::string text = GetMissionTextDesc();
  const double prize = getMissionPrizeAmount();
  engine::seedRandom(99);
  CreateMission();
  EXPECT_EQ(GetMissionTextDesc(), text);
  EXPECT_EQ(getMissionPrizeAmount(), prize);
}

TEST_F(MissionTest, NewMissionStartsFromNoProgress) {
  for (int category = 0; category < 5; ++category) {
    engine::store().setFloat(engine::strprintf("addMissionProgress%d", category), 50.0f);
  }
  setMissionCurrent(3);
  CreateMission();
  for (int category = 0; category < 5; ++category) EXPECT_EQ(getMissionProgress(category), 0.0f);
}

TEST_F(MissionTest, ManagerMissionForFloorFourTakesFourReports) {
  setHowManyUnlockFactoryShuttor(3);
  setMissionCurrent(0);
  CreateMission();
  ASSERT_EQ(getMission_Detail_MANAGER_ALLOT(), 4);
  for (int report = 1; report <= 4; ++report) {
    addMissionProgress(0, 1);
    EXPECT_EQ(getMissionProgress(0), 25.0f * static_cast<float>(report));
  }
}

TEST_F(MissionTest, VideoMissionOfThreeCompletesAfterThreeVideos) {
  engine::store().setInteger("setMissionCurrent_Category", 3);
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 3);
  addMissionProgress(3, 1);
  addMissionProgress(3, 1);
  EXPECT_LT(getMissionProgress(3), 100.0f);
  addMissionProgress(3, 1);
  EXPECT_GE(getMissionProgress(3), 100.0f);
}

TEST_F(MissionTest, EarnProgressIsTheShareOfTheTarget) {
  engine::store().setInteger("setMissionCurrent_Category", 2);
  engine::store().setDouble("setMission_Detail_MONEY_EARN", 2000);
  addMissionProgress(2, 500);
  EXPECT_EQ(getMissionProgress(2), 25.0f);
  addMissionProgress(2, 3000);
  EXPECT_EQ(getMissionProgress(2), 175.0f) << "progress may pass 100";
}

TEST_F(MissionTest, ReportsThatCountNothing) {
  engine::store().setInteger("setMissionCurrent_Category", 4);
  engine::store().setInteger("setMission_Detail_ATM_MONEY_COLLECT", 4);
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 2);
  addMissionProgress(3, 1);   // not the current category
  addMissionProgress(4, 0);   // nothing to add
  addMissionProgress(4, -2);  // negative
  addMissionProgress(7, 1);   // no such category
  EXPECT_EQ(getMissionProgress(3), 0.0f);
  EXPECT_EQ(getMissionProgress(4), 0.0f);
  EXPECT_TRUE(warnings().empty());
}

// A missing or broken target would divide by zero; it counts nothing and says so once.
TEST_F(MissionTest, TargetOfZeroOrBelowCountsNothing) {
  engine::store().setInteger("setMissionCurrent_Category", 1);
  addMissionProgress(1, 5);
  engine::store().setInteger("setMission_Detail_FLOOR_UPGRADE", -3);
  addMissionProgress(1, 5);
  EXPECT_EQ(getMissionProgress(1), 0.0f);
  EXPECT_EQ(warnings().size(), 1u);
}

}  // namespace
