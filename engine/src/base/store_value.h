// Values of the store and the conversions applied when a key is read with another type than it holds.
// Private to the engine.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/store.h"

namespace engine::store_detail {

// Alternative index == StoreType, so the type of a value is its index.
using StoreValue = std::variant<bool, std::int32_t, float, double, std::string>;

inline StoreType typeOfValue(const StoreValue& value) { return static_cast<StoreType>(value.index()); }
const char* typeName(StoreType type);

// Integer and Float read each other's numbers; a Double read as Integer truncates toward zero, clamped
// to the 32-bit range, NaN giving 0; a String must be a number in full ("12", "-3.5", "1e3") or "true" /
// "false", anything else reads as the empty value; NaN reads as false.
bool toBool(const StoreValue& value);
std::int32_t toInteger(const StoreValue& value);
float toFloat(const StoreValue& value);
double toDouble(const StoreValue& value);
std::string toString(const StoreValue& value);

// Narrowing that C++ leaves undefined out of range: NaN -> 0, clamped to the int32 range.
std::int32_t clampToInt32(double value);
// Out-of-range magnitudes become infinities instead of undefined behaviour.
float narrowToFloat(double value);

}  // namespace engine::store_detail
