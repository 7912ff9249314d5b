/*
 * Exercises a key-value store through its public calls, both in memory and across a close and
 * reopen of its save. The parameterised tests carry values in a variant, whose held alternative
 * selects the setter, the getter and the expected stored type, so one test body serves the whole
 * table. Tests about durability write, flush or commit, let go of the file, and then look at it
 * through a second store, because a save open in one store is refused to another. A log capture
 * runs beside them, since many cases also pin down how many lines the store may log.
 */
#include "engine/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/base/store_test_support.h"
#include "engine/text.h"
#include "support/log_capture.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

using engine::Store;
using engine::StoreType;
using Value = std::variant<bool, std::int32_t, float, double, std::string>;

constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();

// Calls the setter that belongs to the alternative the variant holds. The type of the literal in a
// test table therefore matters: 0.5f goes through setFloat, while 0.5 goes through setDouble and
// is stored as another type.
void write(Store& store, const std::string& key, const Value& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) store.setBool(key, v);
        if constexpr (std::is_same_v<T, std::int32_t>) store.setInteger(key, v);
        if constexpr (std::is_same_v<T, float>) store.setFloat(key, v);
        if constexpr (std::is_same_v<T, double>) store.setDouble(key, v);
        if constexpr (std::is_same_v<T, std::string>) store.setString(key, v);
      },
      value);
}

// Wraps the getter's result in a Value whose alternative follows from the requested type, not from
// the type stored under the key. That lets the mismatch tests ask for a conversion and compare its
// result, type included.
Value read(const Store& store, const std::string& key, StoreType type) {
  switch (type) {
    case StoreType::Bool:
      return store.getBool(key);
    case StoreType::Integer:
      return store.getInteger(key);
    case StoreType::Float:
      return store.getFloat(key);
    case StoreType::Double:
      return store.getDouble(key);
    case StoreType::String:
      return store.getString(key);
  }
  // Reached only if the type is none of the enumerators above; the default Value then holds the
  // bool false.
  return {};
}

// Relies on StoreType numbering its enumerators in the order of Value's alternatives: a held
// double has index 3, which must be StoreType::Double. Reordering either list alone would make the
// tests ask for the wrong type.
StoreType typeOf(const Value& value) { return static_cast<StoreType>(value.index()); }

// Exact equality: floating values compare bit for bit, so -0.0 and NaN count too.
testing::AssertionResult sameValue(const Value& expected, const Value& actual) {
  // Has to come before the visit, because std::get below throws when the two variants hold
  // different alternatives.
  if (expected.index() != actual.index()) return testing::AssertionFailure() << "different types";
  bool same = false;
  std::string shown;
  std::visit(
      [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        const T& a = std::get<T>(actual);
        if constexpr (std::is_floating_point_v<T>) {
          // An == would accept 0.0 for -0.0, whose sign bit differs, and would reject NaN against
          // itself. The bytes settle the first case; the isnan pair accepts a NaN with any payload
          // bits.
          same = std::memcmp(&e, &a, sizeof(T)) == 0 || (std::isnan(e) && std::isnan(a));
          shown = engine::shortestDouble(static_cast<double>(a));
        } else if constexpr (std::is_same_v<T, std::string>) {
          same = e == a;
          // Cut to 60 characters so that a failure on the 100000-character row stays readable.
          shown = '"' + a.substr(0, 60) + '"';
        } else {
          same = e == a;
          shown = std::to_string(a);
        }
      },
      expected);
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "read back " << shown;
}

// Gives a test its own temporary folder, a log capture and a save path at which no file exists
// yet.
class StoreTest : public testing::Test {
 protected:
  // What a new process would find in the file right now.
  std::unique_ptr<Store> reopened() const {
    // A store still holding the save would make this open fail, so callers close or destroy theirs
    // first. A failed open is recorded as a test failure but the pointer is still not null, so the
    // caller can go on reading from it.
    auto fresh = std::make_unique<Store>();
    EXPECT_TRUE(fresh->open(path_));
    return fresh;
  }

  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  // Must stay declared after dir_: members are initialised in declaration order, and this
  // initialiser calls into dir_.
  const std::string path_ = dir_.file("save.db");
};

struct RoundTripCase {
  const char* name;
  Value value;
};

class StoreRoundTripTest : public StoreTest, public testing::WithParamInterface<RoundTripCase> {};

// The first read checks the value held in memory, the second what was loaded from the file. A
// fault in how a value is saved would show only in the second.
TEST_P(StoreRoundTripTest, ReadsBackExactlyInMemoryAndAfterReopen) {
  const Value& value = GetParam().value;
  Store store;
  ASSERT_TRUE(store.open(path_));
  write(store, "key", value);
  EXPECT_TRUE(sameValue(value, read(store, "key", typeOf(value))));
  store.flush();
  // Releases the save, which reopened() could not open otherwise.
  store.close();

  const auto again = reopened();
  EXPECT_TRUE(sameValue(value, read(*again, "key", typeOf(value))));
  StoreType type = StoreType::Bool;
  // Checks the type loaded from the file as well as the value. A row such as 150.0 must come back
  // as a Double, not as an Integer that happens to convert to the same number.
  ASSERT_TRUE(again->typeOf("key", type));
  EXPECT_EQ(type, typeOf(value));
  EXPECT_TRUE(log_.lines().empty());
}

// Strings are built as std::string because a bare literal is a pointer, which a variant with a
// bool alternative can take as true. The row with the NUL passes its length, 3, since the
// constructor would otherwise stop after the first character. The numeric rows cover range ends,
// signed zero, infinities and NaN, where a detour through text or another width could lose
// something.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreRoundTripTest,
    testing::Values(RoundTripCase{"BoolTrue", true}, RoundTripCase{"BoolFalse", false},
                    RoundTripCase{"IntegerZero", std::int32_t{0}}, RoundTripCase{"IntegerMax", INT32_MAX},
                    RoundTripCase{"IntegerMin", INT32_MIN}, RoundTripCase{"FloatDecimal", 4.28f},
                    RoundTripCase{"FloatSmallestSubnormal", std::numeric_limits<float>::denorm_min()},
                    RoundTripCase{"FloatLargest", std::numeric_limits<float>::max()},
                    RoundTripCase{"FloatNegativeZero", -0.0f}, RoundTripCase{"FloatInfinity", kFloatInf},
                    RoundTripCase{"DoubleDecimal", 74.74999845027924}, RoundTripCase{"DoubleHuge", 1e300},
                    RoundTripCase{"DoubleNegativeZero", -0.0}, RoundTripCase{"DoubleWholeNumber", 150.0},
                    RoundTripCase{"DoubleNaN", kDoubleNaN},
                    RoundTripCase{"DoubleMinusInfinity", -std::numeric_limits<double>::infinity()},
                    RoundTripCase{"StringEmpty", std::string()},
                    RoundTripCase{"StringLeadingZeros", std::string("007")},
                    RoundTripCase{"StringNumberLike", std::string("1e3")},
                    RoundTripCase{"StringUtf8", std::string("Frohe Weihnachten \xE2\x9C\x93")},
                    RoundTripCase{"StringWithNul", std::string("a\0b", 3)},
                    RoundTripCase{"StringLong", std::string(100000, 'x')},
                    RoundTripCase{"StringQuotes", std::string("it's \"quoted\"; DROP TABLE kv")}),
    testing_support::rowName);

TEST_F(StoreTest, UnsetKeysReadAsTheEmptyValue) {
  Store memoryOnly;
  Store onDisk;
  ASSERT_TRUE(onDisk.open(path_));
  // The same expectations hold with and without a file, so callers need not know whether the open
  // succeeded.
  for (Store* store : {&memoryOnly, &onDisk}) {
    EXPECT_FALSE(store->getBool("GameTotalCoin"));
    EXPECT_EQ(store->getInteger("GameTotalCoin"), 0);
    EXPECT_EQ(store->getFloat("GameTotalCoin"), 0.0f);
    EXPECT_EQ(store->getDouble("GameTotalCoin"), 0.0);
    EXPECT_EQ(store->getString("GameTotalCoin"), "");
    EXPECT_FALSE(store->hasKey("GameTotalCoin"));
    // Starts as String, but only the returned false counts here: it is how typeOf says that the
    // key is unset.
    StoreType type = StoreType::String;
    EXPECT_FALSE(store->typeOf("GameTotalCoin", type));
  }
  // Reading an unset key is no type mismatch.
  EXPECT_TRUE(log_.lines().empty());
}

// The three keys differ only in the case of the first letter or in a trailing space. If the store
// folded case or trimmed, a later write would overwrite an earlier one and the first reads would
// fail.
TEST_F(StoreTest, KeysAreExactAndCaseSensitive) {
  Store store;
  store.setDouble("factory0Manager1Prize", 1.0);
  store.setDouble("Factory0Manager1Prize", 2.0);
  store.setDouble("factory0Manager1Prize ", 3.0);
  EXPECT_EQ(store.getDouble("factory0Manager1Prize"), 1.0);
  EXPECT_EQ(store.getDouble("Factory0Manager1Prize"), 2.0);
  EXPECT_EQ(store.getDouble("factory0Manager1Prize "), 3.0);
}

TEST_F(StoreTest, ReopenLoadsEveryKeyAndTheLastWriteWins) {
  {
    Store store;
    ASSERT_TRUE(store.open(path_));
    for (int i = 0; i < 500; ++i) {
      store.setInteger(engine::strprintf("setHowManyTimeUpgrade_Store%d", i), i);
      store.setDouble(engine::strprintf("setHowManyCoinToUpgrade_Store%d", i), i * 1.5);
      store.setString(engine::strprintf("name%d", i), engine::strprintf("item %d", i));
    }
    // Puts the first version of all 1500 keys into the file, so the changes to key 7 below have to
    // replace a saved row rather than add one.
    store.flush();
    // Rewritten with another type after the first flush: the type changes with the value.
    store.setString("setHowManyTimeUpgrade_Store7", "seven");
    // Replaces the string before any flush has saved it. In the file the key goes from Integer 7
    // to Integer 77, and no trace of "seven" may remain.
    store.setInteger("setHowManyTimeUpgrade_Store7", 77);
    store.flush();
  }
  // The block above has ended and destroyed the first store, which frees the save for this one.
  const auto store = reopened();
  for (int i = 0; i < 500; ++i) {
    // Key 7 no longer equals its index; its value, 77, is checked after the loop.
    if (i != 7) {
      ASSERT_EQ(store->getInteger(engine::strprintf("setHowManyTimeUpgrade_Store%d", i)), i);
    }
    ASSERT_EQ(store->getDouble(engine::strprintf("setHowManyCoinToUpgrade_Store%d", i)), i * 1.5);
    ASSERT_EQ(store->getString(engine::strprintf("name%d", i)), engine::strprintf("item %d", i));
  }
  EXPECT_EQ(store->getInteger("setHowManyTimeUpgrade_Store7"), 77);
  EXPECT_TRUE(log_.lines().empty());
}

// The expected value must hold the alternative that readAs names, since sameValue compares types
// before contents. An Integer read as Double expects 42.0, not 42.
struct MismatchCase {
  const char* name;
  Value written;
  StoreType readAs;
  Value expected;
};

class StoreMismatchTest : public StoreTest, public testing::WithParamInterface<MismatchCase> {};

// The store is never opened, so the conversions are tested on values in memory. Two identical
// mismatched reads must give the same result and one log line between them; the third read uses
// the written type and adds none.
TEST_P(StoreMismatchTest, ConvertsAndLogsOnce) {
  const MismatchCase& c = GetParam();
  Store store;
  write(store, "key", c.written);
  EXPECT_TRUE(sameValue(c.expected, read(store, "key", c.readAs)));
  EXPECT_TRUE(sameValue(c.expected, read(store, "key", c.readAs)));
  // Still the written type: a mismatched read changes nothing.
  EXPECT_TRUE(sameValue(c.written, read(store, "key", typeOf(c.written))));
  ASSERT_EQ(log_.lines().size(), 1u);
}

// Numbers going to Integer drop their fraction toward zero, so -3.99 gives -3, and clamp at the
// ends of the range, so 1e12 gives INT32_MAX; NaN gives 0. A string counts as a number only if all
// of it parses: "-7.5" gives -7, but "12abc" and " 12" give zero. As a Bool, the string "true" is
// true while "yes" is false.
INSTANTIATE_TEST_SUITE_P(
    Conversions, StoreMismatchTest,
    testing::Values(
        MismatchCase{"IntegerAsDouble", std::int32_t{42}, StoreType::Double, 42.0},
        MismatchCase{"IntegerAsFloat", std::int32_t{-7}, StoreType::Float, -7.0f},
        MismatchCase{"IntegerZeroAsBool", std::int32_t{0}, StoreType::Bool, false},
        MismatchCase{"IntegerAsBool", std::int32_t{5}, StoreType::Bool, true},
        MismatchCase{"IntegerAsString", std::int32_t{-12}, StoreType::String, std::string("-12")},
        MismatchCase{"DoubleAsIntegerTruncates", 3.99, StoreType::Integer, std::int32_t{3}},
        MismatchCase{"NegativeDoubleAsIntegerTruncatesTowardZero", -3.99, StoreType::Integer,
                     std::int32_t{-3}},
        MismatchCase{"HugeDoubleAsIntegerClamps", 1e12, StoreType::Integer, INT32_MAX},
        MismatchCase{"HugeNegativeDoubleAsIntegerClamps", -1e12, StoreType::Integer, INT32_MIN},
        MismatchCase{"NaNAsInteger", kDoubleNaN, StoreType::Integer, std::int32_t{0}},
        MismatchCase{"NaNAsBool", kDoubleNaN, StoreType::Bool, false},
        MismatchCase{"DoubleAsFloat", 0.1, StoreType::Float, 0.1f},
        MismatchCase{"HugeDoubleAsFloat", 1e300, StoreType::Float, kFloatInf},
        MismatchCase{"DoubleAsString", 4.28, StoreType::String, std::string("4.28")},
        MismatchCase{"FloatAsDouble", 0.5f, StoreType::Double, 0.5},
        MismatchCase{"FloatAsInteger", 2.75f, StoreType::Integer, std::int32_t{2}},
        MismatchCase{"FloatAsString", 4.28f, StoreType::String, std::string("4.28")},
        MismatchCase{"BoolAsInteger", true, StoreType::Integer, std::int32_t{1}},
        MismatchCase{"BoolAsString", true, StoreType::String, std::string("true")},
        MismatchCase{"NumericStringAsInteger", std::string("150"), StoreType::Integer, std::int32_t{150}},
        MismatchCase{"DecimalStringAsInteger", std::string("-7.5"), StoreType::Integer, std::int32_t{-7}},
        MismatchCase{"DecimalStringAsDouble", std::string("2.5"), StoreType::Double, 2.5},
        MismatchCase{"ExponentStringAsFloat", std::string("1e3"), StoreType::Float, 1000.0f},
        MismatchCase{"TrailingTextAsInteger", std::string("12abc"), StoreType::Integer, std::int32_t{0}},
        MismatchCase{"LeadingBlankAsDouble", std::string(" 12"), StoreType::Double, 0.0},
        MismatchCase{"EmptyStringAsInteger", std::string(), StoreType::Integer, std::int32_t{0}},
        MismatchCase{"TrueStringAsBool", std::string("true"), StoreType::Bool, true},
        MismatchCase{"ZeroStringAsBool", std::string("0"), StoreType::Bool, false},
        MismatchCase{"WordStringAsBool", std::string("yes"), StoreType::Bool, false}),
    testing_support::rowName);

TEST_F(StoreTest, MismatchIsLoggedOncePerKeyWithBothTypes) {
  Store store;
  store.setDouble("set_TotalTransportation_StorageCapacity_HowManyTimes", 3.0);
  store.setDouble("setHowManyTimeUpgrade_Store0", 1.0);
  EXPECT_EQ(store.getInteger("set_TotalTransportation_StorageCapacity_HowManyTimes"), 3);
  EXPECT_EQ(store.getInteger("set_TotalTransportation_StorageCapacity_HowManyTimes"), 3);
  // Asks for a third type on a key already reported. No line for Float is expected, so the limit
  // is one per key and not one per pair of types.
  EXPECT_EQ(store.getFloat("set_TotalTransportation_StorageCapacity_HowManyTimes"), 3.0f);
  EXPECT_EQ(store.getInteger("setHowManyTimeUpgrade_Store0"), 1);
  const std::vector<std::string> expected = {
      "store: key \"set_TotalTransportation_StorageCapacity_HowManyTimes\" written as Double, read as "
      "Integer",
      "store: key \"setHowManyTimeUpgrade_Store0\" written as Double, read as Integer"};
  EXPECT_EQ(log_.lines(), expected);
}

// Nested units with a flush at every level; closing drops what is not durable, as a crash would.
void writeNestedUnit(Store& store, bool commitOutermost) {
  // Written before the unit but not flushed, so it is still pending when the unit begins. It then
  // shares the unit's fate: absent from the file without the outer commit, present with it.
  store.setInteger("before", 1);
  store.beginUnit();
  store.setInteger("a", 1);
  store.flush();
  {
    // The guard holds an inner unit for this scope only. Its end closes the inner level and leaves
    // the outer one open, so "b" is still not durable afterwards.
    engine::StoreUnit inner(store);
    store.setInteger("b", 2);
    store.flush();
  }
  // Readers of this store see the unit's writes at once.
  EXPECT_EQ(store.getInteger("b"), 2);
  // No flush follows, so the commit itself has to bring the held-back writes to the file before
  // close() drops whatever is pending.
  if (commitOutermost) store.commitUnit();
  store.close();
}

TEST_F(StoreTest, FlushInsideAUnitWaitsForTheOutermostCommit) {
  Store store;
  ASSERT_TRUE(store.open(path_));
  writeNestedUnit(store, false);
  {
    // Lives in its own block because it holds the save while it exists, and the store has to open
    // the same path again right after.
    const auto file = reopened();
    EXPECT_FALSE(file->hasKey("before"));
    EXPECT_FALSE(file->hasKey("a"));
    EXPECT_FALSE(file->hasKey("b"));
  }
  ASSERT_TRUE(store.open(path_));
  // The first run closed the store with its outer unit still open. Had that depth survived the
  // reopen, this commit would not be the outermost one and the three keys would be missing from
  // the file.
  writeNestedUnit(store, true);
  const auto file = reopened();
  EXPECT_EQ(file->getInteger("before"), 1);
  EXPECT_EQ(file->getInteger("a"), 1);
  EXPECT_EQ(file->getInteger("b"), 2);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, UnmatchedCommitIsLoggedAndIgnored) {
  Store store;
  ASSERT_TRUE(store.open(path_));
  store.commitUnit();
  EXPECT_EQ(log_.lines().size(), 1u);
  // The depth did not go below zero: the next unit still holds back its writes.
  store.beginUnit();
  // If the stray commit had taken the depth to -1, beginUnit would only have raised it to 0, and
  // the flush below would have written this key.
  store.setInteger("a", 1);
  store.flush();
  store.close();
  EXPECT_FALSE(reopened()->hasKey("a"));
}

TEST_F(StoreTest, CloseDropsUnflushedWritesAndLeavesAnEmptyMemoryStore) {
  Store store;
  ASSERT_TRUE(store.open(path_));
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(store.path(), path_);
  store.setInteger("flushed", 1);
  store.flush();
  store.setInteger("unflushed", 2);
  store.beginUnit();
  store.setInteger("inUnit", 3);
  // Closes with one plain write pending and one unit open, and must drop both.
  store.close();

  EXPECT_FALSE(store.isOpen());
  EXPECT_FALSE(store.hasKey("flushed"));
  // The store has no file now, so this write and its flush stay in memory. The check on the
  // reopened save makes sure that they did not reach the old path.
  store.setInteger("memory", 4);
  store.flush();
  EXPECT_EQ(store.getInteger("memory"), 4);

  const auto file = reopened();
  EXPECT_EQ(file->getInteger("flushed"), 1);
  EXPECT_FALSE(file->hasKey("unflushed"));
  EXPECT_FALSE(file->hasKey("inUnit"));
  EXPECT_FALSE(file->hasKey("memory"));
}

TEST_F(StoreTest, ReopeningDiscardsUnflushedWrites) {
  Store store;
  ASSERT_TRUE(store.open(path_));
  store.setInteger("flushed", 1);
  store.flush();
  store.setInteger("flushed", 5);
  store.setInteger("unflushed", 2);
  // Opens the path this very store already holds, without a close. That must succeed, although
  // another store would be refused, and it must replace the values in memory with those in the
  // file: 1 again, not 5.
  ASSERT_TRUE(store.open(path_));
  EXPECT_EQ(store.getInteger("flushed"), 1);
  EXPECT_FALSE(store.hasKey("unflushed"));
  // Nothing is left pending from before the reopen.
  store.flush();
  store.close();
  // A leftover pending write would have been saved by the flush above and would show up here as 5.
  EXPECT_EQ(reopened()->getInteger("flushed"), 1);
}

TEST_F(StoreTest, ASaveOpenElsewhereIsNeitherSharedNorMoved) {
  Store owner;
  ASSERT_TRUE(owner.open(path_));
  owner.setDouble("GameTotalCoin", 10.0);
  owner.flush();

  Store second;
  EXPECT_FALSE(second.open(path_));
  const std::vector<std::string> lines = log_.lines();
  // One line only, and it has to give the lock as the reason. Being locked is not damage, so the
  // save must not be moved aside either.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("locked"), std::string::npos) << lines[0];
  EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
  // The second store works in memory and the owner's save is untouched.
  second.setDouble("GameTotalCoin", 99.0);
  second.flush();
  // Written after the refused open and after the second store's flush, to show that neither
  // disturbed the owner's hold on the file.
  owner.setDouble("GameTotalDiamond", 5.0);
  owner.flush();
  owner.close();
  const auto file = reopened();
  EXPECT_EQ(file->getDouble("GameTotalCoin"), 10.0);
  EXPECT_EQ(file->getDouble("GameTotalDiamond"), 5.0);
}

TEST_F(StoreTest, OpenCreatesMissingFolders) {
  const std::string nested = dir_.file("a/b/c/save.db");
  Store store;
  ASSERT_TRUE(store.open(nested));
  store.setBool("firstTime", true);
  store.flush();
  store.close();
  // Opens the same path a second time, now with the folders in place, to show that the value
  // really reached the nested file.
  ASSERT_TRUE(store.open(nested));
  EXPECT_TRUE(store.getBool("firstTime"));
}

TEST_F(StoreTest, UnusablePathKeepsTheStoreWorkingInMemory) {
  // A folder where the file should be: nothing can be opened, and nothing may be moved.
  std::filesystem::create_directory(path_);
  Store store;
  EXPECT_FALSE(store.open(path_));
  EXPECT_FALSE(store.isOpen());
  const std::vector<std::string> lines = log_.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path_), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(path_));
  EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));

  // The failed open leaves a usable store: writes, flushes and reads go on working without a file.
  store.setDouble("GameTotalCoin", 12.5);
  store.flush();
  EXPECT_EQ(store.getDouble("GameTotalCoin"), 12.5);
}

// Compares addresses, so two separate stores with equal contents would not pass.
TEST_F(StoreTest, TheSharedStoreIsOneInstance) { EXPECT_EQ(&engine::store(), &engine::store()); }

}  // namespace
