// The tap race itself: the start show, the rival's run and ticker, counted taps and the power bar, the
// gift stacks, the single ending and giving up.
#include <algorithm>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/text.h"
#include "goals/contest.h"
#include "goals/contest_result.h"
#include "goals/contest_rounds.h"
#include "state/contest_comments.h"
#include "state/factories.h"
#include "state/value_converter.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/shared_animations.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

using contest::AtLeastOneFrame;

namespace {

// Tags the repeating ticker on the rival's amount label, so that TimeToResult can stop this one
// action and leave others on the label alone.
constexpr int kRivalTickerTag = 6101;
constexpr int kVersusDepth = 100;
constexpr int kTapTextDepth = 90;
constexpr float kRivalTimeScale = 5;
constexpr float kTappingTimeScale = 5;
constexpr float kStartTapStep = 1.8f;
constexpr float kFullPowerTapStep = 1.5f;
// Points per tap on a power bar that is full at 100: from empty, 35 taps give 98 and the 36th
// passes 100, provided no drain starts in between.
constexpr float kPowerPerTap = 2.8f;
// Shares of the stake. With a stake of 1000, a tap takes 15 off the player's amount while the text
// that floats up shows 8, before the full-power bonus.
constexpr double kPlayerLossPerTap = 1.5 / 100;
constexpr double kTapTextShare = 0.8 / 100;
constexpr float kDrainDelaySeconds = 0.5f;
constexpr double kDrainSeconds = 5;
constexpr float kPlayerGiftSeconds = 0.8f;
constexpr float kGiftRise = 8;
// Must stay longer than kAnswerDelaySeconds: the popup refuses touches for 0.5 s while the answer
// acts after 0.4 s, so a second answer cannot slip in before the first has acted.
constexpr float kPopupBusySeconds = 0.5f;
constexpr double kAnswerDelaySeconds = 0.4;

}  // namespace

// ---------------------------------------------------------------- Start

void Contest::StartEffect() {
  // The show ends in StartContest, so running it twice would start two sets of timers and bar runs
  // on one race.
  if (startShown_) return;
  startShown_ = true;
  auto versus =
      screen_parts::addPicture(*this, "Contest_StartVS.png", screen_parts::windowCentre(), kVersusDepth);
  versus->setScale(3);
  versus->setVisible(false);
  PlaySFX("vs popup.mp3");
  // This sequence carries the whole start: 0.5 s to shrink into place, 0.5 s on show, then 1.1 s
  // hidden while the start text plays. The picture must stay in the tree until StartContest has
  // run, about 2.1 s in, since removing it earlier would drop the remaining steps and the race
  // would not begin.
  versus->runAction(engine::Sequence::create(engine::Show::create(),
                                             engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1.0f)),
                                             engine::DelayTime::create(0.5), engine::Hide::create(),
                                             engine::CallFunc::create([this] { ShowStartText(); }),
                                             engine::DelayTime::create(1.1), engine::CallFunc::create([this] {
                                               StartContest();
                                               PlaySFX("start.mp3");
                                             }),
                                             engine::RemoveSelf::create()));
}

void Contest::ShowStartText() {
  const engine::Vec2 centre = screen_parts::windowCentre();
  auto start = screen_parts::addText(*this, "Start", {centre.x, centre.y + 200},
                                     {.font = "ARLRDBD.TTF",
                                      .size = 100,
                                      .box = {600, 250},
                                      .colour = {6, 0, 251, 255},
                                      .outlineWidth = 1,
                                      .overflow = engine::Label::Overflow::None,
                                      .allowSystemFont = true});
  start->setVisible(false);
  start->setScale(7);
  // Takes 1.0 s in all, which fits in the 1.1 s that StartEffect waits before the race. If this
  // gets longer, that delay must grow too, or the text will still be up when taps begin to count.
  start->runAction(engine::Sequence::create(
      engine::Show::create(), engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1.0f)),
      engine::DelayTime::create(0.5), engine::Hide::create(), engine::RemoveSelf::create()));
}

void Contest::StartContest() {
  playerWorker_->setAnimationByIndex(1, 0, true);
  rivalWorker_->setAnimationByIndex(1, 0, true);
  rivalWorker_->setTimeScale(kRivalTimeScale);
  // Full opacity is also what GiveUpTouch tests for, so this line is what makes the button usable.
  giveUpButton_->setOpacity(255);
  // From here on onTouchesBegan counts taps; those made during the start show have no effect on
  // the bars.
  raceRunning_ = true;
  // The old value goes in as the fallback, so a round below 1 keeps the time already set.
  rivalSeconds_ = contest::RivalSeconds(getCurrentContestRound(), rivalSeconds_);
  tapStep_ = kStartTapStep;
  const double rivalRun = AtLeastOneFrame(rivalSeconds_);

  // Both bars run from 100 down to 0 and the side that empties first wins. The rival's bar is left
  // to time alone, so this callback is how the player loses.
  rivalBar_->runAction(engine::Sequence::create(engine::ProgressFromTo::create(rivalRun, 100, 0),
                                                engine::CallFunc::create([this] {
                                                  if (getChildByTag(kResultTag) == nullptr)
                                                    TimeToResult(false);
                                                })));
  // The amount falls in hundredths of the stake, the first at once. In round 1 a step comes each
  // 14 / 100 = 0.14 s, so the label keeps pace with the bar. The ticker has no end of its own;
  // TimeToResult stops it.
  engine::Action* ticker = rivalAmountLabel_->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::CallFunc::create([this] { RivalTick(); }),
                               engine::DelayTime::create(AtLeastOneFrame(rivalSeconds_ / 100)))));
  ticker->setTag(kRivalTickerTag);
  // Wins the race for a player who does not tap, if the rival needs longer than kPlayerSeconds.
  // The first counted tap stops this run for good, and from then on the bar moves by taps alone.
  playerBar_->runAction(engine::Sequence::create(engine::ProgressFromTo::create(kPlayerSeconds, 100, 0),
                                                 engine::CallFunc::create([this] {
                                                   if (getChildByTag(kResultTag) == nullptr)
                                                     TimeToResult(true);
                                                 })));
  // The keys of both gift timers are the ones TimeToResult unschedules, so a renamed key would
  // keep gifts coming after the end. In round 1 the rival's interval is 14 / 15, about 0.93 s.
  schedule([this](float) { IncreasePlayerThings(); }, kPlayerGiftSeconds, "IncreasePlayerThings");
  schedule([this](float) { IncreaseEnemyThings(); }, static_cast<float>(AtLeastOneFrame(rivalSeconds_ / 15)),
           "IncreaseEnemyThings");
}

void Contest::RivalTick() {
  // The ticker may run past its hundredth step and rounding may leave a small remainder, so the
  // amount is held at 0.
  rivalAmount_ = std::max(0.0, rivalAmount_ - rivalStake_ / 100);
  ShowAmounts();
}

// ---------------------------------------------------------------- Taps

bool Contest::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  // The touch that dismisses the hint is used up by it: it neither counts nor reaches the give-up
  // button. Clearing the reference sends the next touch down the normal path.
  if (hint_) {
    hint_->removeFromParent();
    hint_.reset();
    scheduleOnce([this](float) { StartEffect(); }, 0.5f, "StartEffect");
    return true;
  }
  GiveUpTouch(point);
  // GiveUpTouch reports nothing back, so a touch on the give-up button or its popup also counts as
  // a race tap while the race runs. Its answers act later, so the contest is still alive here.
  if (raceRunning_ && contest::HitsBounds(this, point)) CountedTap(point);
  return true;
}

void Contest::CountedTap(engine::Vec2 point) {
  // A tap cancels both forms of the drain, the one still waiting its 0.5 s and the one already
  // running, so the new power is added to what is left.
  unschedule("DecreseLowerProgress");
  powerBar_->stopAllActions();
  IncreseLowerProgess();
  // Comes after the power has gone up, because the text's bonus depends on the new level. The
  // point is converted since the text becomes a child of this layer.
  PrintMsgOnTap(this, convertToNodeSpace(point), stake_ * kTapTextShare);
  PlayTapSound();
}

void Contest::IncreseLowerProgess() {
  playerWorker_->setTimeScale(kTappingTimeScale);
  // Also drops the win callback that StartContest put at the end of the bar's run, which is why
  // the check for an empty bar at the end of this method is needed.
  playerBar_->stopAllActions();
  playerBar_->setPercentage(playerBar_->getPercentage() - tapStep_);
  playerAmount_ = std::max(0.0, playerAmount_ - stake_ * kPlayerLossPerTap);
  ShowAmounts();
  // Tests the level before this tap, and the bar has already moved by the old step. From an empty
  // power bar with no drain, taps 1 to 37 take 1.8 each, 66.6 in all, and later ones 1.5. A
  // player's bar at 100 then needs 23 more, 60 taps together.
  if (powerBar_->getPercentage() >= 100) {
    powerBar_->setPercentage(100);
    tapStep_ = kFullPowerTapStep;
  } else {
    powerBar_->setPercentage(powerBar_->getPercentage() + kPowerPerTap);
  }
  if (playerBar_->getPercentage() <= 0) TimeToResult(true);
}

void Contest::onTouchesEnded(engine::Touch& touch) {
  ScreenLayer::onTouchesEnded(touch);
  // The finger that made the winning tap lifts after TimeToResult has cleared the timers, so
  // without the result check a new drain would be scheduled behind the result.
  if (powerBar_->getPercentage() > 0 && getChildByTag(kResultTag) == nullptr) {
    scheduleOnce([this](float) { DecreseLowerProgress(); }, kDrainDelaySeconds, "DecreseLowerProgress");
  }
}

void Contest::DecreseLowerProgress() {
  playerWorker_->setTimeScale(1);
  powerBar_->stopAllActions();
  // The drain takes 5 s from any level, so its speed depends on the start: 20 points a second from
  // 100, 10 from 50. A tap in between halts it where it stands.
  powerBar_->runAction(engine::ProgressFromTo::create(kDrainSeconds, powerBar_->getPercentage(), 0));
}

void Contest::PrintMsgOnTap(engine::Node* node, engine::Vec2 point, double amount) {
  if (node == nullptr) return;
  // At full power the shown gain is multiplied by a random 1.2 to 1.8, so 8 reads as 9.6 to 14.4.
  // This touches the text only; playerAmount_ has already dropped by its fixed share.
  if (powerBar_->getPercentage() >= 100) {
    const double u = static_cast<double>(engine::random32()) / 4294967295.0;
    amount *= 1.2 + 0.6 * u;
  }
  std::string gain = "+";  // appended, as dollarText is
  gain += valueConverter(amount, false);
  auto text = engine::Label::createWithSystemFont(gain, engine::Label::kDefaultSystemFont, 40);
  text->setTextColor({255, 255, 255, 255});
  text->enableOutline({0, 0, 0, 255}, 2);
  text->setPosition(point.x, point.y + 20);
  // Zero height keeps the text unseen during the first 0.1 s, until the bounce opens it.
  text->setScale(0.5f, 0);
  text->setName("TapText");
  node->addChild(text, kTapTextDepth);
  // The fade starts 0.4 s into the rise and lasts 0.25 s, so it ends together with the 0.65 s
  // move. Change these times together, or the text will vanish in mid-flight or hang after it has
  // faded.
  text->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.1),
      engine::Spawn::create(
          engine::EaseBounceOut::create(engine::ScaleTo::create(0.4, 1.0f, 1.0f)),
          engine::Sequence::create(engine::DelayTime::create(0.4), engine::FadeOut::create(0.25)),
          engine::MoveBy::create(0.65, {0, 120})),
      engine::RemoveSelf::create()));
}

// The give-up button's tag doubles as the toggle between the two tap sounds.
void Contest::PlayTapSound() {
  if (giveUpButton_->getTag() == 1) {
    PlaySFX("tap 2.mp3");
    giveUpButton_->setTag(2);
  } else {
    giveUpButton_->setTag(1);
    PlaySFX("tap 1.mp3");
  }
}

// ---------------------------------------------------------------- Gift stacks

void Contest::IncreasePlayerThings() { AddGift(player_, true); }

void Contest::IncreaseEnemyThings() { AddGift(rival_, false); }

// A gift appears at the source, flies to the top of the stack and is replaced there by a picture
// that stays. The stack is taken by reference, since its top and count change on landing, about a
// second after this call; it has to be a member of the contest, not a local.
void Contest::AddGift(Stack& stack, bool playerSide) {
  // Read when the flight starts: overlapping flights may land on the same height.
  const engine::Vec2 landing{stack.top.x, stack.top.y + kGiftRise};
  const std::string picture = engine::strprintf("C_Things_%d.png", getWhichFactory());
  auto gift = screen_parts::addPicture(*this, picture, stack.source);
  gift->setOpacity(0);
  if (MergeAnim) stack.sourceSprite->runAction(engine::Animate::create(MergeAnim));
  // The flight lasts 0.99 s but the player's gifts start 0.8 s apart, so the second leaves before
  // the first has raised the top and both land at the same height. The count still goes up by two.
  gift->runAction(
      engine::Sequence::create(engine::FadeIn::create(0.89), engine::MoveTo::create(0.1, landing),
                               engine::CallFunc::create([this, &stack, playerSide, landing, picture] {
                                 if (playerSide) PlaySFX("car put.mp3");
                                 // Checked on landing, not at launch, because gifts already in the
                                 // air may fill the stack first. With a full stack the gift still
                                 // flies and, on the player's side, sounds, but leaves nothing
                                 // behind.
                                 if (stack.count >= kMaxStack) return;
                                 screen_parts::addPicture(*this, picture, landing);
                                 stack.top = landing;
                                 ++stack.count;
                               }),
                               engine::RemoveSelf::create()));
}

// ---------------------------------------------------------------- Ending

void Contest::TimeToResult(bool win) {
  // Both bar runs and a winning tap can end up here; the result's tag lets the first caller decide
  // and turns the later ones away.
  if (getChildByTag(kResultTag) != nullptr) return;
  raceRunning_ = false;
  if (auto result = ContestResult::create()) {
    // The result must be on the contest before it is shown, because its buttons find the contest
    // through their popup's parent.
    addChild(result, kResultDepth, kResultTag);
    result->ShowResult(win);
  } else {
    engine::logError("goals", "contest result could not be built; the contest stays open");
  }
  rivalBar_->stopAllActions();
  playerBar_->stopAllActions();
  for (engine::SkeletonAnimation* worker : {playerWorker_.get(), rivalWorker_.get()}) {
    worker->stopAllActions();
    worker->clearTracks();
  }
  // Ends a drain that is running; the unschedule below it ends one that is still waiting.
  powerBar_->stopAllActions();
  unschedule("DecreseLowerProgress");
  unschedule("IncreasePlayerThings");
  unschedule("IncreaseEnemyThings");
  // The race is decided: the rival's amount no longer falls behind the result.
  rivalAmountLabel_->stopActionByTag(kRivalTickerTag);
}

// ---------------------------------------------------------------- Give up

void Contest::GiveUpTouch(engine::Vec2 point) {
  // A scale above 0 means the popup is open. It then takes the touch in every case, so the button
  // beneath cannot react, while the race itself goes on.
  if (giveUpPopup_->getScaleX() > 0) {
    if (giveUpPopup_->getNumberOfRunningActions() > 0) return;
    if (isTapped(giveUpYes_.get(), point, false) && giveUpYes_->getNumberOfRunningActions() == 0) {
      AnswerGiveUp(*giveUpYes_, true);
    } else if (isTapped(giveUpNo_.get(), point, false) && giveUpNo_->getNumberOfRunningActions() == 0) {
      AnswerGiveUp(*giveUpNo_, false);
    }
    return;
  }
  if (giveUpButton_->getOpacity() == 255 && giveUpButton_->getNumberOfRunningActions() == 0 &&
      isTapped(giveUpButton_.get(), point, false)) {
    TapEffect(giveUpButton_.get());
    TapSound();
    giveUpPopup_->setScale(1);
  }
}

void Contest::AnswerGiveUp(engine::Sprite& button, bool quit) {
  // An action with no visible effect, used as a lock: GiveUpTouch ignores touches as long as the
  // popup has an action running.
  giveUpPopup_->runAction(engine::DelayTime::create(kPopupBusySeconds));
  TapEffect(&button);
  TapSound();
  // Runs on the contest itself, so the delayed answer goes away with it if something else removes
  // the contest first.
  runAction(engine::Sequence::create(engine::DelayTime::create(kAnswerDelaySeconds),
                                     engine::CallFunc::create([this, quit] {
                                       if (quit) {
                                         // Quitting skips TimeToResult, so no result appears and
                                         // no prize is paid.
                                         removeFromParent();
                                       } else {
                                         giveUpPopup_->setScale(0);
                                       }
                                     })));
}
