// Shared primitives of the saved-state layer: every write is followed by a flush of the shared store.
#include "state/store_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/write_steps.h"

namespace {

// A plain pointer without a lock, so installing a hook and reporting steps belong on the same
// thread. While it is null, notifyWriteStep does nothing.
WriteStepHook gWriteStepHook = nullptr;

}  // namespace

// Handing back the previous hook lets a caller restore it afterwards, so installations can nest.
WriteStepHook setWriteStepHook(WriteStepHook hook) {
  const WriteStepHook previous = gWriteStepHook;
  gWriteStepHook = hook;
  return previous;
}

namespace state_detail {

void writeBool(std::string_view key, bool value) {
  engine::store().setBool(key, value);
  engine::store().flush();
}

void writeInteger(std::string_view key, std::int32_t value) {
  engine::store().setInteger(key, value);
  engine::store().flush();
}

void writeFloat(std::string_view key, float value) {
  engine::store().setFloat(key, value);
  engine::store().flush();
}

void writeDouble(std::string_view key, double value) {
  engine::store().setDouble(key, value);
  engine::store().flush();
}

void writeString(std::string_view key, std::string_view value) {
  engine::store().setString(key, value);
  engine::store().flush();
}

// Starts from the raw stored value, so a negative Integer is kept as it is, unlike in addCount.
// The 64-bit delta makes the addition 64-bit too: 2147483647 + 5 becomes 2147483652 and is then
// stored as 2147483647.
void addInteger(std::string_view key, std::int64_t delta) {
  // Signed overflow is undefined; a counter that reaches the limit stays there.
  const std::int64_t sum = std::clamp<std::int64_t>(engine::store().getInteger(key) + delta,
                                                    std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
  writeInteger(key, static_cast<std::int32_t>(sum));
}

// The raw read means a stored NaN or infinity carries into the sum; addAmount is the variant that
// starts from a guarded read.
void addDouble(std::string_view key, double delta) { writeDouble(key, engine::store().getDouble(key) + delta); }

void addFloat(std::string_view key, float delta) { writeFloat(key, engine::store().getFloat(key) + delta); }

void addWrapped(std::string_view key, int delta, int count) {
  const std::int64_t sum = static_cast<std::int64_t>(engine::store().getInteger(key)) + delta;
  // In C++ the remainder takes the sign of the dividend, so count is added and the remainder taken
  // again. With count 5, a stored 0 and delta -1, -1 % 5 is -1, then 4, and 4 is stored. count
  // must be positive.
  writeInteger(key, static_cast<std::int32_t>(((sum % count) + count) % count));
}

namespace {

// Guards gReportedKeys, both when a key is added and when the set is cleared.
std::mutex gReportedMutex;
std::set<std::string, std::less<>> gReportedKeys;

}  // namespace

// The insertion is both the test and the mark, done under one lock, so two threads reporting the
// same key cannot both get true.
bool isFirstReport(std::string_view key) {
  const std::lock_guard<std::mutex> lock(gReportedMutex);
  return gReportedKeys.emplace(key).second;
}

// The reads and writeAmount share one set of keys: once a bad read of a key has been logged, a
// later overflow on that key stays silent. The caller has already formatted the message, even when
// it is dropped.
void warnOncePerKey(std::string_view key, std::string_view message) {
  if (isFirstReport(key)) engine::logWarning("state", message);
}

void forgetReportedKeys() {
  const std::lock_guard<std::mutex> lock(gReportedMutex);
  gReportedKeys.clear();
}

// Corrects only what is returned; the store keeps the bad value. With bounds 0..10, a stored 12
// reads as 10 and a stored -3 as 0.
int readIndex(std::string_view key, int lo, int hi) {
  const int value = engine::store().getInteger(key);
  if (value >= lo && value <= hi) return value;
  const int nearest = value < lo ? lo : hi;
  warnOncePerKey(key, engine::strprintf("%.*s holds %d, outside %d..%d; using %d", static_cast<int>(key.size()),
                                        key.data(), value, lo, hi, nearest));
  return nearest;
}

namespace {

// nonFinite: what a NaN or infinite value reads as.
template <typename T>
T readWithin(std::string_view key, T stored, T lo, T hi, T nonFinite) {
  // Written as a comparison so that NaN fails it too.
  if (stored >= lo && stored <= hi) return stored;
  // Finiteness is tested first because NaN compares false with both bounds and would end up at lo,
  // and infinity would end up at hi, whatever the caller asked for in nonFinite.
  const T nearest = !std::isfinite(stored) ? nonFinite : (stored > hi ? hi : lo);
  // An unset key is no damage: it simply reads as the bound.
  if (!engine::store().hasKey(key)) return nearest;
  warnOncePerKey(
      key, engine::strprintf("%.*s holds %g, not a finite value in %g..%g; using %g",
                             static_cast<int>(key.size()), key.data(), static_cast<double>(stored),
                             static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(nearest)));
  return nearest;
}

}  // namespace

double readDoubleWithin(std::string_view key, double lo, double hi) {
  const double stored = engine::store().getDouble(key);
  // Infinity goes to the bound on its own side. NaN > 0 is false, so NaN takes lo together with
  // minus infinity.
  return readWithin(key, stored, lo, hi, stored > 0 ? hi : lo);
}

float readFloatWithin(std::string_view key, float lo, float hi) {
  const float stored = engine::store().getFloat(key);
  return readWithin(key, stored, lo, hi, stored > 0 ? hi : lo);
}

double readAmount(std::string_view key) {
  // No amount can be made of a value that is not finite: it reads as nothing, like a currency.
  return readWithin(key, engine::store().getDouble(key), 0.0, std::numeric_limits<double>::max(), 0.0);
}

// The upper bound is the Integer's own limit, so only a negative value is ever corrected here, to
// 0.
int readCount(std::string_view key) { return readIndex(key, 0, std::numeric_limits<std::int32_t>::max()); }

void writeAmount(std::string_view key, double amount) {
  // NaN has to leave before the clamp, which would pass it through unchanged. Returning here keeps
  // the previously stored amount.
  if (std::isnan(amount)) {
    warnOncePerKey(key, engine::strprintf("%.*s: an amount that is no number was not stored", static_cast<int>(key.size()),
                                          key.data()));
    return;
  }
  // An infinite amount would read back as 0 and lose everything; the largest finite value is kept instead.
  constexpr double kLargest = std::numeric_limits<double>::max();
  if (std::isinf(amount)) {
    warnOncePerKey(key, engine::strprintf("%.*s would pass the largest number; kept at %g", static_cast<int>(key.size()),
                                          key.data(), amount > 0 ? kLargest : -kLargest));
  }
  // The clamp changes only infinities. A finite negative amount is stored as it is, although
  // readAmount will then read it as 0.
  writeDouble(key, std::clamp(amount, -kLargest, kLargest));
}

// The guarded read decides the starting point: a stored -5 counts as 0, so adding 20 stores 20 and
// not 15.
void addAmount(std::string_view key, double delta) { writeAmount(key, readAmount(key) + delta); }

// Like addAmount, this starts from the guarded read, but the sum itself may go below zero: 3 with
// delta -5 stores -2, which readCount then reads as 0.
void addCount(std::string_view key, std::int64_t delta) {
  const std::int64_t sum =
      std::clamp<std::int64_t>(readCount(key) + delta, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
  writeInteger(key, static_cast<std::int32_t>(sum));
}

void notifyWriteStep(const char* step) {
  if (gWriteStepHook != nullptr) gWriteStepHook(step);
}

}  // namespace state_detail
