// The lift capacity popup: raises how many gifts the lift takes from a floor in one stop.
#pragma once

#include "factory/capacity_popup.h"

class LiftCapacityPopup final : public CapacityPopup {
 public:
  static constexpr int kTutorialStep = 7;

  // The popup, shown at once; null when it fails to build. The play screen adds it at
  // Playarea::kPopupDepth with TAGPopup.
  static engine::Ref<LiftCapacityPopup> create() { return createScreen<LiftCapacityPopup>(); }
  bool init();
  std::string_view className() const override { return "LiftCapacityPopup"; }
};
