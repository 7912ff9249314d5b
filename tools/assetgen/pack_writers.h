// Writers for the files of the placeholder asset pack, one per kind of asset.
#pragma once

#include <string>

#include "engine/asset_manifest.h"

namespace assetgen {

// Each writes its files into folder and returns false after printing why to stderr.
bool writeSheet(const engine::AssetManifest& manifest, const std::string& sheet, const std::string& folder);
bool writeLoosePictures(const engine::AssetManifest& manifest, const std::string& folder);
bool writeSkeleton(const engine::ManifestSkeleton& skeleton, const std::string& folder);
bool writeParticle(const engine::ManifestParticle& particle, const std::string& folder);
bool writeDictionary(const engine::AssetManifest& manifest, const std::string& folder);
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace assetgen
