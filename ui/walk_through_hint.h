// The spotlight walk-through: the screen is dimmed except a hole over one control, a border frames
// the hole and a small Santa popup explains it. A tap inside the hole reaches the control below in
// the same touch and hides the overlay; any other tap is swallowed.
#pragma once

#include <string_view>

#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class WalkThroughHintProbe;

class WalkThroughHint final : public ScreenLayer {
 public:
  static engine::Ref<WalkThroughHint> create() { return createScreen<WalkThroughHint>(); }
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<WalkThroughHint>(); }

  // The set-up step (called by create); the overlay starts visible.
  bool init();
  std::string_view className() const override { return "WalkThroughHint"; }

  // One step with a hole exactly the size of target. parent is the screen the overlay was added to,
  // whose space positions are converted into; target may sit anywhere in the tree. The staff popup
  // uses the first, the shop and the profile screen the second; they are the same operation. A null
  // parent or target logs and changes nothing.
  void ShowM3PopupHint(engine::Node* parent, engine::Node* target, std::string_view text);
  void ShowBDPPopupHint(engine::Node* parent, engine::Node* target, std::string_view text);
  // One step with a hole 10 larger than target, raised by 25 when raised.
  void ShowContestEntryHint(engine::Node* parent, engine::Node* target, std::string_view text, bool raised);

  // Visible: inside the hole the touch is passed on and the overlay hides; elsewhere it is swallowed.
  // Invisible: the touch is not claimed.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/ui/walk_through_hint_probe.h).
  friend class WalkThroughHintProbe;

  enum class Variant { StaffOrShop, ContestEntry };
  void show(engine::Node* parent, engine::Node* target, std::string_view text, Variant variant, bool raised);
  // Places and sizes the hole and the border.
  void frameHole(engine::Vec2 position, engine::Size size);
  void placePopup(engine::Vec2 targetPoint, Variant variant);
  // Makes the overlay invisible; touches then pass through it.
  void HideWalkThrough();

  engine::Ref<engine::ClippingNode> clipper_;
  engine::Ref<engine::Sprite> dim_;
  engine::Ref<engine::Sprite> hole_;
  engine::Ref<engine::Sprite> border_;
  engine::Ref<engine::Sprite> popup_;
  engine::Ref<engine::SkeletonAnimation> santa_;
  engine::Ref<engine::Label> label_;
  engine::Size holeSize_;
};
