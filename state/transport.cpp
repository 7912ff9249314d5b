// Lift and storage records.
#include "state/transport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using state_detail::readAmount;
using state_detail::writeDouble;

namespace {

// The lower bound on both sides: setLiftSpeed stores it in place of a smaller sum, and
// getLiftSpeed returns it for a smaller stored value.
constexpr float kSlowestLiftSpeed = 0.25f;

// The level is kept in a Double; truncate it without the undefined conversion of out-of-range values.
int clampedLevel(double level) {
  // NaN must be caught before the clamp, which would return it unchanged and leave the cast to int
  // undefined.
  if (std::isnan(level)) return 0;
  const double lo = std::numeric_limits<int>::min();
  const double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(level, lo, hi));
}

// Drops the fraction, so 19.9999 gives 19, where roundedLiftUpgradeCount gives 20.
int truncatedLevel(double stored) { return clampedLevel(std::trunc(stored)); }

}  // namespace

void setLiftSpeed(float delta) {
  // From what the read gives, so that setLiftSpeed(x - getLiftSpeed()) leaves x whatever was stored.
  const float sum = getLiftSpeed() + delta;
  // A sum that is too small takes two writes: 0.5 with delta -0.4 stores about 0.1, then 0.25. If
  // only the first one lands, the getter still reads 0.25.
  state_detail::writeFloat(state_keys::kLiftSpeed, sum);
  // Written as a comparison so that a NaN sum is replaced too.
  if (!(sum >= kSlowestLiftSpeed)) state_detail::writeFloat(state_keys::kLiftSpeed, kSlowestLiftSpeed);
}
float getLiftSpeed() {
  // Unset reads 0.0 like every other key; only a stored value is held to the slowest speed.
  if (!engine::store().hasKey(state_keys::kLiftSpeed)) return 0.0f;
  return state_detail::readFloatWithin(state_keys::kLiftSpeed, kSlowestLiftSpeed, std::numeric_limits<float>::max());
}

// The capacity, increment and price setters store their argument unchecked; the guard is in the
// getters, where a negative or non-finite value reads as 0.
void set_TotalTransportation_LiftCapacity(double capacity) {
  writeDouble(state_keys::kLiftCapacity, capacity);
}
double get_TotalTransportation_LiftCapacity() {
  return readAmount(state_keys::kLiftCapacity);
}
void set_TotalTransportation_LiftCapacity_INC_Value(double increment) {
  writeDouble(state_keys::kLiftCapacityIncrement, increment);
}
double get_TotalTransportation_LiftCapacity_INC_Value() {
  return readAmount(state_keys::kLiftCapacityIncrement);
}
void set_TotalTransportation_LiftUpgradePrice(double price) {
  writeDouble(state_keys::kLiftUpgradePrice, price);
}
double get_TotalTransportation_LiftUpgradePrice() {
  return readAmount(state_keys::kLiftUpgradePrice);
}
// Takes a change in level, not a new level, unlike the capacity and price setters.
void set_TotalTransportation_LiftCapacity_HowManyTimes(int delta) {
  const double level = static_cast<double>(get_TotalTransportation_LiftCapacity_HowManyTimes());
  // Adding in double avoids int overflow at the top level. The base is already truncated, so a
  // stored 19.9999 with delta 1 becomes 20.
  writeDouble(state_keys::kLiftLevel, level + delta);
}
int get_TotalTransportation_LiftCapacity_HowManyTimes() {
  return truncatedLevel(readAmount(state_keys::kLiftLevel));
}
// Reads the raw Double, not readAmount, so a negative level stays negative and plus infinity gives
// the largest int, where the truncating getter returns 0 for both.
int roundedLiftUpgradeCount() { return clampedLevel(std::round(engine::store().getDouble(state_keys::kLiftLevel))); }

void set_TotalTransportation_StorageCapacity(double capacity) {
  writeDouble(state_keys::kStorageCapacity, capacity);
}
double get_TotalTransportation_StorageCapacity() {
  return readAmount(state_keys::kStorageCapacity);
}
void set_TotalTransportation_StorageCapacity_INC_Value(double increment) {
  writeDouble(state_keys::kStorageCapacityIncrement, increment);
}
double get_TotalTransportation_StorageCapacity_INC_Value() {
  return readAmount(state_keys::kStorageCapacityIncrement);
}
void set_TotalTransportation_StorageExpandPrice(double price) {
  writeDouble(state_keys::kStorageExpandPrice, price);
}
double get_TotalTransportation_StorageExpandPrice() {
  return readAmount(state_keys::kStorageExpandPrice);
}
// This level is an Integer, so there is no fraction to drop. addCount treats a negative stored
// level as 0: -2 with delta 1 stores 1.
void set_TotalTransportation_StorageCapacity_HowManyTimes(int delta) {
  state_detail::addCount(state_keys::kStorageLevel, delta);
}
int get_TotalTransportation_StorageCapacity_HowManyTimes() {
  return state_detail::readCount(state_keys::kStorageLevel);
}
