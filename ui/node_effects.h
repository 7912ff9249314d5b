// The shared node animations, the hit test with its optional margin, purchase particles and the
// skeleton slot switches. Every helper takes a node owned by the caller; a null node logs and is ignored.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/node.h"
#include "engine/skeleton.h"

// Action tags the callers look for.
inline constexpr int kTapEffectTag = 555;
inline constexpr int kScaleInOutTag = 5556;

// The particle of PurchaseButtonParticle: what the purchase was paid with or what it brought.
enum class PurchaseParticleKind {
  Coins,
  Diamonds,
  Coupons,
  RiseToFame,
  Prestige,
  Count,
};

inline constexpr std::size_t kPurchaseParticleKindCount =
    static_cast<std::size_t>(PurchaseParticleKind::Count);

// Ease-back-out of (scale to 1.1 over 0.2, then to 1.0 over 0.2); the inner sequence carries tag 555.
void TapEffect(engine::Node* node);
// The answer to a tap on a button: its tap effect and the tap sound.
void tapFeedback(engine::Node* button);
// Forever: scale to 1.15 over 0.5, then to 1.0 over 0.5; the repeating action carries tag 5556.
void ScaleInOutEffect(engine::Node* node);
// Scale to (1.1, 0.9) over 0.1; ease-back-out scale to (1.1, 0.9) over 0.1; scale to 1.0 over 0.05.
void StorageEffect(engine::Node* node);
// After delay: scale to (1.2, 0.9), (0.85, 1.0), (1.0, 1.0), each over duration; forever when repeat.
void JellyEffect(engine::Node* node, bool repeat, float duration, float delay);
// After 0.1 s, `times` rounds of a small shake of `distance` points that ends where it began.
void VibrateImage(engine::Node* node, float distance, int times);
// Ease-back-out scale to 1.0 over 0.3; plays "popup in.mp3".
void PopupEntryEffect(engine::Node* node);
// Plays "popup out.mp3"; moves the node to (0, -window height) over 0.3, then removes it.
void PopupExitEffect(engine::Node* node);
// Plays "popup out.mp3"; ease-back-in scale to 0 over 0.3. The node stays in the tree.
void PopupScaleExitEffect(engine::Node* node);

// Whether point (world space) hits the node's bounding box, enlarged by 50 on every side with the
// margin. False for a null or invisible node.
bool isTapped(const engine::Node* node, engine::Vec2 point, bool withMargin);

// Plays "purchase tap.mp3" when withSound; adds the kind's particle at the button's place in parent's
// space, at depth 100. The particle removes itself when it has finished.
void PurchaseButtonParticle(engine::Node* parent, const engine::Node* button, PurchaseParticleKind kind,
                            bool withSound);

// Slot drawing switches: alpha 0 or 1 on the named slot, or alpha 0 on every slot whose name contains part.
void HideSlot(engine::SkeletonAnimation* skeleton, std::string_view slotName);
void ShowSlot(engine::SkeletonAnimation* skeleton, std::string_view slotName);
void HideSlotSubStr(engine::SkeletonAnimation* skeleton, std::string_view part);
