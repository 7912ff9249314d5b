// The texture-decryption key. Its parts are secrets of the build: they are kept, never logged.
#include <algorithm>
#include <array>
#include <string>
#include <mutex>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

struct KeyStore {
  std::array<std::uint32_t, 4> parts{};
  std::array<bool, 4> received{};
};

KeyStore& keyStore() {
  static KeyStore store;
  return store;
}

}  // namespace

void setTextureDecryptionKeyPart(int index, std::uint32_t part) {
  if (index < 0 || index >= 4) {
    // The value stays out of the log on purpose: it is part of a secret.
    logError("resources", "texture key part index " + std::to_string(index) + " is outside 0..3, ignored");
    return;
  }
  const auto slot = static_cast<std::size_t>(index);
  keyStore().parts[slot] = part;
  keyStore().received[slot] = true;
}

void setTextureDecryptionKey(std::uint32_t part0, std::uint32_t part1, std::uint32_t part2, std::uint32_t part3) {
  setTextureDecryptionKeyPart(0, part0);
  setTextureDecryptionKeyPart(1, part1);
  setTextureDecryptionKeyPart(2, part2);
  setTextureDecryptionKeyPart(3, part3);
}

bool hasTextureDecryptionKey() {
  const auto& received = keyStore().received;
  return std::all_of(received.begin(), received.end(), [](bool r) { return r; });
}

std::uint32_t textureDecryptionKeyPart(int index) {
  if (index < 0 || index >= 4) return 0;
  return keyStore().parts[static_cast<std::size_t>(index)];
}

void clearTextureDecryptionKey() { keyStore() = KeyStore{}; }

}  // namespace engine
