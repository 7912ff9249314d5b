// printf-style formatting into sized strings; no fixed buffers anywhere.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Like snprintf, but returns a std::string of exactly the formatted length.
std::string strprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The pieces joined into one string, sized once. Building text this way rather than with a literal on
// the left of `+` keeps GCC 12's optimiser from warning about an overlapping copy that cannot happen.
std::string concat(std::initializer_list<std::string_view> pieces);

// Shortest decimal form that reads back to exactly the same value ("150", "4.28", "74.74999845027924").
std::string shortestDouble(double value);
std::string shortestFloat(float value);

// Outside input made safe for one log line: in double quotes, with quotes, backslashes, control bytes
// and bytes beyond ASCII escaped (\", \\, \n, \r, \t, \xNN); a text longer than maxBytes keeps its
// first maxBytes bytes and says how long it was ("abc"... (5000 bytes)).
std::string quotedForLog(std::string_view text, std::size_t maxBytes = 64);

}  // namespace engine
