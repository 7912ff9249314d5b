// Private hooks between the resource sources, for resetResources.
#pragma once

namespace engine::detail {

void resetSearchPaths();
void resetFontLog();
void resetPictureLog();
// Changes whenever the search paths do, so lookups cached under older paths can tell they are stale.
unsigned long searchPathsGeneration();

}  // namespace engine::detail
