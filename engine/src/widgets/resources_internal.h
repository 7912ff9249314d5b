// Private hooks between the resource sources, for resetResources.
#pragma once

namespace engine::detail {

void resetSearchPaths();
void resetFontLog();
void resetPictureLog();

}  // namespace engine::detail
