// The diamond offer's set-up, taps and reward poll.
#include "prestige/rise_to_fame_diamond.h"

#include "bridge/demo_class.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "offers/insufficient_popup.h"
#include "prestige/prestige_parts.h"
#include "prestige/prestige_sale_guard.h"
#include "prestige/sold_out.h"
#include "state/currency.h"
#include "state/keys.h"
#include "state/prestige_sale.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

namespace {

constexpr engine::Color4B kBrown{118, 63, 18, 255};
constexpr float kTapDelaySeconds = 0.4f;
constexpr double kRaySecondsPerTurn = 25;
constexpr int kNotEnoughDepth = 10;

}  // namespace

engine::Ref<RiseToFameDiamond> RiseToFameDiamond::create() { return createScreen<RiseToFameDiamond>(); }

engine::Ref<engine::Scene> RiseToFameDiamond::createScene() { return createSceneWith<RiseToFameDiamond>(); }

bool RiseToFameDiamond::init() {
  SetUpScreen({.className = className(), .swallowTouches = true});
  screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  content_ = engine::Layer::create();
  addChild(content_);
  auto panel = screen_parts::addPicture(*content_, "RTFD_PopupBg.png", {320, 606});
  close_ = screen_parts::addPicture(*content_, "PopupCloseBTN.png", {593, 996});
  close_->setName("Close");
  auto symbol = screen_parts::addPicture(*panel, "RTFD_PrestigeSymbol.png", {305, 600});
  auto ray = screen_parts::addPicture(*symbol, "RTFD_PrestigeRay.png", screen_parts::centreOf(*symbol), -1);
  ray->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRaySecondsPerTurn, 360.0f)));
  BuildTexts();
  BuildButtons();
  return true;
}

void RiseToFameDiamond::BuildTexts() {
  screen_parts::addText(*content_, "Gain More Prestige!", {324, 530},
                        {.font = "BD_Cartoon_Shout_0.ttf", .size = 85, .box = {450, 65}, .colour = kBrown});
  screen_parts::addText(*content_, "Watch a video ad to earn 20% bouns Prestige", {319, 451},
                        {.font = "BD_Cartoon_Shout_0.ttf", .size = 75, .box = {350, 65}, .colour = kBrown})
      ->setLineSpacing(5);
}

void RiseToFameDiamond::BuildButtons() {
  video_ = screen_parts::addPicture(*content_, "RTFD_WatchVideoBTN.png", {184, 285});
  video_->setName("WatchAd");
  screen_parts::addPicture(*video_, "WelcomeBackPopup_VideoIcon.png", {116, 84});
  const engine::Size videoSize = video_->getContentSize();
  screen_parts::addText(
      *video_, "Watch Ad", {113, 40},
      {.font = "BD_Cartoon_Shout_0.ttf", .size = 30, .box = {videoSize.width - 15, videoSize.height / 2}})
      ->enableOutline({0, 98, 0, 255}, 3);

  reset_ = screen_parts::addPicture(*content_, "RTFD_ResetBTN.png", {453, 285});
  reset_->setName("ResetNow");
  const engine::Size resetSize = reset_->getContentSize();
  screen_parts::addText(
      *reset_, "Reset Now", {116, 52},
      {.font = "BD_Cartoon_Shout_0.ttf", .size = 30, .box = {resetSize.width - 15, resetSize.height - 10}})
      ->enableOutline({148, 0, 0, 255}, 3);
}

bool RiseToFameDiamond::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  // A paid offer's only way on is its sold-out screen: closing it now would lose what was paid.
  if (committed_) return true;
  const engine::Vec2 point = touch.getLocation();
  if (prestige::HitsIdle(close_.get(), point)) {
    TapEffect(close_.get());
    TapSound();
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kTapDelaySeconds), engine::RemoveSelf::create()));
  } else if (prestige::HitsIdle(video_.get(), point)) {
    TapEffect(video_.get());
    TapSound();
    scheduleOnce([this](float) { RequestVideo(); }, kTapDelaySeconds, "RequestVideo");
  } else if (prestige::HitsIdle(reset_.get(), point)) {
    if (!Commit(reset_.get(), false)) return true;
    TapEffect(reset_.get());
    TapSound();
  }
  return true;
}

void RiseToFameDiamond::RequestVideo() {
  // The popup itself runs an action only while it closes: a video for a closed offer would pay nothing.
  if (committed_ || getNumberOfRunningActions() > 0) return;
  demoClass::showVideoAd(state_keys::kRiseToFameVideo);
  schedule([this](float) { VideoAdCallback(); }, kPollKey);
}

void RiseToFameDiamond::VideoAdCallback() {
  if (!demoClass::isItemUnlock(state_keys::kRiseToFameVideo)) return;
  unschedule(kPollKey);
  if (Commit(video_.get(), true)) return;
  // The reward could not be used (too few diamonds, or a sale under way): it pays no later request.
  engine::store().setBool(state_keys::kRiseToFameVideo, false);
  engine::store().flush();
}

bool RiseToFameDiamond::Commit(engine::Node* button, bool withBonus) {
  if (committed_) return false;
  // The balance may have dropped since the offer opened: the charge tests it again, before the claim.
  if (!(getTotalDiamond() >= kPrice)) {
    engine::logInfo("prestige", "diamond offer: too few diamonds left for the sale; nothing charged");
    OpenNotEnoughDiamonds();
    return false;
  }
  if (!prestige::ClaimPrestigeSale()) return false;
  committed_ = true;
  unschedule(kPollKey);
  unschedule("RequestVideo");
  {
    // The charge, the video's reward, the bonus and the paid stage are durable together: a process
    // killed in the wait that follows is sold at the next launch, never charged for nothing.
    const engine::StoreUnit unit(engine::store());
    if (withBonus) engine::store().setBool(state_keys::kRiseToFameVideo, false);
    ItemBackToPanelEffect(this, CurrencyKind::Diamonds, kPrice,
                          convertToNodeSpace(button->convertToWorldSpace(screen_parts::centreOf(*button))));
    if (withBonus) AddRiseToFamePrestigeBonus();
    setPrestigeSalePaid();
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(kSoldOutDelaySeconds),
                                     engine::CallFunc::create([this] { OpenSoldOut(); })));
  return true;
}

void RiseToFameDiamond::OpenNotEnoughDiamonds() {
  // On the offer, which swallows every touch below it.
  InsufficientPopup::create(this, kNotEnoughDepth, engine::Node::kNoTag, InsufficientPopup::Variant::Diamond);
}

void RiseToFameDiamond::OpenSoldOut() {
  engine::Node* parent = getParent();
  engine::Node* scene = parent != nullptr ? parent->getParent() : nullptr;
  if (scene == nullptr) {
    engine::logWarning(
        "prestige", "diamond offer without a scene above its parent: the sale finishes at the next launch");
    return;
  }
  if (auto soldOut = SoldOut::create()) scene->addChild(soldOut, prestige::kChainDepth);
}
