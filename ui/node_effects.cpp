// Shared node animations and hit tests.
#include "ui/node_effects.h"

#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using engine::DelayTime;
using engine::EaseBackIn;
using engine::EaseBackOut;
using engine::MoveBy;
using engine::Ref;
using engine::ScaleTo;
using engine::Sequence;
using engine::Vec2;

namespace {

// Starts ready-made actions on nodes, answers hit tests and drops purchase particles into a
// parent. The effects hand an action to the node and return at once; none stops an action that is
// already running, so repeated calls overlap. Helpers that change a node or skeleton first pass
// the pointer through one null check that logs, while the hit test just answers false.
constexpr float kTapMargin = 50;
constexpr int kPurchaseParticleDepth = 100;

// Takes a plain pointer so that nodes and skeletons share one check; the helper's name goes into
// the warning to show which call was ignored.
bool present(const void* node, const char* helper) {
  if (node != nullptr) return true;
  engine::logWarning("ui", std::string(helper) + " on a null node ignored");
  return false;
}

const char* purchaseParticleFile(PurchaseParticleKind kind) {
  switch (kind) {
    case PurchaseParticleKind::Diamonds:
      return "DimondFallenParticle.plist";
    case PurchaseParticleKind::Coupons:
      return "CoupnFallenParticle.plist";
    case PurchaseParticleKind::RiseToFame:
      return "RisetofameParticle.plist";
    case PurchaseParticleKind::Prestige:
      return "PrestigeFallenParticle.plist";
    case PurchaseParticleKind::Coins:
    // Count is no real kind. It shares the coin file, as does a value outside the enum, so the
    // result is never null.
    case PurchaseParticleKind::Count:
      break;
  }
  return "CoinFallenParticle.plist";
}

}  // namespace

void TapEffect(engine::Node* node) {
  if (!present(node, "TapEffect")) return;
  // The scales are absolute: a node that rests at another scale, say 0.8, still ends at 1.0.
  auto pulse = Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1.0f));
  pulse->setTag(kTapEffectTag);
  node->runAction(EaseBackOut::create(pulse));
}

void tapFeedback(engine::Node* button) {
  TapEffect(button);
  TapSound();
}

void ScaleInOutEffect(engine::Node* node) {
  if (!present(node, "ScaleInOutEffect")) return;
  auto forever = engine::RepeatForever::create(
      Sequence::create(ScaleTo::create(0.5, 1.15f), ScaleTo::create(0.5, 1.0f)));
  forever->setTag(kScaleInOutTag);
  node->runAction(forever);
}

void StorageEffect(engine::Node* node) {
  if (!present(node, "StorageEffect")) return;
  node->runAction(Sequence::create(ScaleTo::create(0.1, 1.1f, 0.9f),
                                   EaseBackOut::create(ScaleTo::create(0.1, 1.1f, 0.9f)),
                                   ScaleTo::create(0.05, 1.0f)));
}

void JellyEffect(engine::Node* node, bool repeat, float duration, float delay) {
  if (!present(node, "JellyEffect")) return;
  // The delay is part of the sequence, so a repeating wobble waits again before every round. With
  // delay 1 and duration 0.1, a round takes 1.3 s.
  auto wobble =
      Sequence::create(DelayTime::create(delay), ScaleTo::create(duration, 1.2f, 0.9f),
                       ScaleTo::create(duration, 0.85f, 1.0f), ScaleTo::create(duration, 1.0f, 1.0f));
  if (repeat) {
    node->runAction(engine::RepeatForever::create(wobble));
  } else {
    node->runAction(wobble);
  }
}

void VibrateImage(engine::Node* node, float distance, int times) {
  if (!present(node, "VibrateImage")) return;
  const float d = distance;
  constexpr double kStep = 0.015;
  // The offsets run (0, -d), back, (d, 0), back, (0, d), back, (-d, 0), back, so they sum to zero
  // and rounds don't drift. A round takes 7 x 0.015 + 0.02 = 0.125 s. The moves are relative, so
  // stopping the action midway leaves the node off its place.
  auto shake = Sequence::create(MoveBy::create(kStep, {0, -d}), MoveBy::create(kStep, {0, d}),
                                MoveBy::create(kStep, {d, 0}), MoveBy::create(kStep, {-d, 0}),
                                MoveBy::create(kStep, {0, d}), MoveBy::create(kStep, {0, -d}),
                                MoveBy::create(kStep, {-d, 0}), MoveBy::create(0.02, {d, 0}));
  // Without the check a negative count would wrap to a huge unsigned one: -1 would become about
  // 4.29 billion rounds.
  const unsigned rounds = times > 0 ? static_cast<unsigned>(times) : 0u;
  node->runAction(Sequence::create(DelayTime::create(0.1), engine::Repeat::create(shake, rounds)));
}

void PopupEntryEffect(engine::Node* node) {
  if (!present(node, "PopupEntryEffect")) return;
  // The starting scale is the caller's to set: a node already at 1.0 has nothing to grow and only
  // the sound is noticed.
  node->runAction(EaseBackOut::create(ScaleTo::create(0.3, 1.0f)));
  PlaySFX("popup in.mp3");
}

void PopupExitEffect(engine::Node* node) {
  if (!present(node, "PopupExitEffect")) return;
  PlaySFX("popup out.mp3");
  const float windowHeight = engine::Director::instance().getWinSize().height;
  // The target is absolute in the parent's space, so a node with x other than 0 also slides
  // sideways. Removal comes last, or the move would have no node left on screen.
  node->runAction(
      Sequence::create(engine::MoveTo::create(0.3, {0, -windowHeight}), engine::RemoveSelf::create()));
}

void PopupScaleExitEffect(engine::Node* node) {
  if (!present(node, "PopupScaleExitEffect")) return;
  PlaySFX("popup out.mp3");
  // Ease-back-in first overshoots backwards, so the popup swells slightly before it shrinks.
  node->runAction(EaseBackIn::create(ScaleTo::create(0.3, 0.0f)));
}

bool isTapped(const engine::Node* node, Vec2 point, bool withMargin) {
  if (node == nullptr || !node->isVisible()) return false;
  const engine::Node* parent = node->getParent();
  // The bounding box is in the parent's space, so the point is converted by the parent and not by
  // the node itself.
  const Vec2 local = parent != nullptr ? parent->convertToNodeSpace(point) : point;
  engine::Rect box = node->getBoundingBox();
  if (withMargin) {
    // The corner moves by one margin and the size grows by two: a box from x 200 to 300 becomes
    // 150 to 350. The margin is in parent units, whatever the node's own scale.
    box = {box.minX() - kTapMargin, box.minY() - kTapMargin, box.size.width + 2 * kTapMargin,
           box.size.height + 2 * kTapMargin};
  }
  return box.containsPoint(local);
}

void PurchaseButtonParticle(engine::Node* parent, const engine::Node* button, PurchaseParticleKind kind,
                            bool withSound) {
  // Comes before the null checks, so the sound is heard even when no particle can be placed.
  if (withSound) PurchaseButtonSound();
  if (!present(parent, "PurchaseButtonParticle") || !present(button, "PurchaseButtonParticle")) return;
  auto particle = engine::ParticleSystem::create(purchaseParticleFile(kind));
  // The button may hang under a different parent, so its position is carried over through world
  // space.
  particle->setPosition(screen_parts::positionIn(*parent, *button));
  // Long-lived parents such as the play screen buy many times; finished bursts must not pile up.
  particle->setAutoRemoveOnFinish(true);
  parent->addChild(particle, kPurchaseParticleDepth);
}

void HideSlot(engine::SkeletonAnimation* skeleton, std::string_view slotName) {
  if (present(skeleton, "HideSlot")) skeleton->setSlotAlpha(slotName, 0);
}

void ShowSlot(engine::SkeletonAnimation* skeleton, std::string_view slotName) {
  if (present(skeleton, "ShowSlot")) skeleton->setSlotAlpha(slotName, 1);
}

void HideSlotSubStr(engine::SkeletonAnimation* skeleton, std::string_view part) {
  // ShowSlot undoes this one exact slot name at a time.
  if (present(skeleton, "HideSlotSubStr")) skeleton->setSlotAlphaContaining(part, 0);
}
