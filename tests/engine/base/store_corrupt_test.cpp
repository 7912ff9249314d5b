// Whatever sits at the save's path, open() must never crash, never delete it and never lose it.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/base/store_test_support.h"
#include "engine/store.h"
#include "engine/text.h"
#include "support/log_capture.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using store_testing::readBytes;
using store_testing::writeBytes;

// A fixed seed gives the same bytes on each run, and std::mt19937 gives the same sequence with any
// standard library, so a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// A real save with enough keys to span several pages; closed, so everything is in the main file.
void writeRealSave(const std::string& path) {
  engine::Store store;
  ASSERT_TRUE(store.open(path));
  for (int i = 0; i < 400; ++i) store.setString(engine::strprintf("key%d", i), std::string(40, 'v'));
  store.flush();
}

// A kv table for a database with a foreign application id, so that the id is what gets it refused.
// In a STRICT table an ANY column stores a value without converting it, which is how rows further
// down can carry an integer's type code and still hold text.
constexpr const char* kOurTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID;";

// One way to spoil the save. The makers capture nothing, so they convert to plain function
// pointers.
struct CorruptCase {
  const char* name;
  // Leaves something unusable at the path.
  void (*make)(const std::string& path);
  // Text the log line must give as the reason.
  const char* reason;
};

class StoreCorruptTest : public testing::TestWithParam<CorruptCase> {
 protected:
  // path_ is built from dir_, and members are initialised in the order they are declared, so dir_
  // has to stand above it.
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  const std::string path_ = dir_.file("save.db");
};

TEST_P(StoreCorruptTest, MovesTheFileAsideKeepsItAndStartsFresh) {
  GetParam().make(path_);
  // Some makers open a store themselves. Clearing here means that the lines counted below come
  // from the open() under test.
  log_.clear();
  const std::string original = readBytes(path_);
  // An empty file counts as a new save and would not be moved, so a maker that wrote nothing would
  // make the rest of the test pointless.
  ASSERT_FALSE(original.empty());

  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  EXPECT_TRUE(store.isOpen());
  // key1 is among the keys of the real save. Its absence shows that the new save starts empty,
  // even where parts of the old file could still be read.
  EXPECT_FALSE(store.hasKey("key1"));
  const std::string moved = path_ + ".corrupt-1";
  const std::vector<std::string> lines = log_.lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
  // line starts with this text.
  EXPECT_EQ(line.rfind("store: moved corrupt save \"" + path_ + "\" aside to \"" + moved + "\" (", 0), 0u)
      << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
  // The reason is part of the log line and must not split it in two.
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // Compared byte by byte: the checks made by open() may not change the file before it is moved.
  EXPECT_EQ(readBytes(moved), original);

  // The fresh save works and stays.
  store.setDouble("GameTotalCoin", 150.0);
  store.flush();
  store.close();
  log_.clear();
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(store.getDouble("GameTotalCoin"), 150.0);
  EXPECT_TRUE(log_.lines().empty());
  // Opening the fresh save again must not take it for a corrupt one, so there is no second moved
  // file and the first is unchanged.
  EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-2"));
  EXPECT_EQ(readBytes(moved), original);
}

// The rows go from files that are no database at all, over sound databases that are not ours or
// not of our version, to real saves with damaged content. Each has its own reason text, so a file
// that is refused by the wrong check fails the test.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreCorruptTest,
    testing::Values(
        CorruptCase{"RandomBytes", [](const std::string& p) { writeBytes(p, randomBytes(3 * 4096, 1)); },
                    "not a database"},
        CorruptCase{"TextFile", [](const std::string& p) { writeBytes(p, "this is not a save\n"); },
                    "not a database"},
        CorruptCase{"ForeignSqliteDatabase",
                    [](const std::string& p) {
                      // SQLite gives a new database the application id 0, and this one does not
                      // set another, so the id tells it apart from a save.
                      store_testing::rawQuery(p, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);");
                    },
                    "application id 0"},
        CorruptCase{"OtherApplicationId",
                    [](const std::string& p) {
                      store_testing::rawQuery(p,
                                              std::string(kOurTable) + "PRAGMA application_id = 305419896;");
                    },
                    "application id 305419896"},
        CorruptCase{"NewerSchemaVersion",
                    [](const std::string& p) {
                      writeRealSave(p);
                      // Only the version number of a good save is changed. Such a file may hold
                      // valid progress, which is why it is kept aside and not overwritten.
                      store_testing::rawQuery(p, "PRAGMA user_version = 2;");
                    },
                    "unknown schema version 2"},
        CorruptCase{"OurMarkWithoutOurTable",
                    [](const std::string& p) {
                      writeRealSave(p);
                      // The application id and version stay right, so the missing kv table is what
                      // has to be noticed.
                      store_testing::rawQuery(p, "ALTER TABLE kv RENAME TO other;");
                    },
                    "unreadable schema"},
        CorruptCase{"DamagedPage",
                    [](const std::string& p) {
                      writeRealSave(p);
                      std::string bytes = readBytes(p);
                      ASSERT_GT(bytes.size(), 4u * 4096);
                      // Replaces the third page and leaves the header page alone. The file
                      // therefore still opens as a database, and it takes the integrity check to
                      // find the damage. The size check above makes sure that there are pages
                      // beyond this one.
                      bytes.replace(2 * 4096, 4096, randomBytes(4096, 2));
                      writeBytes(p, bytes);
                    },
                    "integrity check failed"},
        CorruptCase{"TruncatedFile",
                    [](const std::string& p) {
                      writeRealSave(p);
                      const std::string bytes = readBytes(p);
                      // The header survives in the first half and still gives the full page count,
                      // which no longer fits the length of the file.
                      writeBytes(p, bytes.substr(0, bytes.size() / 2));
                    },
                    "malformed"}),
    testing_support::rowName);

class StoreFileTest : public testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  const std::string path_ = dir_.file("save.db");
};

TEST_F(StoreFileTest, EveryMovedFileIsKept) {
  // The two contents differ in size as well as in bytes, so a moved file cannot be taken for the
  // other one.
  const std::string first = randomBytes(5000, 3);
  const std::string second = randomBytes(7000, 4);
  engine::Store store;
  writeBytes(path_, first);
  ASSERT_TRUE(store.open(path_));
  store.close();
  // The store is closed first, so it no longer has the file open when the fresh save is
  // overwritten.
  writeBytes(path_, second);
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(readBytes(path_ + ".corrupt-1"), first);
  // The number at the end goes up, so the second corrupt file does not replace the first.
  EXPECT_EQ(readBytes(path_ + ".corrupt-2"), second);
  EXPECT_EQ(log_.lines().size(), 2u);
}

TEST_F(StoreFileTest, AnEmptyFileIsANewSaveNotACorruptOne) {
  // What a crash before the first commit can leave behind.
  writeBytes(path_, "");
  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  // The empty file has to become a working save: the value is written, the store closed, and the
  // value read back from disk.
  store.setInteger("setWhichFactory", 2);
  store.flush();
  store.close();
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(store.getInteger("setWhichFactory"), 2);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
}

TEST_F(StoreFileTest, OurFileIsMarkedAndVersioned) {
  writeRealSave(path_);
  // These marks are part of the file format. A build with another id or version would see existing
  // saves as foreign or unknown and move them aside, so a change here needs a way to take over old
  // saves.
  EXPECT_EQ(store_testing::rawQuery(path_, "PRAGMA application_id"), std::vector<std::string>{"1347898195"});
  EXPECT_EQ(store_testing::rawQuery(path_, "PRAGMA user_version"), std::vector<std::string>{"1"});
  // WAL mode is stored in the database file, so this separate connection sees it too.
  EXPECT_EQ(store_testing::rawQuery(path_, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(StoreFileTest, UnreadableRowsAreSkippedNamedAndLeftUntilWritten) {
  writeRealSave(path_);
  // A type code we do not know and an Integer that holds text.
  store_testing::rawQuery(path_,
                          "INSERT INTO kv VALUES('future', 9, 1); INSERT INTO kv VALUES('bad', 1, 'text');");
  log_.clear();
  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  // key399 is the last key written by writeRealSave; it shows that the unreadable rows do not stop
  // the others from loading.
  EXPECT_EQ(store.getString("key399"), std::string(40, 'v'));
  EXPECT_FALSE(store.hasKey("future"));
  EXPECT_FALSE(store.hasKey("bad"));
  // The names are listed in key order: "bad" stands before "future" although it was inserted
  // second.
  const std::vector<std::string> expected = {"store: skipped 2 unreadable entries of save \"" + path_ +
                                             "\": \"bad\", \"future\""};
  EXPECT_EQ(log_.lines(), expected);
  EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));

  // Flushes of other keys leave both rows as they were; a write of one of the keys replaces it.
  const std::string rowsSql =
      "SELECT key || '=' || type || ':' || value FROM kv WHERE key IN ('bad', 'future') "
      "ORDER BY key";
  // A flush that rewrote the whole table from memory would lose both rows, since the store did not
  // load them.
  store.setInteger("key0", 7);
  store.flush();
  store.close();
  EXPECT_EQ(store_testing::rawQuery(path_, rowsSql), (std::vector<std::string>{"bad=1:text", "future=9:1"}));
  ASSERT_TRUE(store.open(path_));
  store.setInteger("bad", 5);
  store.flush();
  store.close();
  // The write replaces the row named "bad" with a readable integer, while "future" keeps its
  // unknown type code.
  EXPECT_EQ(store_testing::rawQuery(path_, rowsSql), (std::vector<std::string>{"bad=1:5", "future=9:1"}));
}

TEST_F(StoreFileTest, ASingleUnreadableEntryIsNamedAndManyAreCounted) {
  writeRealSave(path_);
  store_testing::rawQuery(path_, "INSERT INTO kv VALUES('GameTotalCoin', 4, x'00ff');");
  log_.clear();
  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  store.close();
  // One entry takes the singular "entry"; the line further down for eight takes the plural.
  std::vector<std::string> expected = {"store: skipped 1 unreadable entry of save \"" + path_ +
                                       "\": \"GameTotalCoin\""};
  EXPECT_EQ(log_.lines(), expected);

  for (int i = 0; i < 7; ++i) {
    // The line break in these keys is a real one. The log line must show it as a backslash and an
    // n, so that it stays a single line.
    store_testing::rawQuery(path_, engine::strprintf("INSERT INTO kv VALUES('bad\n%d', 1, 'text');", i));
  }
  log_.clear();
  ASSERT_TRUE(store.open(path_));
  // Eight entries are unreadable: the one from before and seven new ones. The first five are named
  // in key order, where the capital G sorts before the small b, and the other three are only
  // counted.
  expected = {"store: skipped 8 unreadable entries of save \"" + path_ +
              "\": \"GameTotalCoin\", \"bad\\n0\", \"bad\\n1\", \"bad\\n2\", \"bad\\n3\" and 3 more"};
  EXPECT_EQ(log_.lines(), expected);
}

// How many readable and unreadable entries the save holds, and whether that is enough to give it
// up. The limit is more than half: 3 of 5 is moved aside, 3 of 6 is kept.
struct UnreadableShareCase {
  const char* name;
  int readable;
  int unreadable;
  bool movedAside;
};

class UnreadableShareTest : public StoreFileTest, public testing::WithParamInterface<UnreadableShareCase> {};

// Most entries unreadable is a damaged save: kept aside whole, and the game starts a fresh one.
TEST_P(UnreadableShareTest, MostlyUnreadableIsMovedAsideOtherwiseKept) {
  {
    // The inner block destroys this store before rows are added behind its back and the file is
    // read, so no open store holds the save at that point.
    engine::Store store;
    ASSERT_TRUE(store.open(path_));
    for (int i = 0; i < GetParam().readable; ++i) store.setDouble(engine::strprintf("good%d", i), 1.5);
    store.flush();
  }
  for (int i = 0; i < GetParam().unreadable; ++i) {
    store_testing::rawQuery(path_, engine::strprintf("INSERT INTO kv VALUES('bad%d', 1, 'text');", i));
  }
  // Read after the bad rows are in, since this is the content that the moved file must have.
  const std::string original = readBytes(path_);
  log_.clear();
  engine::Store store;
  ASSERT_TRUE(store.open(path_));
  // Each row has at least one unreadable entry, so one line is due either way: the move or the
  // skip.
  ASSERT_EQ(log_.lines().size(), 1u);
  const std::string total = std::to_string(GetParam().readable + GetParam().unreadable);
  if (GetParam().movedAside) {
    EXPECT_EQ(readBytes(path_ + ".corrupt-1"), original);
    EXPECT_NE(log_.lines()[0].find("(" + std::to_string(GetParam().unreadable) + " of " + total +
                                   " entries unreadable)"),
              std::string::npos)
        << log_.lines()[0];
    // Readable entries are not carried over into the fresh save; they stay in the file that was
    // moved aside.
    EXPECT_FALSE(store.hasKey("good0"));
  } else {
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
    EXPECT_EQ(log_.lines()[0].rfind("store: skipped " + std::to_string(GetParam().unreadable), 0), 0u);
    // The rows that are kept have at least three readable entries, so good0 exists in each of them
    // and must load in spite of its unreadable neighbours.
    EXPECT_EQ(store.getDouble("good0"), 1.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, UnreadableShareTest,
                         testing::Values(UnreadableShareCase{"AllOfThem", 0, 3, true},
                                         UnreadableShareCase{"OneOverHalf", 2, 3, true},
                                         UnreadableShareCase{"Half", 3, 3, false},
                                         UnreadableShareCase{"UnderHalf", 3, 2, false},
                                         UnreadableShareCase{"OneOfMany", 400, 1, false}),
                         testing_support::rowName);

}  // namespace
