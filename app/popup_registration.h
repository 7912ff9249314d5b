// The one place that hands every game folder's popups to the play screen's registry.
#pragma once

namespace app {

// Calls each folder's registration function. Run by the launch step; static archives drop
// self-registering objects, so registration is always this explicit call.
void RegisterGamePopups();

}  // namespace app
