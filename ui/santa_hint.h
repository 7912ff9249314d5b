// The one-time Santa explanation: a dimmed screen, Santa sliding in and a thought bubble with one
// sentence. The first tap after the reading time closes it; until then every touch is swallowed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/label.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "ui/santa_hint_type.h"
#include "ui/screen_layer.h"

class SantaHintProbe;

class SantaHint final : public ScreenLayer {
 public:
  // Seconds from ShowHint until a tap may close the overlay.
  static constexpr float kReadingSeconds = 2.8f;
  // Texts by hint type.
  static const std::array<std::string_view, kSantaHintTypeCount> kHintTexts;

  // Depth of the overlay on the screen it explains.
  static constexpr int kDepth = 300;

  static engine::Ref<SantaHint> create() { return createScreen<SantaHint>(); }
  // The first time only (Bool seenKey false): writes the key true with a flush, so the hint never
  // comes twice even after a crash, and adds a hint of type on parent at kDepth.
  static void ShowOnce(engine::Node& parent, std::string_view seenKey, SantaHintType type);
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<SantaHint>(); }

  // The set-up step (called by create).
  bool init();
  std::string_view className() const override { return "SantaHint"; }

  // Shows the type's text and (re)starts the reading time; Count changes nothing. delaySeconds is not
  // used (callers pass 0).
  void ShowHint(SantaHintType type, float delaySeconds);

  // Closes the overlay when it is visible and the reading time is over; every touch is swallowed.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/ui/santa_hint_probe.h).
  friend class SantaHintProbe;

  bool isReading() const { return timer_->getNumberOfRunningActions() > 0; }

  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::SkeletonAnimation> santa_;
  engine::Ref<engine::Sprite> bubble_;
  engine::Ref<engine::Label> label_;
  // Invisible; its running action is the reading time.
  engine::Ref<engine::Node> timer_;
  // None until the first ShowHint.
  std::optional<SantaHintType> type_;
};
