// assetgen MANIFEST FOLDER: builds the placeholder asset pack that the manifest describes. The copy
// of the manifest is written last, so a pack with its manifest copy is complete.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "pack_writers.h"

// Loads the manifest, prepares the output folder, runs the writers in a fixed order and finishes
// by copying the manifest into the pack. The writers share the loaded manifest read-only, and once
// one of them fails the ok flag keeps the later ones from running. The exit code is 2 for wrong
// usage, 1 for a failure and 0 for a finished pack.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: assetgen MANIFEST OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string manifestPath = argv[1];
  const std::string folder = argv[2];
  std::string error;
  const auto manifest = engine::loadAssetManifest(manifestPath, &error);
  if (!manifest) {
    std::fprintf(stderr, "assetgen: %s: %s\n", manifestPath.c_str(), error.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  // A copy left by an earlier run is taken away before the first writer starts, because it would
  // mark the folder as complete while its files are still being replaced.
  std::filesystem::remove(std::filesystem::path(folder) / "manifest.txt", ec);

  bool ok = true;
  for (const std::string& sheet : manifest->sheets) ok = ok && assetgen::writeSheet(*manifest, sheet, folder);
  ok = ok && assetgen::writeLoosePictures(*manifest, folder);
  for (const auto& skeleton : manifest->skeletons) ok = ok && assetgen::writeSkeleton(skeleton, folder);
  for (const auto& particle : manifest->particles) ok = ok && assetgen::writeParticle(particle, folder);
  ok = ok && assetgen::writeDictionary(*manifest, folder);
  if (!ok) return 1;

  std::ifstream in(manifestPath, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!assetgen::writeTextFile((std::filesystem::path(folder) / "manifest.txt").string(), text.str())) return 1;
  std::printf("assetgen: %zu files in %s\n", manifest->fileNames().size(), folder.c_str());
  return 0;
}
