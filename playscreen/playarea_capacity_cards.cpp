// The lift and storage upgrade buttons with their level cards; the upgrades themselves are bought in the
// capacity popups.
#include <string>

#include "engine/log.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "ui/node_effects.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

constexpr int kCardDepth = 40;
// The bar gains 5 percent for each level and starts again from empty at each star, so 20 levels
// times 5 fill it exactly. Changing this number alone would break that match, and would also part
// the stars from the skin steps, which sit at the same multiples of 20.
constexpr int kLevelsPerStar = 20;
constexpr float kBarSeconds = 0.2f;
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Both positions are in the floor list's own coordinates, because the button and the card are
// added to the list and scroll with it.
struct CardPlaces {
  engine::Vec2 button;
  const char* cardPicture;
  engine::Vec2 card;
  float starScale;
};
constexpr CardPlaces kLiftPlaces{{575, 178}, "LUProgressBackIMG1.png", {577, 403}, 0.7f};
constexpr CardPlaces kStoragePlaces{{61, 325}, "LUProgressBackIMG.png", {82, 383}, 1.0f};

engine::Ref<engine::Label> cardLabel(engine::Node* parent, std::string_view text, engine::Vec2 at, engine::Size box) {
  return LabelCreate(parent, text, "OtherFontBold.ttf", at, 40, box, engine::Label::Overflow::Shrink,
                     engine::TextHAlign::Center, engine::TextVAlign::Center, kWhite, true);
}

// The skin of the workers that carry L levels; empty below the first step.
std::string skinForLevel(int level) {
  // The steps are tested from the highest down, so the first match wins: level 47 fails 80 and 60,
  // passes 40 and gives "Skin3".
  if (level >= 80) return "Skin5";
  if (level >= 60) return "Skin4";
  if (level >= 40) return "Skin3";
  if (level >= 20) return "Skin2";
  return {};
}

}  // namespace

// Builds both buttons and cards with empty level labels, then lets LevelUpUpgrade_LIFT fill in
// labels, bars, stars and skins from the stored levels. ScrollPlayareaCreate has to create the
// floor list first, and calls this before its tablet shift so that these nodes are moved along
// with the rest.
void Playarea::UpgradeBtnCreate() {
  if (!floorList_) {
    engine::logWarning("playscreen", "lift and storage buttons need the floor list; not built");
    return;
  }
  const auto build = [this](CapacityCard& out, const CardPlaces& places, int tag) {
    out.button = engine::Button::create("PA_StorageBtn.png", "PA_StorageBtn.png", "PA_StorageBtn.png");
    out.button->setPosition(places.button);
    // One handler serves both buttons and tells them apart by comparing the sender with the two
    // stored button pointers.
    out.button->addTouchEventListener(
        [this](engine::Widget* sender, TouchType type) { LiftAndSantaButtonPressed(sender, type); });
    floorList_->addChild(out.button, kCardDepth, tag);
    const engine::Size button = out.button->getContentSize();
    cardLabel(out.button.get(), "Upgrade", {button.width / 2, button.height * 0.62f}, {button.width - 16, 28});
    out.buttonLevelLabel = cardLabel(out.button.get(), "", {button.width / 2, button.height * 0.32f}, {button.width - 30, 24});

    out.card = TPSprite::create(places.cardPicture);
    out.card->setPosition(places.card);
    floorList_->addChild(out.card, kCardDepth);
    out.bar = FillLevelCard(*out.card, out.stars, places.starScale);
    const engine::Size card = out.card->getContentSize();
    out.levelLabel = cardLabel(out.card.get(), "", {card.width / 2, card.height * 0.8f}, {card.width - 20, 20});
  };
  build(liftCard_, kLiftPlaces, kLiftButtonTag);
  build(storageCard_, kStoragePlaces, kStorageButtonTag);
  LevelUpUpgrade_LIFT(CapacityKind::Lift);
  LevelUpUpgrade_LIFT(CapacityKind::Storage);
}

// Redraws one card from the level already held in the state; it does not raise the level itself.
// For level 47 the bar goes to 5 * (47 % 20) = 35 percent, the stars for 20 and 40 are lit, and
// the workers get "Skin3".
void Playarea::LevelUpUpgrade_LIFT(CapacityKind which) {
  CapacityCard* found = nullptr;
  int level = 0;
  switch (which) {
    case CapacityKind::Lift:
      found = &liftCard_;
      level = get_TotalTransportation_LiftCapacity_HowManyTimes();
      break;
    case CapacityKind::Storage:
      found = &storageCard_;
      level = get_TotalTransportation_StorageCapacity_HowManyTimes();
      break;
    case CapacityKind::Count:
      // Leaving here keeps the pointer below from being dereferenced while it is still null.
      return;
  }
  CapacityCard& card = *found;
  const bool lift = which == CapacityKind::Lift;
  if (card.bar) {
    // A fill still running from an earlier upgrade is stopped first; otherwise two actions would
    // set the same bar at once.
    card.bar->stopAllActions();
    card.bar->runAction(engine::ProgressTo::create(kBarSeconds, static_cast<float>(5 * (level % kLevelsPerStar))));
  }
  // Stars never go back to unlit here.
  for (int i = 0; i < kStarCount; ++i) {
    if (level >= kLevelsPerStar * (i + 1)) ShowStar(card.stars[i].get(), i, true);
  }
  const std::string text = valueConverter(level, false);
  ShowFittedText(card.buttonLevelLabel.get(), text);
  ShowFittedText(card.levelLabel.get(), text);
  if (lift) engine::logInfo("playscreen", engine::strprintf("get_TotalTransportation_LiftCapacity_HowManyTimes() %d", level));

  const std::string skin = skinForLevel(level);
  // Below level 20 the workers keep the skin they have.
  if (skin.empty()) return;
  // The lift's level shows on the cabin worker and the basement manager, the storage's on the trolley worker.
  if (lift) {
    if (liftWorker_) liftWorker_->setSkin(skin);
    if (basementManager_) basementManager_->setSkin(skin);
  } else if (trolleyWorker_) {
    trolleyWorker_->setSkin(skin);
  }
}

// Acts only when the touch ends on one of the two buttons. A different sender returns before any
// sound, effect or tutorial report.
void Playarea::LiftAndSantaButtonPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  PlayareaPopup kind = PlayareaPopup::LiftCapacityPopup;
  if (sender == liftCard_.button.get()) {
    kind = PlayareaPopup::LiftCapacityPopup;
  } else if (sender == storageCard_.button.get()) {
    kind = PlayareaPopup::StorageCapacityPopup;
  } else {
    return;
  }
  TutorialTapCallBack();
  TapSound();
  TapEffect(sender);
  PlaySFX("popup in.mp3");
  if (AddPopup(kind, kPopupDepth, TAGPopup) != nullptr) return;
  // The popup would hand the tutorial on when it closes; without it the tutorial would wait for ever
  // behind an overlay that takes every touch.
  if (kind == PlayareaPopup::LiftCapacityPopup) {
    LiftUpgradeHintCallBack();
  } else {
    SantaUpgradeHintCallBack();
  }
}
