// Write-and-flush primitives and guarded index reads shared by the saved-state sources (not for screens).
#pragma once

#include <cstdint>
#include <string_view>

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

// Logs a warning only the first time the given key is reported in this process.
void warnOncePerKey(std::string_view key, std::string_view message);

// Forgets which keys have been reported, so each test sees its own first warning.
void forgetReportedKeys();

// Reports one step of a multi-step write to the installed write-step hook, if any.
void notifyWriteStep(const char* step);

}  // namespace state_detail
