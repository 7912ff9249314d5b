// Values fixed when the game is built (CMake cache variables), kept out of the code and never logged.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace bridge {

// The analytics property identifier: two letters, '-', nine digits, '-', one digit.
std::string_view analyticsTrackingId();
// The three-digit code GetAccessModifier hands to the Java part.
std::string_view accessCode();
// The 128-bit texture-decryption key as the engine takes it, most significant part first.
std::array<std::uint32_t, 4> textureKeyParts();

}  // namespace bridge
