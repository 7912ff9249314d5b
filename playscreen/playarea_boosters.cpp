// The booster row and the 3X button: building, the taps, and the countdowns of the temporary boosters,
// the spin wheel and the triple profit. Every countdown is taken from its timer slot at each tick, so
// it keeps wall time across a pause; within one screen it never runs longer than the engine clock says.
#include <algorithm>
#include <array>
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_boosters_shared.h"
#include "state/catalogue.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

using namespace playarea_boosters;

namespace {

// Builds the booster row and the 3X button, routes their touches through BoosterBtnPressed, and
// keeps what they show in step with the saved timer slots. A tap on a usable thumb leads through
// the announcement to BoosterStarts, which stamps the slot; BoosterRefresh then turns the elapsed
// time into a running effect, a cooldown or a ready thumb. The 3X button follows the same pattern
// with its own slot, anchor and tick. Visible state doubles as logic: opacity 255 or 254, the
// overlay and the actions on the progress indicator decide what a later tap does. BoosterCreate
// must therefore build the nodes before the refreshes touch them.
constexpr engine::Vec2 kTripleProfitButtonAt{45, 947};
constexpr engine::Vec2 kPanelAt{599, 1039};
constexpr engine::Vec2 kArrowOpenAt{599, 688};
constexpr engine::Vec2 kArrowClosedAt{599, 960};
constexpr engine::Vec2 kHintAt{598, 1004};
constexpr float kThumbX = 599;
constexpr float kFirstThumbY = 1000;
constexpr float kThumbSpacing = 65;
constexpr float kClosedPanelScaleY = 0.25f;
constexpr double kRowSeconds = 0.8;
constexpr double kThumbStagger = 0.15;
constexpr float kThumbTapLockSeconds = 0.4f;
// Longer than kRowSeconds, so a second tap cannot reverse the row while the panel is still
// scaling.
constexpr float kRowTapLockSeconds = 1.0f;
constexpr std::uint8_t kOverlayOpacity = 200;

// Action tags on a thumb's progress indicator and the 3X button.
constexpr int kStartSequenceTag = 7101;
// Kept apart from kStartSequenceTag because both actions run on the same indicator: BoosterRefresh
// stops the effect by this tag while the start sequence that called it is still running.
constexpr int kEffectProgressTag = 7102;
constexpr int kPulseTag = 7103;

// One schedule key per kind, for example BoosterTick2 for index 2, so stopping one thumb's tick
// leaves the others running.
std::string tickKey(Playarea::Booster k) { return engine::strprintf("BoosterTick%d", boosterIndex(k)); }
constexpr std::string_view kTripleProfitTickKey = "TripleProfitTick";

// Speed Up, Discount and Doubling hold their effect for kEffectSeconds; time travel only opens a window.
bool runsForAMinute(Playarea::Booster k) {
  switch (k) {
    case Playarea::Booster::SpeedUp:
    case Playarea::Booster::Discount:
    case Playarea::Booster::Doubling:
      return true;
    case Playarea::Booster::TimeTravel:
    case Playarea::Booster::TripleProfit:
    case Playarea::Booster::Count:
      // For these kinds BoosterRefresh goes straight to the cooldown branch, with no progress run.
      return false;
  }
  return false;
}

bool slotRunning(int slot) { return isTimerShow(slot); }
bool slotRunning(Playarea::Booster k) { return slotRunning(boosterIndex(k)); }

// Clears the running mark, after which the refresh methods return early for this slot.
void stopRunning(int slot) { setTimerShow(slot, false); }

std::string clockText(int remainingSeconds) {
  // Both parts are padded to two digits: 245 gives 04:05 and 1200 gives 20:00.
  return engine::strprintf("%.2d:%.2d", remainingSeconds / 60, remainingSeconds % 60);
}

// Whole seconds left of a countdown of lengthSeconds after elapsed, within 0..lengthSeconds.
int remainingOf(double lengthSeconds, double elapsed) {
  // The cast drops the fraction, so 60 s with 12.5 s elapsed gives 47, and a countdown reads 0
  // during its last fraction of a second. The clamp turns an elapsed time past the end into 0 and
  // a negative one into the full length.
  return static_cast<int>(std::clamp(lengthSeconds - elapsed, 0.0, lengthSeconds));
}

// Two swells in 2 s followed by a 2 s rest, repeated until stopped by tag.
engine::Ref<engine::Action> pulse() {
  using namespace engine;
  auto forever = RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 1.1f), ScaleTo::create(0.5, 1.0f),
                                                        ScaleTo::create(0.5, 1.1f), ScaleTo::create(0.5, 1.0f),
                                                        DelayTime::create(2)));
  forever->setTag(kPulseTag);
  return forever;
}

engine::Ref<engine::Sprite> centredSprite(engine::Node* parent, std::string_view picture, int depth) {
  engine::Ref<engine::Sprite> sprite = TPSprite::create(picture);
  sprite->setPosition(screen_parts::centreOf(*parent));
  parent->addChild(sprite, depth);
  return sprite;
}

}  // namespace

// ---------------------------------------------------------------- Build

void Playarea::BoosterCreate() {
  // One listener serves the 3X button, the panel, the arrow and the thumbs; BoosterBtnPressed
  // tells them apart by comparing the sender.
  const auto listener = [this](engine::Widget* sender, TouchType type) { BoosterBtnPressed(sender, type); };
  boosterLayer_ = engine::Layer::create();
  addChild(boosterLayer_, kBoosterLayerDepth);

  tripleProfitButton_ = engine::Button::create("MPP_Symbol.png");
  tripleProfitButton_->setTag(kTripleProfitButtonTag);
  tripleProfitButton_->setPosition(kTripleProfitButtonAt);
  tripleProfitButton_->addTouchEventListener(listener);
  boosterLayer_->addChild(tripleProfitButton_);
  tripleProfitButton_->runAction(pulse());
  tripleProfitLabel_ = LabelCreate(tripleProfitButton_.get(), "", "OtherFontBold.ttf", {55.5f, 32}, 28, {60, 27},
                                   engine::Label::Overflow::Shrink, engine::TextHAlign::Center,
                                   engine::TextVAlign::Center, {255, 255, 255, 255}, true);
  tripleProfitLabel_->enableOutline({0, 0, 0, 255}, 2);
  tripleProfitLabel_->setLocalZOrder(100);
  tripleProfitLabel_->setVisible(false);

  boosterPanel_ = engine::Button::create("Booster_Panel.png");
  boosterPanel_->setTag(kBoosterPanelTag);
  // The anchor sits on the top edge, so changing the y-scale folds the panel towards that edge
  // instead of its middle.
  boosterPanel_->setAnchorPoint({0.5f, 1});
  boosterPanel_->setPosition(kPanelAt);
  boosterPanel_->addTouchEventListener(listener);
  boosterLayer_->addChild(boosterPanel_);

  boosterArrow_ = engine::Button::create("Booster_Arrow2.png");
  // The arrow shares the panel's closed tag and keeps it. The panel's own tag changes while the
  // row is open, so then the arrow still reacts and the panel does not.
  boosterArrow_->setTag(kBoosterPanelTag);
  boosterArrow_->setPosition(kArrowOpenAt);
  boosterArrow_->addTouchEventListener(listener);
  boosterLayer_->addChild(boosterArrow_);

  for (int k = 0; k < kBoosterThumbCount; ++k) {
    BoosterThumb& view = boosterThumbs_[k];
    view.thumb = engine::Button::create(engine::strprintf("Booster_Thumb%d.png", k));
    view.thumb->setTag(kBoosterThumbTagBase + k);
    // Thumbs stack downwards: index 0 at y 1000, index 2 at 1000 - 2 * 65 = 870.
    view.thumb->setPosition(kThumbX, kFirstThumbY - kThumbSpacing * static_cast<float>(k));
    view.thumb->addTouchEventListener(listener);
    boosterLayer_->addChild(view.thumb);
    view.backSide = centredSprite(view.thumb.get(), "Booster_ProgressBackSide.png", -1);
    view.progress = engine::ProgressTimer::create("Booster_ProgressBar.png");
    view.progress->setType(engine::ProgressTimer::Type::Radial);
    view.progress->setPosition(screen_parts::centreOf(*view.thumb));
    view.thumb->addChild(view.progress);
    view.overlay = centredSprite(view.thumb.get(), "Booster_TransParent.png", 1);
    view.overlay->setOpacity(kOverlayOpacity);
    // A visible overlay means cooling down and blocks the tap. The countdown label is its child,
    // so it appears and disappears with it.
    view.overlay->setVisible(false);
    const engine::Size overlaySize = view.overlay->getContentSize();
    view.countdownLabel =
        LabelCreate(view.overlay.get(), "", "OtherFontBold.ttf", screen_parts::centreOf(*view.overlay), 50,
                    {overlaySize.width, overlaySize.height}, engine::Label::Overflow::Shrink,
                    engine::TextHAlign::Center, engine::TextVAlign::Center, {255, 255, 255, 255}, true);
    view.countdownLabel->setLocalZOrder(100);
  }

  boosterHint_ = TPSprite::create("Booster_Hint.png");
  boosterHint_->setPosition(kHintAt);
  boosterLayer_->addChild(boosterHint_);

  // Picks up countdowns that were already running when this screen was built. It must come after
  // the loop above, since BoosterRefresh returns when the thumb does not exist yet.
  for (const Booster k : kAllBoosterKinds) BoosterUpdateTimer(k);
  UpdateTimer_3X();

  for (const BoosterThumb& view : boosterThumbs_) view.thumb->setScale(0);
  // Opacity 254 looks the same as 255 but marks the row as closed; BoosterBtnPressed reads it to
  // choose between opening and closing.
  boosterArrow_->setOpacity(254);
  boosterPanel_->setScaleY(kClosedPanelScaleY);
  boosterArrow_->setPosition(kArrowClosedAt);
  // The arrow is a button, which has no picture flip: a negative y-scale mirrors it instead.
  boosterArrow_->setScale(1, -1);
}

// ---------------------------------------------------------------- Taps

void Playarea::BoosterBtnPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr || hasOpenPopup()) return;
  if (sender == tripleProfitButton_.get()) {
    TapSound();
    // Full opacity means idle. TripleProfitRefresh sets 254 while the profit runs, and a tap then
    // just shakes the button.
    if (tripleProfitButton_->getOpacity() == 255) {
      AddPopup(PlayareaPopup::MultiplyProfitePopup, kTripleProfitOfferDepth, TAGPopup);
    } else {
      DisableTouchFor(kThumbTapLockSeconds);
      VibrateImage(tripleProfitButton_.get(), 3, 2);
    }
    return;
  }
  if ((sender == boosterPanel_.get() || sender == boosterArrow_.get()) && sender->getTag() == kBoosterPanelTag) {
    TapSound();
    // Hidden while the row moves; the closing callback of BoosterRowOpen or BoosterRowClose puts
    // it at its new place and restores the scale.
    boosterArrow_->setScale(0);
    DisableTouchFor(kRowTapLockSeconds);
    if (boosterArrow_->getOpacity() != 255) {
      BoosterRowOpen();
    } else {
      BoosterRowClose();
    }
    return;
  }
  for (const Booster kind : kAllBoosterKinds) {
    const int k = boosterIndex(kind);
    const BoosterThumb& view = boosterThumbs_[k];
    if (sender != view.thumb.get()) continue;
    // The overlay covers the cooldown, and a running action on the indicator covers both the start
    // sequence and the effect, so a booster cannot be started twice.
    if (view.thumb->getOpacity() != 255 || view.overlay->isVisible() ||
        view.progress->getNumberOfRunningActions() > 0) {
      return;
    }
    TapSound();
    TapEffect(view.thumb.get());
    // Counts accepted taps, including those that open the spin wheel or the video popup without
    // starting a booster here.
    AchivmentAddUseAllTemporaryPowerUps();
    DisableTouchFor(kThumbTapLockSeconds);
    // Tested before the free use, because this thumb opens its popup whatever the stored free-use
    // mark says.
    if (kind == kSpinWheelThumb) {
      RemoveOpenPopups();
      PopupCloseCallBack();
      AddPopup(PlayareaPopup::SpinWheelPopup, kPopupDepth, TAGPopup);
    } else if (engine::store().getBool(state_keys::boosterFreeUseSpent(k))) {
      AddPopup(PlayareaPopup::TempBoosterVideo, kPopupDepth, TAGPopup, k);
    } else {
      // The free use is spent when the booster really starts (BoosterStarts), not on the tap: a screen
      // rebuilt during the announcement keeps it.
      BoosterTap(kind);
    }
    return;
  }
}

void Playarea::BoosterRowOpen() {
  using namespace engine;
  // The panel stays transparent while the row is open; BoosterRowClose restores it once the panel
  // has folded.
  boosterPanel_->setOpacity(0);
  boosterPanel_->setTag(kBoosterPanelOpenTag);
  boosterArrow_->setOpacity(255);
  boosterHint_->setScale(0);
  for (int k = 0; k < kBoosterThumbCount; ++k) {
    // The stagger makes thumbs pop up one after another: index 2 waits 0.3 s and then grows for
    // 0.2 s.
    boosterThumbs_[k].thumb->runAction(Sequence::create(
        DelayTime::create(kThumbStagger * k), CallFunc::create([] { PlaySFX("power popup effect.mp3"); }),
        EaseBackOut::create(ScaleTo::create(0.2, 1.0f))));
  }
  // Switches input off until the callback below releases it. If the screen goes away first, onExit
  // of the hold switches it back on.
  const Ref<InputHoldSprite> hold = InputHoldSprite::create({});
  boosterLayer_->addChild(hold);
  boosterPanel_->runAction(Sequence::create(ScaleTo::create(kRowSeconds, 1.0f, 1.0f), CallFunc::create([this, hold] {
                                              boosterArrow_->setPosition(kArrowOpenAt);
                                              boosterArrow_->setScale(1, 1);
                                              hold->release();
                                              hold->removeFromParent();
                                            })));
}

void Playarea::BoosterRowClose() {
  using namespace engine;
  boosterPanel_->setTag(kBoosterPanelTag);
  boosterArrow_->setOpacity(254);
  // Waits 0.7 s so that the hint grows back as the panel finishes its 0.8 s fold.
  boosterHint_->runAction(
      Sequence::create(DelayTime::create(0.7), EaseBackOut::create(ScaleTo::create(0.15, 1.0f))));
  for (int k = kBoosterThumbCount - 1; k >= 0; --k) {
    // Reverses the opening order: the highest index has no wait and index 0 leaves last.
    const double wait = kThumbStagger * (kBoosterThumbCount - 1 - k);
    boosterThumbs_[k].thumb->runAction(Sequence::create(
        DelayTime::create(wait), CallFunc::create([] { PlaySFX("power popup effect.mp3"); }),
        EaseBackIn::create(ScaleTo::create(0.15, 0.0f))));
  }
  const Ref<InputHoldSprite> hold = InputHoldSprite::create({});
  boosterLayer_->addChild(hold);
  boosterPanel_->runAction(
      Sequence::create(ScaleTo::create(kRowSeconds, 1.0f, kClosedPanelScaleY), CallFunc::create([this, hold] {
                         boosterArrow_->setPosition(kArrowClosedAt);
                         boosterArrow_->setScale(1, -1);
                         hold->release();
                         hold->removeFromParent();
                         boosterPanel_->setOpacity(255);
                       })));
}

// ---------------------------------------------------------------- Start

void Playarea::BoosterTap(Booster k) {
  // Triple profit is sold through its own popup and has no start sequence here.
  if (k == Booster::TripleProfit) {
    engine::logWarning("playscreen",
                       engine::strprintf("BoosterTap(%d): no such temporary booster", boosterIndex(k)));
    return;
  }
  // Plays the announcement, which holds input for 0.5 + 3.2 = 3.7 s; the booster itself starts 2 s
  // in, beneath it.
  BoosterEffect(k);
  using namespace engine;
  // The running sequence keeps the thumb blocked until 1 s after the booster started.
  Action* start = boosterThumbs_[boosterIndex(k)].progress->runAction(Sequence::create(
      DelayTime::create(2), CallFunc::create([this, k] { BoosterStarts(k); }), DelayTime::create(1)));
  start->setTag(kStartSequenceTag);
}

// Runs from the start sequence on the indicator. The slot has to be stamped before
// BoosterUpdateTimer, which reads the elapsed time from it and sets a new engine anchor; with the
// old stamp the refresh would continue the previous countdown.
void Playarea::BoosterStarts(Booster k) {
  engine::store().setBool(state_keys::boosterFreeUseSpent(boosterIndex(k)), true);
  engine::store().flush();
  // Cleared before the slot is stamped: a new activation may open time travel once more.
  if (k == Booster::TimeTravel) {
    engine::store().setBool(state_keys::kTimeTravelOpened, false);
    engine::store().flush();
  }
  SaveTimeForBooster(boosterIndex(k));
  BoosterUpdateTimer(k);
}

// ---------------------------------------------------------------- Thumb countdowns

double Playarea::BoosterElapsedSeconds(Booster kind, bool restart) {
  // Combines two clocks and returns the larger. The saved slot counts wall time, also while the
  // engine stands still; the engine clock keeps the countdown moving if the device's clock is set
  // back.
  const int k = boosterIndex(kind);
  const double wall = getSavedTimeINTotalSecForBooster(k);
  const std::int64_t now = engine::Director::instance().elapsedMicros();
  if (restart || !boosterSinceKnown_[k]) {
    // Places the anchor where the engine clock would have stood at activation. With 20 s on the
    // slot and the engine at 95 s the anchor is 75 s, so at engine time 105 s the result is at
    // least 30. A new activation needs restart, or the old anchor would report the previous run's
    // age.
    boosterSinceMicros_[k] = now - static_cast<std::int64_t>(wall * 1e6);
    boosterSinceKnown_[k] = true;
  }
  const double engineSeconds = static_cast<double>((now - boosterSinceMicros_[k]) / 1000000);
  boosterElapsed_[k] = std::max(wall, engineSeconds);
  return boosterElapsed_[k];
}

// For a new screen or a new stamp: the anchor is taken afresh from the slot.
void Playarea::BoosterUpdateTimer(Booster k) { BoosterRefresh(k, true, false); }

// Keeps the existing anchors, so engine time already counted is not lost if the wall clock was
// moved back meanwhile.
void Playarea::BoostersAfterReturn() {
  for (const Booster k : kAllBoosterKinds) BoosterRefresh(k, false, false);
  TripleProfitRefresh(false);
}

// Derives the whole state of a thumb from its slot, so it serves a fresh start, a rebuilt screen
// and a return alike. effectOver skips the effect branch and leads to the cooldown.
void Playarea::BoosterRefresh(Booster k, bool restart, bool effectOver) {
  BoosterThumb& view = boosterThumbs_[boosterIndex(k)];
  if (!view.thumb || !slotRunning(k)) return;
  const double t = BoosterElapsedSeconds(k, restart);
  // The old tick and progress action go first, since a repeated refresh would otherwise leave two
  // progress runs on one indicator.
  unschedule(tickKey(k));
  view.progress->stopAllActionsByTag(kEffectProgressTag);
  // Time travel opens its popup from the start window and then falls through to the cooldown. The
  // stored mark read in BoosterStartCallBack stops a rebuilt screen from opening it again.
  if (!effectOver && k == Booster::TimeTravel && t < kTimeTravelWindowSeconds) BoosterStartCallBack(k);
  if (!effectOver && runsForAMinute(k) && t < kEffectSeconds) {
    setTemporaryBooster(k, true);
    // Reached again on each refresh during the effect; SpeedUpStart and DiscountStart return when
    // floor 0 already carries a reduction, so prices and times are not lowered twice.
    BoosterStartCallBack(k);
    view.overlay->setVisible(false);
    const double left = remainingOf(kEffectSeconds, t);
    // A screen rebuilt 15 s into the effect starts at 15 * 100 / 60 = 25 percent and covers the
    // rest in 45 s.
    const float from = static_cast<float>(t * 100 / kEffectSeconds);
    view.progress->setPercentage(from);
    engine::Action* effect = view.progress->runAction(engine::Sequence::create(
        engine::ProgressFromTo::create(left, from, 100), engine::CallFunc::create([this, k] { BoosterEffectOver(k); })));
    effect->setTag(kEffectProgressTag);
    schedule([this, k](float) { BoosterEffectTick(k); }, 1.0f, tickKey(k));
    return;
  }
  // The triple profit flag is left alone here because it belongs to the 3X countdown, which clears
  // it in TripleProfitIdle.
  if (k != Booster::TripleProfit) {
    setTemporaryBooster(k, false);
    BoosterEndCallBack(k);
  }
  // The cooldown counts from the same stamp as the effect, not from the effect's end: after a 60 s
  // effect 240 s remain, shown as 04:00, while time travel begins near 05:00.
  const int left = remainingOf(kCooldownSeconds, t);
  // Reached when the cooldown ran out while the screen was away; the thumb becomes ready without a
  // tick.
  if (left == 0) {
    BoosterReady(k);
    return;
  }
  view.progress->setPercentage(0);
  view.overlay->setVisible(true);
  ShowBoosterCountdown(k, left);
  schedule([this, k](float) { BoosterCooldownTick(k); }, 1.0f, tickKey(k));
}

void Playarea::BoosterEffectTick(Booster k) {
  // The progress action ends the effect on the engine clock; the slot ends it when the wall clock ran
  // on without the engine (a stay in the background).
  if (BoosterElapsedSeconds(k, false) >= kEffectSeconds) BoosterEffectOver(k);
}

// Can be reached from the progress action or from the tick, whichever sees the end first, and
// stops both so that the other does not follow.
void Playarea::BoosterEffectOver(Booster k) {
  BoosterThumb& view = boosterThumbs_[boosterIndex(k)];
  unschedule(tickKey(k));
  view.progress->stopAllActionsByTag(kEffectProgressTag);
  // The effect is ended here as well as in BoosterRefresh, which returns early if the slot is no
  // longer running. The repeated end callback changes no floor, because SpeedUpEnd and DiscountEnd
  // return once floor 0 holds no reduction.
  setTemporaryBooster(k, false);
  BoosterEndCallBack(k);
  // The true matters: the action runs for a whole number of seconds, so it can finish while the
  // elapsed time is still just under 60, and the effect would start again.
  BoosterRefresh(k, false, true);
}

void Playarea::BoosterCooldownTick(Booster k) {
  const int left = remainingOf(kCooldownSeconds, BoosterElapsedSeconds(k, false));
  ShowBoosterCountdown(k, left);
  if (left == 0) BoosterReady(k);
}

void Playarea::ShowBoosterCountdown(Booster kind, int remainingSeconds) {
  const int k = boosterIndex(kind);
  // Minutes and seconds are stored beside the label text, so 125 s is kept as 2 and 5 and shown as
  // 02:05.
  boosterMinutes_[k] = remainingSeconds / 60;
  boosterSeconds_[k] = remainingSeconds % 60;
  boosterThumbs_[k].countdownLabel->setString(clockText(remainingSeconds));
}

void Playarea::BoosterReady(Booster k) {
  BoosterThumb& view = boosterThumbs_[boosterIndex(k)];
  unschedule(tickKey(k));
  // With the slot stopped, a later refresh leaves the thumb as it is; hiding the overlay makes it
  // tappable again.
  stopRunning(boosterIndex(k));
  view.progress->setPercentage(0);
  view.overlay->setVisible(false);
}

// ---------------------------------------------------------------- 3X button

double Playarea::TripleProfitElapsedSeconds(bool restart) {
  // Same two-clock rule as BoosterElapsedSeconds, with a separate slot and anchor so the 3X
  // countdown does not depend on a thumb.
  const double wall = getSavedTimeINTotalSecForBooster(kTripleProfitTimerSlot);
  const std::int64_t now = engine::Director::instance().elapsedMicros();
  if (restart || !tripleProfitSinceKnown_) {
    tripleProfitSinceMicros_ = now - static_cast<std::int64_t>(wall * 1e6);
    tripleProfitSinceKnown_ = true;
  }
  const double engineSeconds = static_cast<double>((now - tripleProfitSinceMicros_) / 1000000);
  tripleProfitElapsed_ = std::max(wall, engineSeconds);
  return tripleProfitElapsed_;
}

void Playarea::UpdateTimer_3X() { TripleProfitRefresh(true); }

void Playarea::TripleProfitRefresh(bool restart) {
  if (!tripleProfitButton_ || !slotRunning(kTripleProfitTimerSlot)) return;
  const int left = remainingOf(kTripleProfitSeconds, TripleProfitElapsedSeconds(restart));
  // Covers a profit that ran out while the screen was away: the button goes idle and the flag is
  // cleared at once.
  if (left == 0) {
    TripleProfitIdle();
    return;
  }
  tripleProfitButton_->loadTextureNormal("MPP_Symbolblack.png");
  tripleProfitLabel_->setVisible(true);
  // Marks the profit as running for BoosterBtnPressed, so a tap does not open the offer.
  tripleProfitButton_->setOpacity(254);
  tripleProfitButton_->stopAllActionsByTag(kPulseTag);
  // Stopping the pulse midway can leave the button anywhere between 1 and 1.1, so the scale is
  // reset.
  tripleProfitButton_->setScale(1);
  ShowTripleProfitCountdown(left);
  schedule([this](float) { TripleProfitTick(); }, 1.0f, kTripleProfitTickKey);
}

void Playarea::TripleProfitTick() {
  const int left = remainingOf(kTripleProfitSeconds, TripleProfitElapsedSeconds(false));
  ShowTripleProfitCountdown(left);
  // TripleProfitIdle unschedules this tick, which ends the countdown.
  if (left == 0) TripleProfitIdle();
}

void Playarea::ShowTripleProfitCountdown(int remainingSeconds) {
  tripleProfitMinutes_ = remainingSeconds / 60;
  tripleProfitSeconds_ = remainingSeconds % 60;
  tripleProfitLabel_->setString(clockText(remainingSeconds));
}

void Playarea::TripleProfitIdle() {
  unschedule(kTripleProfitTickKey);
  tripleProfitButton_->loadTextureNormal("MPP_Symbol.png");
  tripleProfitLabel_->setVisible(false);
  tripleProfitButton_->setOpacity(255);
  // The pulse may already be running, as when BoosterCreate finds an expired slot right after
  // starting it; a second one would run on top and fight over the scale.
  if (tripleProfitButton_->getActionByTag(kPulseTag) == nullptr) tripleProfitButton_->runAction(pulse());
  stopRunning(kTripleProfitTimerSlot);
  // Ends the profit itself, not just its display.
  setTemporaryBooster(Booster::TripleProfit, false);
}
