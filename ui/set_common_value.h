// The writer of the starting balance table: a screen layer that, when created, writes the table once per
// cycle (guarded by Bool "isFistTimeSetAllValue") and that the prestige reset runs on.
#pragma once

#include "engine/node.h"
#include "ui/screen_layer.h"

class SetCommonValue final : public ScreenLayer {
 public:
  // The static factory; creating the layer writes the table when the guard allows.
  static engine::Ref<SetCommonValue> create();

  std::string_view className() const override { return "SetCommonValue"; }

  // The set-up step: screen view and promotion calls, listeners, an empty sprite, entry sound, the table.
  bool init();
  // Writes the starting table while the guard is false.
  void Create_PlayArea();
  // The prestige reset: coins 100, the table written again, received prestige moved into held prestige.
  void ResetAllData();
};
