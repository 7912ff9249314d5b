// Lift and storage records.
#include "state/transport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store.h"
#include "state/store_helpers.h"

using state_detail::writeDouble;

namespace {

constexpr float kSlowestLiftSpeed = 0.25f;
constexpr const char* kLiftLevelKey = "set_TotalTransportation_LiftCapacity_HowManyTimes";

// The level is kept in a Double; truncate it without the undefined conversion of out-of-range values.
int clampedLevel(double level) {
  if (std::isnan(level)) return 0;
  const double lo = std::numeric_limits<int>::min();
  const double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(level, lo, hi));
}

int truncatedLevel(double stored) { return clampedLevel(std::trunc(stored)); }

}  // namespace

void setLiftSpeed(float delta) {
  state_detail::addFloat("setLiftSpeed", delta);
  if (getLiftSpeed() < kSlowestLiftSpeed) state_detail::writeFloat("setLiftSpeed", kSlowestLiftSpeed);
}
float getLiftSpeed() { return engine::store().getFloat("setLiftSpeed"); }

void set_TotalTransportation_LiftCapacity(double capacity) {
  writeDouble("set_TotalTransportation_LiftCapacity", capacity);
}
double get_TotalTransportation_LiftCapacity() {
  return engine::store().getDouble("set_TotalTransportation_LiftCapacity");
}
void set_TotalTransportation_LiftCapacity_INC_Value(double increment) {
  writeDouble("set_TotalTransportation_LiftCapacity_INC_Value", increment);
}
double get_TotalTransportation_LiftCapacity_INC_Value() {
  return engine::store().getDouble("set_TotalTransportation_LiftCapacity_INC_Value");
}
void set_TotalTransportation_LiftUpgradePrice(double price) {
  writeDouble("set_TotalTransportation_LiftUpgradePrice", price);
}
double get_TotalTransportation_LiftUpgradePrice() {
  return engine::store().getDouble("set_TotalTransportation_LiftUpgradePrice");
}
void set_TotalTransportation_LiftCapacity_HowManyTimes(int delta) {
  const double level = static_cast<double>(get_TotalTransportation_LiftCapacity_HowManyTimes());
  writeDouble(kLiftLevelKey, level + delta);
}
int get_TotalTransportation_LiftCapacity_HowManyTimes() {
  return truncatedLevel(engine::store().getDouble(kLiftLevelKey));
}
int roundedLiftUpgradeCount() { return clampedLevel(std::round(engine::store().getDouble(kLiftLevelKey))); }

void set_TotalTransportation_StorageCapacity(double capacity) {
  writeDouble("set_TotalTransportation_StorageCapacity", capacity);
}
double get_TotalTransportation_StorageCapacity() {
  return engine::store().getDouble("set_TotalTransportation_StorageCapacity");
}
void set_TotalTransportation_StorageCapacity_INC_Value(double increment) {
  writeDouble("set_TotalTransportation_StorageCapacity_INC_Value", increment);
}
double get_TotalTransportation_StorageCapacity_INC_Value() {
  return engine::store().getDouble("set_TotalTransportation_StorageCapacity_INC_Value");
}
void set_TotalTransportation_StorageExpandPrice(double price) {
  writeDouble("set_TotalTransportation_StorageExpandPrice", price);
}
double get_TotalTransportation_StorageExpandPrice() {
  return engine::store().getDouble("set_TotalTransportation_StorageExpandPrice");
}
void set_TotalTransportation_StorageCapacity_HowManyTimes(int delta) {
  state_detail::addInteger("set_TotalTransportation_StorageCapacity_HowManyTimes", delta);
}
int get_TotalTransportation_StorageCapacity_HowManyTimes() {
  return engine::store().getInteger("set_TotalTransportation_StorageCapacity_HowManyTimes");
}
