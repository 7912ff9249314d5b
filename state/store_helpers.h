// Write-and-flush primitives and guarded index reads shared by the saved-state sources (not for screens).
#pragma once

#include <cstdint>
#include <string_view>

#include "state/write_steps.h"

namespace state_detail {

// Each writes one key and flushes (a no-op flush while a store unit is open).
void writeBool(std::string_view key, bool value);
void writeInteger(std::string_view key, std::int32_t value);
void writeFloat(std::string_view key, float value);
void writeDouble(std::string_view key, double value);
void writeString(std::string_view key, std::string_view value);

// Stores the old value plus delta and flushes; the Integer sum saturates at the 32-bit limits.
void addInteger(std::string_view key, std::int64_t delta);
void addDouble(std::string_view key, double delta);
void addFloat(std::string_view key, float delta);
// Stores (old value + delta) modulo count, always within 0..count-1, and flushes.
void addWrapped(std::string_view key, int delta, int count);

// Reads an Integer that indexes a table; outside [lo, hi] it logs once per key and returns the nearest bound.
int readIndex(std::string_view key, int lo, int hi);

// Reads a Double that must be finite and within [lo, hi]; anything else (a tampered or damaged save) logs
// once per key and reads as the nearest bound, lo for NaN.
double readDoubleWithin(std::string_view key, double lo, double hi);
float readFloatWithin(std::string_view key, float lo, float hi);
// A currency, price, reward, capacity or time: finite and not negative; a value that is not finite
// reads as 0.
double readAmount(std::string_view key);
// A count or level: not negative.
int readCount(std::string_view key);
// Stores an amount and flushes; it saturates at the largest finite double (logged once per key) and a value
// that is no number writes nothing (logged likewise).
void writeAmount(std::string_view key, double amount);
// Store the guarded read plus delta and flush: the amount as writeAmount stores it; the count saturates at
// the 32-bit limits.
void addAmount(std::string_view key, double delta);
void addCount(std::string_view key, std::int64_t delta);

// True the first time key is reported in this process; from then on the key counts as reported.
bool isFirstReport(std::string_view key);
// Logs a warning only the first time the given key is reported in this process.
void warnOncePerKey(std::string_view key, std::string_view message);

// Forgets which keys have been reported, so each test sees its own first warning.
void forgetReportedKeys();

}  // namespace state_detail
