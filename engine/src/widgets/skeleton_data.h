// Reading skeleton files into shared SkeletonData, cached by path for the process.
#pragma once

#include <memory>
#include <string_view>

#include "engine/skeleton.h"

namespace engine::detail {

// The data of jsonFile (with the page named by atlasFile), or null after one log line when the skeleton
// file is missing or malformed. A missing atlas only logs.
std::shared_ptr<const SkeletonData> loadSkeletonData(std::string_view jsonFile, std::string_view atlasFile);
void clearSkeletonDataCache();

}  // namespace engine::detail
