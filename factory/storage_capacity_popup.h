// The storage capacity popup: raises how many gifts the basement store holds for the trolley.
#pragma once

#include "factory/capacity_popup.h"

class StorageCapacityPopup final : public CapacityPopup {
 public:
  static constexpr int kTutorialStep = 9;

  // The popup, shown at once; null when it fails to build. The play screen adds it at
  // Playarea::kPopupDepth with TAGPopup.
  static engine::Ref<StorageCapacityPopup> create() { return createScreen<StorageCapacityPopup>(); }
  bool init();
  std::string_view className() const override { return "StorageCapacityPopup"; }
};
