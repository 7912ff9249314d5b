// printf-style formatting into sized strings; no fixed buffers anywhere.
#pragma once

#include <string>

namespace engine {

// Like snprintf, but returns a std::string of exactly the formatted length.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shortest decimal form that reads back to exactly the same value ("150", "4.28", "74.74999845027924").
std::string shortestDouble(double value);
std::string shortestFloat(float value);

}  // namespace engine
