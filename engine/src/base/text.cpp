/*
 * Builds strings for the engine: printf-style formatting, joining of pieces, shortest number text
 * and quoted, escaped log text. The quoting formats its hex escapes and its length note through
 * strprintf; no state is kept between calls.
 */
#include "engine/text.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string strprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measures first, on a copy, because a va_list that vsnprintf has consumed cannot be read again.
  // A format error (negative length) gives an empty string.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (length > 0) {
    out.resize(static_cast<std::size_t>(length));
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

std::string concat(std::initializer_list<std::string_view> pieces) {
  std::size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  std::string out;
  out.reserve(length);
  for (const std::string_view piece : pieces) out.append(piece);
  return out;
}

namespace {

template <typename T>
std::string shortest(T value) {
  // to_chars without a precision gives the shortest text that reads back to the same value.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string shortestDouble(double value) { return shortest(value); }
// Kept apart from the double version: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
std::string shortestFloat(float value) { return shortest(value); }

std::string quotedForLog(std::string_view text, std::size_t maxBytes) {
  // The limit counts input bytes before escaping, so the result can be longer.
  const std::string_view shown = text.substr(0, maxBytes);
  std::string out = "\"";
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Bytes outside printable ASCII are escaped singly, so a cut inside a UTF-8 character
        // still logs cleanly: "é" becomes \xc3\xa9.
        if (byte < 0x20 || byte >= 0x7f) {
          out += strprintf("\\x%02x", byte);
        } else {
          out += c;
        }
    }
  }
  out += '"';
  if (shown.size() < text.size()) out += strprintf("... (%zu bytes)", text.size());
  return out;
}

}  // namespace engine
