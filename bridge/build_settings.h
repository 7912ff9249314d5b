// Values fixed when the game is built (CMake cache variables, kept in no file of the repository), never
// logged. Each may be empty: a build not given them has no analytics, no access code and no texture key.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bridge {

// The analytics property identifier: two letters, '-', nine digits, '-', one digit; or empty.
std::string_view analyticsTrackingId();
// The three-digit code GetAccessModifier hands to the Java part; or empty.
std::string_view accessCode();
// True when the build has a texture-decryption key.
bool hasTextureKey();
// The 128-bit texture-decryption key as the engine takes it, most significant part first; all 0 without one.
std::array<std::uint32_t, 4> textureKeyParts();

// Values in place of the build's, in the shapes above (checked; a wrong shape asserts).
struct BuildSettings {
  std::string trackingId;
  std::string accessCode;
  std::string textureKey;  // 32 hexadecimal digits or empty
};
// Replaces the build's values until called again; nullopt restores them. For tests and test drivers,
// before anything reads them; main thread only.
void overrideBuildSettings(std::optional<BuildSettings> settings);
// Counts the overrides, so what is reported once per set of values can tell a new set.
std::uint64_t buildSettingsVersion();

}  // namespace bridge
