// The asset manifest: one text file naming every picture, skeleton, particle file and dictionary of
// the placeholder asset pack, with sizes in design points. The pack generator builds the pack from
// it; tests check a built pack against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.h"

namespace engine {

struct ManifestPicture {
  std::string name;
  Size size;
  // The sheet (".plist") whose frame it is; empty for a loose image file.
  std::string sheet;
};

struct ManifestSkeleton {
  std::string name;  // file stem: "<name>.json" and "<name>.atlas"
  Size size;
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::string> slots;
};

struct ManifestParticle {
  std::string name;     // ".plist" file
  std::string texture;  // picture the particles show
  float durationSeconds = -1;  // -1: emits until stopped
  int maxParticles = 0;
};

struct AssetManifest {
  std::vector<std::string> sheets;  // in the order they appear
  std::vector<ManifestPicture> pictures;
  std::vector<ManifestSkeleton> skeletons;
  std::vector<ManifestParticle> particles;
  std::string dictionaryFile;
  std::vector<std::pair<std::string, std::string>> dictionary;

  // Every file a generated pack holds, relative to the pack folder.
  std::vector<std::string> fileNames() const;
  const ManifestPicture* findPicture(std::string_view name) const;
};

// Expands "{a..b}" ranges (several multiply, leftmost varying slowest): "X_{0..1}_{1..2}.png" gives
// X_0_1, X_0_2, X_1_1, X_1_2. Text without braces is returned as it is. Nullopt for a malformed range.
std::optional<std::vector<std::string>> expandNamePattern(std::string_view pattern);

// Parses manifest text. Returns nullopt and sets *error ("line N: why") on the first bad line, so a
// broken manifest fails the build instead of producing a partial pack.
std::optional<AssetManifest> parseAssetManifest(std::string_view text, std::string* error);
// Reads and parses a manifest file; a missing file is an error like any other.
std::optional<AssetManifest> loadAssetManifest(const std::string& path, std::string* error);

// The sheet's texture file name: "Parcelworks-0.plist" -> "Parcelworks-0.png".
std::string sheetTextureName(std::string_view sheetFile);

}  // namespace engine
