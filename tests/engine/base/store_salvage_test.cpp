// A save that still reads but cannot stay in use (read-only, or rows out of key order) must keep every
// row it reads: copied into a fresh save, the original kept aside, one log line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/store_test_support.h"
#include "engine/store.h"
#include "support/log_capture.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using store_testing::readBytes;
using store_testing::scannedRows;
using store_testing::writeBytes;

// Root writes whatever the mode bits say, so a permission can only be tested without it.
bool permissionsApply() { return ::geteuid() != 0; }

class StoreSalvageFixture : public testing::Test {
 protected:
  // The store must hold every row of `rows` with its value, as a plain scan prints it.
  static void expectHolds(const engine::Store& store, const std::map<std::string, std::string>& rows) {
    for (const auto& [key, value] : rows) {
      EXPECT_TRUE(store.hasKey(key)) << key;
    }
  }

  // The fresh save takes writes, keeps them, and says nothing about it.
  void expectWritableAndKept(engine::Store& store) {
    log_.clear();
    store.setDouble("GameTotalCoin", 150.0);
    store.flush();
    store.close();
    ASSERT_TRUE(store.open(path_));
    EXPECT_EQ(store.getDouble("GameTotalCoin"), 150.0);
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
    EXPECT_FALSE(std::filesystem::exists(store_testing::salvageCopy(path_)));
  }

  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  const std::string path_ = dir_.file("save.db");
  const std::string aside_ = path_ + ".corrupt-1";
};

struct ReadOnlyCase {
  const char* name;
  bool needsPermissions;
  void (*make)(const std::string& path);
};

class ReadOnlySaveTest : public StoreSalvageFixture, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlySaveTest, ItsRowsGoIntoAFreshWritableSave) {
  if (GetParam().needsPermissions && !permissionsApply()) {
    GTEST_SKIP() << "runs as root, which may write a file whatever its mode";
  }
  store_testing::writePlayedSave(path_);
  const std::map<std::string, std::string> rows = scannedRows(path_);
  ASSERT_GT(rows.size(), 600u);
  GetParam().make(path_);
  const std::string original = readBytes(path_);
  log_.clear();

  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  const std::vector<std::string> lines = log_.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "store: moved save \"" + path_ + "\" aside to \"" + aside_ +
                          "\" (the file cannot be written); copied " + std::to_string(rows.size()) +
                          " entries into a fresh save");
  expectHolds(store, rows);
  EXPECT_EQ(store.getInteger("setHowManyTimeUpgrade_Store0"), 8);
  EXPECT_EQ(store.getString("ActiveDailyMissionTitle"), "Upgrade floors");
  EXPECT_EQ(readBytes(aside_), original);
  expectWritableAndKept(store);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ReadOnlySaveTest,
    testing::Values(
        // Byte 18 is the file format's write version; SQLite reads a newer one but never writes it.
        ReadOnlyCase{"WriteVersionSqliteCannotWrite", false,
                     [](const std::string& p) {
                       std::string bytes = readBytes(p);
                       bytes[18] = '\x7f';
                       writeBytes(p, bytes);
                     }},
        ReadOnlyCase{"FileWithoutWritePermission", true,
                     [](const std::string& p) { ::chmod(p.c_str(), 0444); }}),
    testing_support::rowName);

TEST_F(StoreSalvageFixture, AReadOnlySaveInAReadOnlyFolderKeepsItsRowsForTheSession) {
  if (!permissionsApply()) GTEST_SKIP() << "runs as root, which may write a folder whatever its mode";
  store_testing::writePlayedSave(path_);
  const std::map<std::string, std::string> rows = scannedRows(path_);
  ::chmod(path_.c_str(), 0444);
  ::chmod(dir_.path().c_str(), 0555);
  log_.clear();

  engine::Store store;
  EXPECT_FALSE(store.open(path_));
  ::chmod(dir_.path().c_str(), 0755);
  const std::vector<std::string> lines = log_.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("store: save \"" + path_ + "\" cannot stay in use (the file cannot be written)", 0), 0u)
      << lines[0];
  EXPECT_NE(lines[0].find("progress is kept in memory only"), std::string::npos) << lines[0];
  expectHolds(store, rows);
  EXPECT_EQ(scannedRows(path_), rows);
  EXPECT_FALSE(std::filesystem::exists(aside_));
  EXPECT_FALSE(std::filesystem::exists(store_testing::salvageCopy(path_)));
}

// A crash during a salvage leaves the copy beside the save; the next open settles it either way.
struct InterruptedCase {
  const char* name;
  // Whether the original had already moved aside when the process died.
  bool originalMoved;
};

class InterruptedSalvageTest : public StoreSalvageFixture,
                               public testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedSalvageTest, TheNextOpenFinishesOrDropsTheCopy) {
  {
    engine::Store store;
    ASSERT_TRUE(store.open(path_));
    store.setDouble("GameTotalCoin", 7.0);
    store.flush();
  }
  const std::string copy = store_testing::salvageCopy(path_);
  store_testing::writePlayedSave(copy);
  if (GetParam().originalMoved) std::filesystem::rename(path_, aside_);
  log_.clear();

  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  EXPECT_FALSE(std::filesystem::exists(copy));
  if (GetParam().originalMoved) {
    EXPECT_EQ(store.getDouble("GameTotalCoin"), 123456789.25);
    EXPECT_EQ(store.getInteger("setHowManyTimeUpgrade_Store9"), 17);
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"store: finished moving the salvaged copy \"" + copy +
                                                     "\" to \"" + path_ + "\""});
    EXPECT_EQ(store_testing::rawQuery(aside_, "SELECT value FROM kv WHERE key = 'GameTotalCoin'"),
              std::vector<std::string>{"7.0"});
  } else {
    EXPECT_EQ(store.getDouble("GameTotalCoin"), 7.0);
    EXPECT_FALSE(store.hasKey("setHowManyTimeUpgrade_Store9"));
    EXPECT_TRUE(log_.lines().empty());
  }
  expectWritableAndKept(store);
}

INSTANTIATE_TEST_SUITE_P(Crashes, InterruptedSalvageTest,
                         testing::Values(InterruptedCase{"BeforeTheOriginalMovedAside", false},
                                         InterruptedCase{"AfterTheOriginalMovedAside", true}),
                         testing_support::rowName);

enum class Verdict { Kept, Salvaged, MovedAside };

struct FlipCase {
  const char* name;
  // The byte changed is `offset` bytes into the first place the file holds `text`.
  const char* text;
  int offset;
  char replacement;
  Verdict verdict;
  // A key the store must hold afterwards (the changed key as it now reads), or null.
  const char* expectedKey;
};

class SaveByteFlipTest : public StoreSalvageFixture, public testing::WithParamInterface<FlipCase> {};

TEST_P(SaveByteFlipTest, NoKeyAScanReadsIsLostAndNoChangeIsSilent) {
  store_testing::writePlayedSave(path_);
  std::string bytes = readBytes(path_);
  const std::size_t at = bytes.find(GetParam().text);
  ASSERT_NE(at, std::string::npos) << GetParam().text;
  bytes[at + static_cast<std::size_t>(GetParam().offset)] = GetParam().replacement;
  writeBytes(path_, bytes);
  const std::map<std::string, std::string> readable = scannedRows(path_);
  log_.clear();

  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  const std::vector<std::string> lines = log_.lines();
  switch (GetParam().verdict) {
    case Verdict::Kept:
      EXPECT_TRUE(lines.empty()) << lines.front();
      expectHolds(store, readable);
      break;
    case Verdict::Salvaged:
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind("store: moved save \"" + path_ + "\" aside to \"" + aside_ +
                                   "\" (integrity check failed: ",
                               0),
                0u)
          << lines[0];
      EXPECT_NE(lines[0].find("copied " + std::to_string(readable.size()) + " entries into a fresh save"),
                std::string::npos)
          << lines[0];
      expectHolds(store, readable);
      EXPECT_EQ(readBytes(aside_), bytes);
      break;
    case Verdict::MovedAside:
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind("store: moved corrupt save \"" + path_ + "\"", 0), 0u) << lines[0];
      EXPECT_EQ(readBytes(aside_), bytes);
      break;
  }
  if (GetParam().expectedKey != nullptr) {
    EXPECT_TRUE(store.hasKey(GetParam().expectedKey));
  }
  expectWritableAndKept(store);
}

INSTANTIATE_TEST_SUITE_P(
    Flips, SaveByteFlipTest,
    testing::Values(
        // The case found in play: floor 0's level, its key out of order, read as unset.
        FlipCase{"KeyRaisedOutOfOrder", "setHowManyTimeUpgrade_Store0", 0, 'z', Verdict::Salvaged,
                 "zetHowManyTimeUpgrade_Store0"},
        FlipCase{"KeyLoweredOutOfOrder", "setPerItemFloorRewardPrize5", 0, 'A', Verdict::Salvaged,
                 "AetPerItemFloorRewardPrize5"},
        // Store8 becomes a second Store9, which the copy holds once.
        FlipCase{"KeyTurnedIntoItsNeighbour", "setHowManyTimeUpgrade_Store8", 27, '9', Verdict::Salvaged,
                 "setHowManyTimeUpgrade_Store9"},
        FlipCase{"CoinsKeyOutOfOrder", "GameTotalCoin", 9, 'Z', Verdict::Salvaged, "GameTotalZoin"},
        // Still in order: no check can see it, and a scan reads the key as the store does.
        FlipCase{"KeyChangedInOrder", "setWhichFactory", 14, 'z', Verdict::Kept, "setWhichFactorz"},
        FlipCase{"CharacterOfAString", "Upgrade floors", 3, 'X', Verdict::Kept, "ActiveDailyMissionTitle"},
        // The SQLite header's page size: the page structure itself no longer holds.
        FlipCase{"HeaderPageSize", "SQLite format 3", 17, '\x7f', Verdict::MovedAside, nullptr}),
    testing_support::rowName);

}  // namespace
