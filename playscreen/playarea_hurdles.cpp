// Hurdles: rain, an electric fault or fire that strike an open floor every five minutes and stop it from
// starting cycles until its "TAP TO CLEAR!" button is tapped; the hurdle's picture stays until its bar
// is tapped full.
#include <array>
#include <string>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/santa_hint.h"
#include "ui/screen_parts.h"
#include "ui/shared_animations.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// Strikes an open floor with a random hurdle, draws it and lets the player tap it away.
// HurdleCreateInPlayarea picks kind and floor, CreateEffect hangs a picture and a button in
// floorList_, and taps on the button go through EffectButtonPressed to RemoveEffect. Two states
// run side by side: the flags hurdleOnFloor_ and hurdleActive_, which the first tap clears, and
// the picture, which stays until the bar is full. The picture and button are found again by tag
// and name, so creation and lookup must build these the same way.
constexpr int kHurdleDepth = 100;
using Hurdle = Playarea::Hurdle;
// Indexed by the Hurdle value, so the order must follow the enum; buttonName fills in the floor,
// as in RAIN_3.
constexpr const char* kButtonNames[] = {"RAIN_%d", "ELECTRIC_%d", "FIRE_%d"};
static_assert(std::size(kButtonNames) == Playarea::kHurdleKindCount, "one button name per hurdle kind");
// The tap particle's button lookup order.
constexpr Hurdle kLookupOrder[] = {Hurdle::Rain, Hurdle::Fire, Hurdle::Electric};
// Ten quick taps fill the bar; a pause longer than kDrainWaitSeconds starts its run back to empty.
constexpr float kTapStepPercent = 10;
constexpr double kDrainWaitSeconds = 2;
constexpr double kDrainSeconds = 2;
constexpr double kParticleLockSeconds = 0.2;
constexpr int kDrainTag = 7201;

// A fraction 0..1 of the 32-bit source.
double fraction() { return static_cast<double>(engine::random32()) / 4294967295.0; }

std::size_t indexOf(Hurdle kind) { return static_cast<std::size_t>(kind); }

std::string buttonName(Hurdle kind, int f) { return engine::strprintf(kButtonNames[indexOf(kind)], f); }

void buildRain(engine::Node* overlay) {
  using namespace engine;
  const Size size = overlay->getContentSize();
  for (int i = 0; i < 6; ++i) {
    const Ref<Sprite> cloud = TPSprite::create("PA_Effect_Cloud.png");
    const Size cloudSize = cloud->getContentSize();
    cloud->setPosition(size.width * (static_cast<float>(i) + 0.5f) / 6, size.height - cloudSize.height / 2);
    overlay->addChild(cloud);
    const Ref<ParticleSystem> rain = ParticleSystem::create("Santa_PA_Rain.plist");
    rain->setPosition(cloudSize.width / 2, 0);
    cloud->addChild(rain, -1);
    // Odd clouds shrink as a whole and take their rain along, being its parent; even ones keep
    // their size and shorten only the rain.
    if (i % 2 == 1) {
      cloud->setScale(0.6f);
    } else {
      rain->setScaleY(0.6f);
    }
    // The wait is drawn once per cloud, between 0.2 and 0.7 seconds, and repeats in every round,
    // so the clouds drift out of step.
    cloud->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2 + fraction() * 0.5),
                                                            MoveBy::create(0.3, {5, 0}), MoveBy::create(0.3, {-5, 0}))));
  }
}

void buildElectric(engine::Node* overlay) {
  using namespace engine;
  const Size size = overlay->getContentSize();
  const std::array<const char*, 3> wires{"PA_RedWire_Effect.png", "PA_GreenWire_Full_Effect.png", "PA_GreenWire_Effect.png"};
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const Ref<Sprite> wire =
        screen_parts::addPicture(overlay, wires[i], {size.width * (static_cast<float>(i) + 1) / 4, size.height * 0.6f});
    // With the anchor at the top middle the wire swings from its upper end, which now hangs at 60
    // percent of the overlay's height.
    wire->setAnchorPoint({0.5f, 1});
    wire->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.2, -5), RotateBy::create(0.2, 5))));
  }
  screen_parts::addPicture(overlay, "PA_Effect_RedBorder.png", screen_parts::centreOf(*overlay));
  const Ref<Animation> sparks = Animation::create();
  for (int frame = 0; frame <= 10; ++frame) {
    TPAnimation::addSpriteFrameWithTPFile(sparks.get(), strprintf("PA_ElectricEffect_%d.png", frame));
  }
  sparks->setDelayPerFrame(0.1);
  const Ref<Sprite> spark =
      screen_parts::addPicture(overlay, "PA_ElectricEffect_0.png", screen_parts::centreOf(*overlay));
  spark->runAction(RepeatForever::create(Animate::create(sparks)));
}

void buildFire(engine::Node* overlay) {
  using namespace engine;
  for (int i = 0; i < 9; ++i) {
    const Ref<Sprite> flame = screen_parts::addPicture(overlay, "PA_FireEffect_0.png", {50.0f * static_cast<float>(i + 1), 80});
    const double wait = 0.3 + fraction() * 0.7;
    if (!FireEffect) continue;
    // Each flame begins its endless animation after its own wait of 0.3 to 1 second, so the nine
    // do not flicker in unison.
    flame->runAction(Sequence::create(DelayTime::create(wait), CallFuncN::create([](Node* node) {
                                        node->runAction(RepeatForever::create(Animate::create(FireEffect)));
                                      })));
  }
  screen_parts::addPicture(overlay, "PA_Effect_BrownBorder.png", screen_parts::centreOf(*overlay));
}

}  // namespace

// Probes floorList_ for each kind's tag on floor f, so it tells whether a picture is still there,
// not whether the floor is blocked. The tag bases must lie at least kFloorCount apart, or one
// kind's floor would be taken for another's.
std::optional<Playarea::Hurdle> Playarea::HurdleKindOnFloor(int f) const {
  if (!floorList_ || f < 0 || f >= kFloorCount) return std::nullopt;
  for (std::size_t kind = 0; kind < kHurdleKindCount; ++kind) {
    if (floorList_->getChildByTag(kHurdleTagBase[kind] + f) != nullptr) return static_cast<Hurdle>(kind);
  }
  return std::nullopt;
}

// Strikes at most one floor per call, and none during the tutorial, while hurdleActive_ is set or
// with fewer than two open floors. With three open, the floor drawn is 0, 1 or 2.
void Playarea::HurdleCreateInPlayarea() {
  const int open = getHowManyUnlockFactoryShuttor();
  if (open < 2 || isHintPlayareaRunning || hurdleActive_) return;
  const auto kind = static_cast<Hurdle>(engine::random32() % kHurdleKindCount);
  const int floor = static_cast<int>(engine::random32() % static_cast<std::uint32_t>(open));
  // A floor whose last hurdle is not tapped away yet takes no second one: this check strikes nowhere.
  if (HurdleKindOnFloor(floor)) return;
  CreateEffect(kind, floor);
  // CreateEffect can refuse and returns nothing, so the picture is looked up before the flags are
  // set; otherwise a floor could be blocked with no button to free it.
  if (!HurdleKindOnFloor(floor)) return;
  hurdleOnFloor_[floor] = true;
  hurdleActive_ = true;
}

void Playarea::CreateEffect(Hurdle kind, int floor) {
  if (indexOf(kind) >= kHurdleKindCount || floor < 0 || floor >= kFloorCount || !floorList_ ||
      !floors_[floor].picture) {
    engine::logWarning("playscreen", engine::strprintf("CreateEffect(%d, %d): no such hurdle or floor",
                                                       static_cast<int>(kind), floor));
    return;
  }
  if (HurdleKindOnFloor(floor)) {
    engine::logWarning("playscreen", engine::strprintf("floor %d already holds a hurdle; no second one", floor));
    return;
  }
  using namespace engine;
  SantaHint::ShowOnce(*this, state_keys::kFirstHurdleShown, SantaHintType::Hurdle);

  // One number serves twice: as the picture's tag, which HurdleKindOnFloor looks for, and as the
  // button's action tag, from which EffectButtonPressed works out the floor.
  const int tag = kHurdleTagBase[indexOf(kind)] + floor;
  const Vec2 floorAt = floors_[floor].picture->getPosition();
  const Ref<Sprite> overlay = TPSprite::create("PATapToStartBlackImg.png");
  overlay->setPosition(floorAt.x - 68, floorAt.y + 45);
  floorList_->addChild(overlay, kHurdleDepth, tag);
  switch (kind) {
    case Hurdle::Rain:
      buildRain(overlay.get());
      break;
    case Hurdle::Electric:
      buildElectric(overlay.get());
      break;
    case Hurdle::Fire:
      buildFire(overlay.get());
      break;
    case Hurdle::Count:
      break;
  }

  const Ref<Button> button = Button::create("PA_Effect_Panel.png", "PA_Effect_Panel.png", "PA_Effect_Panel.png");
  const Size buttonSize = button->getContentSize();
  // The button is a sibling of the picture, not its child, so RemoveEffect has to take away both.
  button->setPosition(overlay->getPositionX(), overlay->getPositionY() - 1.5f * buttonSize.height);
  button->setActionTag(tag);
  button->addTouchEventListener([this](Widget* sender, TouchType type) { EffectButtonPressed(sender, type); });
  floorList_->addChild(button, kHurdleDepth, buttonName(kind, floor));
  const Ref<Sprite> barBack = screen_parts::addPicture(button.get(), "PA_EffectProgressBG.png", {buttonSize.width / 2, buttonSize.height * 0.3f});
  // RemoveEffect looks the bar and its fill up by name; renaming one here alone would leave taps
  // without effect on the bar.
  barBack->setName("ProgressBG");
  const Ref<ProgressTimer> fill = ProgressTimer::create("PA_EffectProgressFill.png");
  fill->setType(ProgressTimer::Type::Bar);
  fill->setMidpoint({0, 0.5f});
  fill->setBarChangeRate({1, 0});
  fill->setPercentage(0);
  const Size barSize = barBack->getContentSize();
  fill->setPosition(barSize.width / 2, barSize.height / 2);
  barBack->addChild(fill, 0, "ProgressFill");
  const Ref<Label> label = LabelCreate(button.get(), MultiLanguage("TAP TO CLEAR!"), "OtherFontBold.ttf",
                                       {buttonSize.width / 2, buttonSize.height * 0.68f}, 30,
                                       {buttonSize.width - 10, buttonSize.height * 0.5f}, Label::Overflow::Shrink,
                                       TextHAlign::Center, TextVAlign::Center, {255, 255, 255, 255}, true);
  ScaleInOutEffect(label.get());
}

// Acts when the finger lifts. The flags are cleared on the first tap, whether or not the bar is
// full, so the floor is free while the picture may still need more taps.
void Playarea::EffectButtonPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  int floor = -1;
  for (int f = 0; f < kFloorCount && floor < 0; ++f) {
    for (const int base : kHurdleTagBase) {
      if (sender->getActionTag() == base + f) floor = f;
    }
  }
  if (floor < 0) return;
  AchivmentAddRemoveDrainers();
  PlaySFX("tap to clear button.mp3");
  // The running delay serves as a lock: for 0.2 seconds after a burst, further taps neither move
  // nor restart the particle.
  if (tapToClearParticle_ && tapToClearParticle_->getNumberOfRunningActions() == 0) {
    for (const Hurdle kind : kLookupOrder) {
      if (engine::Node* button = floorList_->getChildByName(buttonName(kind, floor))) {
        tapToClearParticle_->setPosition(button->getPosition());
        break;
      }
    }
    tapToClearParticle_->resetSystem();
    tapToClearParticle_->runAction(engine::DelayTime::create(kParticleLockSeconds));
  }
  // This can remove the button that sent the event, so the particle takes its position beforehand
  // and sender is not used afterwards.
  RemoveEffect(floor);
  // A managed floor that stood idle behind the hurdle starts again; one whose cycle runs, or that a
  // restart a moment ago set going (its bar has not moved yet), is left to its own cycle.
  const engine::ProgressTimer* bar = floors_[floor].productionBar.get();
  if (bar != nullptr && bar->getPercentage() == 0 && isAutoCollectFactory(floor) && !floorProducing_[floor]) {
    UpdateTimer(floor);
  }
  hurdleOnFloor_[floor] = false;
  hurdleActive_ = false;
}

void Playarea::RemoveEffect(int floor) {
  const std::optional<Hurdle> kind = HurdleKindOnFloor(floor);
  if (!kind) return;
  engine::Node* button = floorList_->getChildByName(buttonName(*kind, floor));
  engine::Node* barBack = button != nullptr ? button->getChildByName("ProgressBG") : nullptr;
  auto* fill = barBack != nullptr ? barBack->getChildByName<engine::ProgressTimer>("ProgressFill") : nullptr;
  if (fill == nullptr) return;
  const float percent = fill->getPercentage() + kTapStepPercent;
  fill->setPercentage(percent);
  // The old drain stops before a new one starts, so each tap brings a fresh two-second wait. A tap
  // at 30 percent in mid-drain lifts the bar to 40 and holds it there that long.
  fill->stopAllActionsByTag(kDrainTag);
  engine::Action* drain = fill->runAction(engine::Sequence::create(engine::DelayTime::create(kDrainWaitSeconds),
                                                                   engine::ProgressTo::create(kDrainSeconds, 0)));
  drain->setTag(kDrainTag);
  // A tap at 90 gives 100 and goes on to the removal; at 85, left over from a drain, it gives 95
  // and the hurdle stays.
  if (percent < 100) return;
  floorList_->removeChildByTag(kHurdleTagBase[indexOf(*kind)] + floor);
  floorList_->removeChild(button);
}
