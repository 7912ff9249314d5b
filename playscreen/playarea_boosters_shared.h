// What the booster files of the play screen share: lengths, own keys and the input hold.
#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/sprite.h"

namespace playarea_boosters {

inline constexpr int kBoosterLayerDepth = 17;
inline constexpr double kEffectSeconds = 60;
inline constexpr double kTimeTravelWindowSeconds = 10;
inline constexpr double kCooldownSeconds = 300;
inline constexpr double kTripleProfitSeconds = 1200;

// A picture that switches the engine's input off when made and back on at release() or when it leaves
// the scene, whichever comes first, so input can never stay off after its screen is gone.
class InputHoldSprite final : public engine::Sprite {
 public:
  // Empty name: an empty sprite. Input is off from this call.
  static engine::Ref<InputHoldSprite> create(std::string_view picture);
  std::string_view className() const override { return "InputHoldSprite"; }
  void onExit() override;
  // Input back on; only the first call acts.
  void release();

 private:
  bool holding_ = false;
};

}  // namespace playarea_boosters
