// The daily-mission generator: category by sequence number, details, texts, prize and progress.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
  MissionCategory category;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class MissionSequenceTest : public state_test::StateTest, public testing::WithParamInterface<SequenceCase> {};

// Numbers 0 to 4 name their category directly. Later ones take the first divisor that fits: 5
// gives category 1, 6 gives 2, 7 gives 3 and 8 gives 4. So 35 is 1 although 7 divides it, and 24
// is 2 although 8 does.
TEST_P(MissionSequenceTest, PicksTheCategoryByTheFirstMatchingRule) {
  setHowManyUnlockFactoryShuttor(3);
  setMissionCurrent(GetParam().k);
  CreateMission();
  EXPECT_EQ(getMissionCurrent_Category(), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, MissionSequenceTest,
    testing::Values(SequenceCase{"First", 0, MissionCategory::AllotManager},
                    SequenceCase{"One", 1, MissionCategory::UpgradeFloor},
                    SequenceCase{"Two", 2, MissionCategory::EarnCoins},
                    SequenceCase{"Three", 3, MissionCategory::WatchVideos},
                    SequenceCase{"Four", 4, MissionCategory::CollectFromAtm},
                    SequenceCase{"ThirtyFiveFiveBeforeSeven", 35, MissionCategory::UpgradeFloor},
                    SequenceCase{"TwentyFour", 24, MissionCategory::EarnCoins},
                    SequenceCase{"Sixteen", 16, MissionCategory::CollectFromAtm},
                    SequenceCase{"Fourteen", 14, MissionCategory::WatchVideos},
                    SequenceCase{"Ten", 10, MissionCategory::UpgradeFloor},
                    SequenceCase{"TwelveSixBeforeEight", 12, MissionCategory::EarnCoins},
                    SequenceCase{"TwentyOne", 21, MissionCategory::WatchVideos},
                    SequenceCase{"Eight", 8, MissionCategory::CollectFromAtm}),
    testing_support::rowName);

class MissionTest : public state_test::StateTest {
 protected:
  // Seeding comes right before the generation, so the same seed, number and saved state give the
  // same mission.
  static void createUnderSeed(std::uint64_t seed, int k) {
    engine::seedRandom(seed);
    setMissionCurrent(k);
    CreateMission();
  }

  // Generates mission k under each seed until accept holds; false when no seed of the range gives it.
  template <typename Accept>
  bool createUntil(int k, Accept accept) {
    // The bound turns a draw that never comes into a failed test instead of an endless loop. On
    // success the accepted mission stays in the store for the caller to inspect.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      createUnderSeed(seed, k);
      if (accept()) return true;
    }
    return false;
  }
};

// The floor named is the number of open floors plus one, but at least the second: 0 and 1 open
// floors both give the 2nd, 8 give the 9th.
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
  EXPECT_EQ(getMissionCurrent_Category(), MissionCategory::AllotManager);
  EXPECT_EQ(getMission_Detail_MANAGER_ALLOT(), 5);
  EXPECT_EQ(GetMissionTextDesc(), "");
}

// The target is the floor's present level plus 20, here 6 + 20 = 26, and the level at creation is
// kept beside it. Floors are numbered from 0 in the setters but from 1 in the mission's detail and
// text.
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
  // The floor is drawn among the five open ones, so seeds are tried until the third comes up. Its
  // level is stored at index 2, and 13 + 20 = 33.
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
  // Equality of the sets checks both sides: no locked floor is drawn, and none of the open ones is
  // left out.
  EXPECT_EQ(floors, (std::set<int>{1, 2, 3}));
}

// With no manager the income is 4: prize 4 x (20..25), earn target 4 x (500..1000).
TEST_F(MissionTest, PrizeAndEarnTargetFollowTheIncome) {
  // These coins are the balance when the mission is made, and it must be remembered as the
  // starting point for earnings.
  INCTotalCoin(1234);
  std::set<double> prizes;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    createUnderSeed(seed, 2);
    prizes.insert(getMissionPrizeAmount());
    const double amount = getMission_Detail_MONEY_EARN();
    EXPECT_GE(amount, 2000);
    EXPECT_LE(amount, 4000);
    // A multiple of 4 shows that the income was multiplied by a whole number.
    EXPECT_EQ(std::fmod(amount, 4.0), 0.0);
    EXPECT_EQ(getMissionLastMonearn(), 1234);
    EXPECT_TRUE(std::regex_match(GetMissionTextDesc(), std::regex("Earn [234]\\.[0-9]K "))) << GetMissionTextDesc();
  }
  EXPECT_EQ(prizes, (std::set<double>{80, 84, 88, 92, 96, 100}));
}

// Video counts are 2 or 3 and ATM counts 3 to 5. The ATM mission is made without a new seed, so it
// goes on with the random sequence the video mission left.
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
  std::set<std::optional<MissionCategory>> categories;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    createUnderSeed(seed, 11);
    categories.insert(getMissionCurrent_Category());
  }
  EXPECT_EQ(categories, (std::set<std::optional<MissionCategory>>{MissionCategory::WatchVideos,
                                                                   MissionCategory::CollectFromAtm}));
}

TEST_F(MissionTest, SameSeedSameMission) {
  setHowManyUnlockFactoryShuttor(6);
  engine::seedRandom(99);
  setMissionCurrent(5);
  CreateMission();
  const std::string text = GetMissionTextDesc();
  const double prize = getMissionPrizeAmount();
  // Starting the sequence again must repeat both the text and the prize; the mission number 5 is
  // still stored.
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
  for (const MissionCategory category : kAllMissionCategories) EXPECT_EQ(getMissionProgress(category), 0.0f);
}

TEST_F(MissionTest, ManagerMissionForFloorFourTakesFourReports) {
  setHowManyUnlockFactoryShuttor(3);
  setMissionCurrent(0);
  CreateMission();
  ASSERT_EQ(getMission_Detail_MANAGER_ALLOT(), 4);
  for (int report = 1; report <= 4; ++report) {
    addMissionProgress(MissionCategory::AllotManager, 1);
    EXPECT_EQ(getMissionProgress(MissionCategory::AllotManager), 25.0f * static_cast<float>(report));
  }
}

TEST_F(MissionTest, VideoMissionOfThreeCompletesAfterThreeVideos) {
  engine::store().setInteger("setMissionCurrent_Category", 3);
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 3);
  addMissionProgress(MissionCategory::WatchVideos, 1);
  addMissionProgress(MissionCategory::WatchVideos, 1);
  EXPECT_LT(getMissionProgress(MissionCategory::WatchVideos), 100.0f);
  addMissionProgress(MissionCategory::WatchVideos, 1);
  EXPECT_GE(getMissionProgress(MissionCategory::WatchVideos), 100.0f);
}

TEST_F(MissionTest, EarnProgressIsTheShareOfTheTarget) {
  engine::store().setInteger("setMissionCurrent_Category", 2);
  engine::store().setDouble("setMission_Detail_MONEY_EARN", 2000);
  addMissionProgress(MissionCategory::EarnCoins, 500);
  EXPECT_EQ(getMissionProgress(MissionCategory::EarnCoins), 25.0f);
  addMissionProgress(MissionCategory::EarnCoins, 3000);
  EXPECT_EQ(getMissionProgress(MissionCategory::EarnCoins), 175.0f) << "progress may pass 100";
}

TEST_F(MissionTest, ReportsThatCountNothing) {
  engine::store().setInteger("setMissionCurrent_Category", 4);
  engine::store().setInteger("setMission_Detail_ATM_MONEY_COLLECT", 4);
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 2);
  addMissionProgress(MissionCategory::WatchVideos, 1);   // not the current category
  addMissionProgress(MissionCategory::CollectFromAtm, 0);   // nothing to add
  addMissionProgress(MissionCategory::CollectFromAtm, -2);  // negative
  EXPECT_EQ(getMissionProgress(MissionCategory::WatchVideos), 0.0f);
  EXPECT_EQ(getMissionProgress(MissionCategory::CollectFromAtm), 0.0f);
  EXPECT_TRUE(warnings().empty());
}

// A missing or broken target would divide by zero; it counts nothing and says so once.
TEST_F(MissionTest, TargetOfZeroOrBelowCountsNothing) {
  engine::store().setInteger("setMissionCurrent_Category", 1);
  addMissionProgress(MissionCategory::UpgradeFloor, 5);
  engine::store().setInteger("setMission_Detail_FLOOR_UPGRADE", -3);
  addMissionProgress(MissionCategory::UpgradeFloor, 5);
  EXPECT_EQ(getMissionProgress(MissionCategory::UpgradeFloor), 0.0f);
  EXPECT_EQ(warnings().size(), 1u);
}

// The category arrives as a stored number; a number that names none is no mission: no report counts,
// its progress reads 0, and reading it again and again logs it once.
struct StoredCategoryCase {
  const char* name;
  int stored;
  std::optional<MissionCategory> category;
};

void PrintTo(const StoredCategoryCase& c, std::ostream* os) { *os << c.name; }

class StoredCategoryTest : public state_test::StateTest,
                           public testing::WithParamInterface<StoredCategoryCase> {};

TEST_P(StoredCategoryTest, ANumberNamingNoCategoryCountsNoReportAndIsLoggedOnce) {
  const StoredCategoryCase& c = GetParam();
  engine::store().setInteger("setMissionCurrent_Category", c.stored);
  engine::store().setInteger("setMission_Detail_MANAGER_ALLOT", 4);
  engine::store().setInteger("setMission_Detail_FLOOR_UPGRADE", 4);
  engine::store().setDouble("setMission_Detail_MONEY_EARN", 4);
  engine::store().setInteger("setMission_Detail_WATCH_VIDEO", 4);
  engine::store().setInteger("setMission_Detail_ATM_MONEY_COLLECT", 4);
  for (int read = 0; read < 3; ++read) EXPECT_EQ(getMissionCurrent_Category(), c.category);
  for (const MissionCategory category : kAllMissionCategories) addMissionProgress(category, 1);
  for (const MissionCategory category : kAllMissionCategories) {
    EXPECT_EQ(getMissionProgress(category), category == c.category ? 25.0f : 0.0f)
        << missionCategoryIndex(category);
  }
  EXPECT_EQ(getCurrentMissionProgress(), c.category.has_value() ? 25.0f : 0.0f);
  if (c.category.has_value()) {
    EXPECT_TRUE(warnings().empty());
  } else {
    const std::string line =
        "state: setMissionCurrent_Category " + std::to_string(c.stored) + " names no kind; ignored";
    EXPECT_EQ(warnings(), std::vector<std::string>{line});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, StoredCategoryTest,
    testing::Values(StoredCategoryCase{"BelowAllotManager", -1, std::nullopt},
                    StoredCategoryCase{"AllotManager", 0, MissionCategory::AllotManager},
                    StoredCategoryCase{"CollectFromAtm", 4, MissionCategory::CollectFromAtm},
                    StoredCategoryCase{"PastCollectFromAtm", 5, std::nullopt},
                    StoredCategoryCase{"Seven", 7, std::nullopt}),
    testing_support::rowName);

}  // namespace
