// The contest entry popup: its build, the entries and their cool-down, the rules, the walk-through and
// the three roads into a contest (Enter, the end of the walk-through, the video).
#include "goals/contest_entry.h"

#include <algorithm>
#include <cmath>

#include "bridge/demo_class.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/contest.h"
#include "goals/contest_rounds.h"
#include "playscreen/playarea.h"
#include "state/contest_comments.h"
#include "state/keys.h"
#include "state/timer_slots.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"
#include "ui/walk_through_hint.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// Builds the popup with its rules layer on top and turns taps into a contest. Enter spends a saved
// entry, and when none is left a cool-down swaps the Enter button for the countdown and the video
// button. A one-second tick redraws that countdown and refills the entries at its end. On the
// first visit Enter leads through the rules before the entry is spent. Whichever way is taken,
// OpenContest puts the race on the popup's parent and removes the popup.
constexpr float kInnerRaise = 100;
constexpr int kRulesDepth = 10;
constexpr int kWalkThroughDepth = 20;
constexpr double kRuleScaleSeconds = 0.25;
constexpr float kBlackscreenStretch = 1.4f;
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Reads the saved counter at the time of the call, so a label showing it must be set again after
// the counter changes.
std::string entriesText() {
  return engine::strprintf("%d/%d", getContestEntryCounter(), kDailyContestEntries);
}

// A missing node counts as not idle, so a button that does not exist cannot be pressed.
bool isIdle(const engine::Node* node) { return node != nullptr && node->getNumberOfRunningActions() == 0; }

}  // namespace

bool ContestEntry::init() {
  SetUpScreen({.className = "ContestEntry", .swallowTouches = false});
  screen_parts::addBackdrop(*this, "PopupBlackscreen.png")->setScaleX(kBlackscreenStretch);
  // Serves only to carry actions: while one runs on it, onTouchesBegan ignores touches.
  busy_ = TPSprite::create("");
  addChild(busy_);
  // Comes before the walk-through, which points at the Enter button built here.
  CreateEntryPopup();
  ContestRulePopup();
  if (!engine::store().getBool(state_keys::kContestEntryHintDone)) {
    walkThrough_ = WalkThroughHint::create();
    // If the hint cannot be made, the popup works as on later visits, and the saved flag stays
    // unset so that the next opening tries again.
    if (walkThrough_) {
      addChild(walkThrough_, kWalkThroughDepth);
      walkThrough_->ShowContestEntryHint(this, enter_.get(), "Tap To Participate", false);
      walkThroughActive_ = true;
    }
  }
  return true;
}

void ContestEntry::CreateEntryPopup() {
  auto inner = engine::Layer::create();
  inner->setPosition(0, kInnerRaise);
  addChild(inner);
  auto popup = TPSprite::create("ContestEntry_PopupBG.png");
  popup->setAnchorPoint({0.5f, 1});
  // With the anchor on the top edge, a height equal to the picture's own puts its bottom at the
  // layer's zero. A picture 360 high reaches from 100 to 460 once the layer's raise is added.
  popup->setPosition(320, popup->getContentSize().height);
  popup->setName("EntryPopup");
  inner->addChild(popup);

  addText(*popup, "Competition", {100, 312},
          {.size = 35,
           .box = {180, 30},
           .hAlign = engine::TextHAlign::Left,
           .outlineWidth = 4,
           .outline = {198, 0, 0, 255},
           .overflow = engine::Label::Overflow::None,
           .allowSystemFont = true});
  rulesButton_ = addPicture(*popup, "ContestEntry_QuestionMark.png", {610, 264});
  rulesButton_->setName("RulesButton");
  addText(*popup, "Prize For The Winner Of Round ", {313, 275},
          {.size = 35, .colour = {87, 11, 0, 255}, .allowSystemFont = true});

  // The round is started when the popup is built, before the prize boxes are added and before an
  // entry is spent.
  contest::StartRound(1);
  contest::AddPrizeBoxes(*popup, {{{238, 185}, {333, 185}, {428, 185}}});

  enter_ = addPicture(*popup, "ContestEntry_EntryButton.png", {326, 81});
  enter_->setName("EnterButton");
  // onTouchesBegan accepts Enter only at exactly this opacity.
  enter_->setOpacity(255);
  addPicture(*enter_, "ContestEntry_Calendar.png", {131, 29});
  entriesLabel_ = addText(*enter_, entriesText(), {184, 28},
                          {.font = "arialbd_2.ttf", .size = 35, .outlineWidth = 1, .allowSystemFont = true});
  entriesLabel_->setName("EntriesLabel");
  addText(*enter_, "Enter The contest", {172, 57},
          {.size = 35, .colour = {33, 132, 23, 255}, .allowSystemFont = true});

  timer_ = addPicture(*popup, "ContestEntry_TimerBTN.png", {159, 67});
  timer_->setName("TimerButton");
  timer_->setVisible(false);
  addPicture(*timer_, "ContestEntry_Watch.png", {40, 51});
  // The text is a placeholder; CountdownTick replaces it in the same call that makes the timer
  // visible.
  countdownLabel_ = addText(*timer_, "00:59:59", {125, 40},
                            {.font = "arialbd_2.ttf",
                             .size = 37,
                             .box = {130, 50},
                             .colour = {22, 22, 22, 255},
                             .outlineWidth = 1,
                             .outline = {9, 9, 9, 255},
                             .allowSystemFont = true});
  countdownLabel_->setName("CountdownLabel");

  video_ = addPicture(*popup, "ContestEntry_VideoBTN.png", {472, 67});
  video_->setName("VideoButton");
  video_->setVisible(false);
  addPicture(*video_, "ContestEntry_VideoSymbol.png", {48, 49});
  addText(*video_, "Watch Ad To Enter Now", {125, 40},
          {.font = "arialbd_2.ttf", .size = 30, .colour = {7, 14, 16, 255}, .allowSystemFont = true});

  close_ = addPicture(*popup, "ContestEntry_CloseBTN.png", {582, 344});
  close_->setName("CloseArea");
  // Not drawn; the picture just lends its bounds to the HitsBounds test in onTouchesBegan.
  close_->setVisible(false);
  // Has to come last, because it may show or hide the buttons and write to both labels made above.
  UpdateEntryTimer();
}

void ContestEntry::ContestRulePopup() {
  rules_ = engine::Layer::create();
  // Scale 0 also means closed: onTouchesBegan takes any scale above 0 as open rules.
  rules_->setScale(0);
  rules_->setName("RulesLayer");
  addChild(rules_, kRulesDepth);
  rulesPicture_ = addPicture(*rules_, "Contest_RulePopupBG.png", {320, 604});
  rulesPicture_->setName("RulesPicture");
  const engine::Size size = rulesPicture_->getContentSize();
  const float middle = size.width / 2;
  addText(*rulesPicture_, "Rule Of Competition", {middle, size.height - 60},
          {.font = "arialbd_2.ttf",
           .size = 35,
           .colour = {15, 76, 93, 255},
           .outlineWidth = 2,
           .outline = kWhite,
           .allowSystemFont = true});
  const screen_parts::TextStyle body{.font = "arialbd_2.ttf",
                                     .size = 30,
                                     .box = {size.width - 80, 0},
                                     .colour = {0, 0, 0, 255},
                                     .allowSystemFont = true};
  addText(*rulesPicture_,
          "It's Manufacturing Contest. Quikly Tap Tap To Make The Gifts Faster Than Your Opponent.",
          {middle, size.height / 2 + 60}, body);
  addText(*rulesPicture_, "Winner Will Get The Reward.", {middle, size.height / 2 - 80}, body);
  gotIt_ = addPicture(*rulesPicture_, "Contest_RuleGotItBTN.png", {301, 86});
  gotIt_->setName("GotIt");
  addText(*gotIt_, "Got It!", screen_parts::centreOf(*gotIt_),
          {.size = 50, .outlineWidth = 2, .outline = {0, 103, 0, 255}, .allowSystemFont = true});
}

// ---------------------------------------------------------------- Entries and cool-down

void ContestEntry::UpdateEntryTimer() {
  if (!isContestEntryCooldownRunning()) return;
  // Ticks at once, so a cool-down that ran out while the popup was closed ends now and the
  // countdown does not wait a second for its first value. That tick may end the cool-down, hence
  // the second test before scheduling.
  CountdownTick();
  if (isContestEntryCooldownRunning()) schedule([this](float) { CountdownTick(); }, 1.0f, "CountdownTick");
}

void ContestEntry::CountdownTick() {
  // Stops the tick when the cool-down has ended by some other way than this countdown.
  if (!isContestEntryCooldownRunning()) {
    unschedule("CountdownTick");
    return;
  }
  const double elapsed = std::floor(getSavedTimeINTotalSecForBooster(kContestEntryTimerSlot));
  // The clamp comes before the cast. A clock set back counts as no time passed, and a very long
  // absence cannot overflow the int.
  const int remaining =
      kCooldownSeconds - static_cast<int>(std::clamp(elapsed, 0.0, double{kCooldownSeconds}));
  if (remaining <= 0) {
    EndCooldown();
    return;
  }
  ShowCooldown(true);
  const int minutes = remaining / 60;
  // 754 seconds left give 12 minutes and 754 - 720 = 34 seconds, shown as 00:12:34. The hours are
  // fixed at zero, so 3600 would read 00:60:00.
  countdownLabel_->setString(engine::strprintf("%.2d:%.2d:%.2d", 0, minutes, remaining - minutes * 60));
}

void ContestEntry::EndCooldown() {
  // Refilled before the label is set, since entriesText reads the saved counter.
  RefillContestEntries();
  unschedule("CountdownTick");
  ShowCooldown(false);
  entriesLabel_->setString(entriesText());
}

// Enter is never visible together with the timer and the video button, because the three are
// switched here as one.
void ContestEntry::ShowCooldown(bool running) {
  enter_->setVisible(!running);
  timer_->setVisible(running);
  video_->setVisible(running);
}

// ---------------------------------------------------------------- Touches

bool ContestEntry::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  // leaving_ is set on both ways out, so a touch during the exit cannot start something else.
  if (leaving_ || !isIdle(busy_.get())) return true;

  // Open rules take every touch, including those during their closing animation, so the buttons
  // underneath are out of reach.
  if (rules_->getScaleX() > 0) {
    if (isTapped(gotIt_.get(), point, false) && isIdle(gotIt_.get())) {
      TapButton(*gotIt_);
      HideRule();
    }
    // In the walk-through a touch anywhere closes the rules. Clearing the flag at once keeps a
    // second touch from scheduling another entry, and saving it here means a player who leaves
    // earlier sees the walk-through again.
    if (walkThroughActive_) {
      HideRule();
      walkThroughActive_ = false;
      engine::store().setBool(state_keys::kContestEntryHintDone, true);
      engine::store().flush();
      scheduleOnce([this](float) { EnterContest(); }, static_cast<float>(kTapDelaySeconds), "EnterContest");
    }
    return true;
  }

  if (isTapped(rulesButton_.get(), point, false) && isIdle(rulesButton_.get())) {
    TapButton(*rulesButton_);
    // The rules start from scale 0, so the test for open rules may not catch a touch straight
    // away; this pause covers that moment.
    busy_->runAction(engine::DelayTime::create(kTapDelaySeconds));
    ShowRule();
  } else if (contest::HitsBounds(close_.get(), point)) {
    Close();
  } else if (isTapped(video_.get(), point, false) && isIdle(video_.get())) {
    TapButton(*video_);
    // Delayed so that the tap effect can be seen first; the Enter button below waits for the same
    // reason.
    scheduleOnce([this](float) { RequestVideo(); }, static_cast<float>(kTapDelaySeconds), "RequestVideo");
  } else if (isTapped(enter_.get(), point, false) && enter_->getOpacity() == 255 && isIdle(enter_.get())) {
    TapButton(*enter_);
    scheduleOnce([this](float) { EnterPressed(); }, static_cast<float>(kTapDelaySeconds), "EnterPressed");
  }
  return true;
}

void ContestEntry::TapButton(engine::Sprite& button) {
  TapEffect(&button);
  TapSound();
}

void ContestEntry::ShowRule() {
  // Stops a closing still in progress, which would otherwise pull the scale the other way; the
  // opening goes on from the current scale.
  rules_->stopAllActions();
  PlaySFX("popup in.mp3");
  rules_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kRuleScaleSeconds, 1.0f)));
}

void ContestEntry::HideRule() {
  rules_->stopAllActions();
  PlaySFX("popup out.mp3");
  rules_->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kRuleScaleSeconds, 0.0f)));
}

void ContestEntry::EnterPressed() {
  // In the walk-through Enter only opens the rules. The entry is spent later, after the touch that
  // closes them.
  if (!walkThroughActive_) {
    EnterContest();
    return;
  }
  // The hole is framed with the rules at full size, where they are about to be, not where they are.
  rules_->setScale(1);
  walkThrough_->ShowContestEntryHint(this, rulesPicture_.get(), "Take A Look At The Competition Rule", true);
  // Set back within the same call, so the full size is not drawn and ShowRule can grow the layer
  // from nothing.
  rules_->setScale(0);
  ShowRule();
}

void ContestEntry::Close() {
  leaving_ = true;
  if (Playarea* playarea = Playarea::FindFrom(this)) playarea->PopupCloseCallBack();
  PopupExitEffect(this);
}

// ---------------------------------------------------------------- Into the contest

void ContestEntry::EnterContest() {
  // Carried out of the block so that the countdown starts after the store unit has closed.
  bool cooldownStarted = false;
  {
    // The entry and the cool-down it may start are one change.
    const engine::StoreUnit unit(engine::store());
    const int entries = getContestEntryCounter();
    // The counter does not drop below zero, and the contest opens even when it is already there.
    if (entries > 0) setContestEntryCounter(entries - 1);
    state_detail::notifyWriteStep("contest-entry:used");
    // Read again after the write: going from 1 to 0 starts the cool-down, going from 2 to 1 does
    // not.
    if (getContestEntryCounter() < 1) {
      SaveTimeForBooster(kContestEntryTimerSlot);
      cooldownStarted = true;
    }
  }
  if (cooldownStarted) UpdateEntryTimer();
  OpenContest();
}

void ContestEntry::RequestVideo() {
  demoClass::showVideoAd(state_keys::kContestEntryVideo);
  // Polls for the unlock flag until VideoCallBack finds it set and stops the schedule.
  schedule([this](float) { VideoCallBack(); }, "VideoCallBack");
}

void ContestEntry::VideoCallBack() {
  if (!demoClass::isItemUnlock(state_keys::kContestEntryVideo)) return;
  // Consumed once: the flag is cleared before the contest opens, and polling stops with it.
  unschedule("VideoCallBack");
  engine::store().setBool(state_keys::kContestEntryVideo, false);
  engine::store().flush();
  // Goes past EnterContest, so the video costs no entry and leaves the cool-down as it was.
  OpenContest();
}

void ContestEntry::OpenContest() {
  leaving_ = true;
  // Fetched before removeFromParent, after which the popup has no parent to ask.
  engine::Node* host = getParent();
  if (host == nullptr) {
    engine::logWarning("goals", "contest entry is on no screen; no contest opened");
    return;
  }
  // The race goes on the parent, so it stays when the popup is removed. If it cannot be created,
  // the popup still closes.
  if (auto race = Contest::create()) host->addChild(race, Contest::kDepth);
  if (Playarea* playarea = Playarea::FindFrom(this)) playarea->PopupCloseCallBack();
  // Kept last, since it may release the final reference to this object.
  removeFromParent();
}
