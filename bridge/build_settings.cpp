// Build settings arrive as compile definitions; their shapes are checked here at compile time so a
// bad cache value fails the build instead of the app. Empty values are allowed: the setting is missing.
#include "bridge/build_settings.h"

#include <atomic>
#include <cstddef>
#include <utility>

#include "engine/invariant.h"

#if !defined(PW_ANALYTICS_TRACKING_ID) || !defined(PW_ACCESS_CODE) || !defined(PW_TEXTURE_KEY)
#error "bridge build settings missing: PW_ANALYTICS_TRACKING_ID, PW_ACCESS_CODE and PW_TEXTURE_KEY"
#endif

namespace bridge {
namespace {

// Holds the build's three settings as compile-time text and lets a whole replacement set stand in
// for them at run time. The accessors ask overridden() first, so an empty field in a replacement
// counts as missing and does not fall through to the build's value. The same constexpr shape
// checks cover both sources, which lets keyPart read its digits unchecked. Views handed out during
// an override point into its strings and must not be kept past the next overrideBuildSettings
// call.
constexpr std::string_view kTrackingId = PW_ANALYTICS_TRACKING_ID;
constexpr std::string_view kAccessCode = PW_ACCESS_CODE;
constexpr std::string_view kTextureKey = PW_TEXTURE_KEY;

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

constexpr int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Covers from up to but not including to, without bounds tests of its own, so callers compare the
// size first.
constexpr bool allOf(std::string_view text, std::size_t from, std::size_t to, bool (*pred)(char)) {
  for (std::size_t i = from; i < to; ++i) {
    if (!pred(text[i])) return false;
  }
  return true;
}

constexpr bool isTrackingIdShape(std::string_view id) {
  if (id.empty()) return true;
  // The size test comes first because && stops there on a short text, before an index past its end
  // is read.
  return id.size() == 14 && allOf(id, 0, 2, isLetter) && id[2] == '-' && allOf(id, 3, 12, isDigit) &&
         id[12] == '-' && isDigit(id[13]);
}

constexpr bool isTextureKeyShape(std::string_view key) {
  if (key.empty()) return true;
  if (key.size() != 32) return false;
  for (char c : key) {
    if (hexValue(c) < 0) return false;
  }
  return true;
}

static_assert(isTrackingIdShape(kTrackingId), "PW_ANALYTICS_TRACKING_ID must look like XX-123456789-1");
constexpr bool isAccessCodeShape(std::string_view code) {
  return code.empty() || (code.size() == 3 && allOf(code, 0, 3, isDigit));
}

static_assert(isAccessCodeShape(kAccessCode), "PW_ACCESS_CODE must be three digits");
static_assert(isTextureKeyShape(kTextureKey), "PW_TEXTURE_KEY must be 32 hexadecimal digits");

// Part index of a 32-digit key: digits 8 x index .. 8 x index + 7, most significant first.
constexpr std::uint32_t keyPart(std::string_view key, std::size_t index) {
  std::uint32_t part = 0;
  for (std::size_t i = index * 8; i < index * 8 + 8; ++i) {
    // Each digit enters as the low four bits: "0123" builds 0x0, 0x01, 0x012, 0x0123, and eight
    // digits fill the 32 bits exactly.
    part = (part << 4) | static_cast<std::uint32_t>(hexValue(key[i]));
  }
  return part;
}

constexpr std::string_view kKnownKey = "0123456789abcdefFEDCBA9876543210";
// Proves at compile time the order of parts and digits, and that both letter cases read alike.
static_assert(keyPart(kKnownKey, 0) == 0x01234567u && keyPart(kKnownKey, 1) == 0x89abcdefu &&
              keyPart(kKnownKey, 2) == 0xfedcba98u && keyPart(kKnownKey, 3) == 0x76543210u);

std::atomic<std::uint64_t> overrides{0};

std::optional<BuildSettings>& overridden() {
  static std::optional<BuildSettings> settings;
  return settings;
}

std::string_view textureKey() { return overridden() ? std::string_view(overridden()->textureKey) : kTextureKey; }

}  // namespace

std::string_view analyticsTrackingId() {
  return overridden() ? std::string_view(overridden()->trackingId) : kTrackingId;
}

std::string_view accessCode() { return overridden() ? std::string_view(overridden()->accessCode) : kAccessCode; }

bool hasTextureKey() { return !textureKey().empty(); }

std::array<std::uint32_t, 4> textureKeyParts() {
  const std::string_view key = textureKey();
  if (key.empty()) return {0, 0, 0, 0};
  return {keyPart(key, 0), keyPart(key, 1), keyPart(key, 2), keyPart(key, 3)};
}

void overrideBuildSettings(std::optional<BuildSettings> settings) {
  if (settings) {
    // These values exist only at run time, out of static_assert's reach; nullopt has nothing to
    // check.
    PW_ASSERT(isTrackingIdShape(settings->trackingId), "a tracking id looks like XX-123456789-1");
    PW_ASSERT(isAccessCodeShape(settings->accessCode), "an access code is three digits");
    PW_ASSERT(isTextureKeyShape(settings->textureKey), "a texture key is 32 hexadecimal digits");
  }
  overridden() = std::move(settings);
  // Counted for a restore too, so analyticsOff can log again under the new values.
  ++overrides;
}

std::uint64_t buildSettingsVersion() { return overrides; }

}  // namespace bridge
