// The race's result: its two layers, the payment of a win and the road to the next round.
#include "goals/contest_result.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/contest.h"
#include "goals/contest_rounds.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

constexpr double kResultSoundDelaySeconds = 0.6;
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

engine::Ref<engine::Sprite> AddButton(engine::Node& parent, std::string_view picture, engine::Vec2 at,
                                      std::string_view text, float size, engine::Color4B outline,
                                      std::string_view name) {
  auto button = addPicture(parent, picture, at);
  button->setName(name);
  // The caption is a child of the button, so it follows when a tap effect scales the picture.
  addText(
      *button, text, screen_parts::centreOf(*button),
      {.font = "ARLRDBD.TTF", .size = size, .outlineWidth = 2, .outline = outline, .allowSystemFont = true});
  return button;
}

}  // namespace

// Builds both layers before the outcome is known and leaves them at scale 0. ShowResult later
// brings one in and turns touches on, so a popup that was created but not shown reacts to nothing.
bool ContestResult::init() {
  SetUpScreen({.className = "ContestResult", .swallowTouches = true});
  DisableTouch();
  screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  CreateWinPopup();
  CreateLosePopup();
  return true;
}

void ContestResult::CreateWinPopup() {
  win_ = engine::Layer::create();
  // Scale does double duty: 0 hides the layer and also tells onTouchesBegan that its buttons are
  // out of play.
  win_->setScale(0);
  win_->setName("WinLayer");
  addChild(win_);
  auto back = addPicture(*win_, "ContestResult_WinPopupBG.png", {320, 580});
  auto title = addPicture(*back, "ContestResult_WintitleBG.png", {295, 450});
  addText(*title, "Winner", screen_parts::centreOf(*title),
          {.font = "arialbd_2.ttf",
           .size = 50,
           .colour = {7, 74, 91, 255},
           .outlineWidth = 4,
           .outline = {206, 251, 255, 255},
           .allowSystemFont = true});
  addText(*back, "Congrats For The Reward!", {back->getContentSize().width / 2, 340},
          {.font = "arialbd_2.ttf", .size = 50, .colour = kBlack, .allowSystemFont = true});
  // The boxes read the stored prize now, before ShowResult credits the same values. That holds as
  // long as StartRound does not run in between, since it overwrites them.
  contest::AddPrizeBoxes(*back, {{{180, 205}, {305, 205}, {430, 205}}});
  quitButton_ = AddButton(*win_, "ContestResult_WinExitBTN.png", {171, 445}, "Quit", 50, kBlack, "Quit");
  // Shows the stored round plus 1, the same sum NextRound uses, so the caption and the round that
  // opens agree.
  nextButton_ = AddButton(*win_, "ContestResult_WinNextBTN.png", {435, 445},
                          engine::strprintf("%s %d", "Round", getCurrentContestRound() + 1), 50,
                          {0, 118, 0, 255}, "NextRound");
}

void ContestResult::CreateLosePopup() {
  lose_ = engine::Layer::create();
  lose_->setScale(0);
  lose_->setName("LoseLayer");
  addChild(lose_);
  auto back = addPicture(*lose_, "ContestResult_LosePopupBG.png", {320, 604});
  const engine::Size size = back->getContentSize();
  addText(*back, "Looser", {size.width / 2, size.height - 60},
          {.font = "arialbd_2.ttf",
           .size = 50,
           .colour = {8, 74, 92, 255},
           .outlineWidth = 4,
           .outline = kWhite,
           .allowSystemFont = true});
  addText(*back, "Sorry! You Lost The Round.", screen_parts::centreOf(*back),
          {.font = "arialbd_2.ttf", .size = 35, .allowSystemFont = true});
  exitButton_ = AddButton(*lose_, "ContestResult_LoseExitBTN.png", {312, 465}, "Exit", 55, kBlack, "Exit");
}

void ContestResult::ShowResult(bool win) {
  if (shown_) {
    engine::logWarning("goals", "contest result shown twice; the round is paid once");
    return;
  }
  // Set before the payment, so the guard above already holds while the credits run.
  shown_ = true;
  if (win) {
    // Keeps the three credits together; it closes at the end of this block, before the effects
    // start. A credit added after the block would fall outside the unit.
    const engine::StoreUnit unit(engine::store());
    INCTotalCoin(getContestRewadValue(CurrencyKind::Coins));
    state_detail::notifyWriteStep("contest-result:coins");
    INCTotalDiamond(getContestRewadValue(CurrencyKind::Diamonds));
    state_detail::notifyWriteStep("contest-result:diamonds");
    INCTotalCupan(getContestRewadValue(CurrencyKind::Coupons));
  }
  PopupEntryEffect(win ? win_.get() : lose_.get());
  const std::string sound = win ? "level win.mp3" : "level fail.mp3";
  // The sound name is captured by value, because the local is gone when the callback runs 0.6 s
  // later.
  runAction(engine::Sequence::create(engine::DelayTime::create(kResultSoundDelaySeconds),
                                     engine::CallFunc::create([sound] { PlaySFX(sound); })));
  // Set-up turned touches off, so without this call no button would respond. The wait keeps fast
  // taps left over from the race from hitting a button as the layer pops in.
  scheduleOnce([this](float) { EnableTouch(); }, kTouchDelaySeconds, "EnableTouch");
}

bool ContestResult::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  if (pressed_) return true;
  // One layer is above scale 0, the one ShowResult popped in, so a win answers to two buttons and
  // a loss to Exit alone.
  if (win_->getScaleX() > 0) {
    if (isTapped(nextButton_.get(), point, false)) {
      Press(*nextButton_, &ContestResult::NextRound);
    } else if (isTapped(quitButton_.get(), point, false)) {
      Press(*quitButton_, &ContestResult::LeaveContest);
    }
  } else if (lose_->getScaleX() > 0 && isTapped(exitButton_.get(), point, false)) {
    Press(*exitButton_, &ContestResult::LeaveContest);
  }
  return true;
}

void ContestResult::Press(engine::Sprite& button, void (ContestResult::*act)()) {
  // Tested before pressed_ is set, so a tap on a button that is still moving is dropped without
  // locking the others.
  if (button.getNumberOfRunningActions() > 0) return;
  // Not cleared again: after one accepted press the popup takes no other, and the action is
  // expected to remove it.
  pressed_ = true;
  TapEffect(&button);
  TapSound();
  scheduleOnce([this, act](float) { (this->*act)(); }, kActionDelaySeconds, "ButtonAction");
}

void ContestResult::NextRound() {
  engine::Node* current = getParent();
  // The screen holding the contest is looked up before anything is stored, so a popup without one
  // leaves the round number and prizes as they were.
  engine::Node* host = current != nullptr ? current->getParent() : nullptr;
  if (host == nullptr) {
    engine::logWarning("goals", "contest result without a contest on a screen; next round not opened");
    return;
  }
  // Must come before the new contest is created and runs, because the race time, the prize boxes
  // and the round caption come from the stored round and prizes.
  contest::StartRound(getCurrentContestRound() + 1);
  if (auto next = Contest::create()) host->addChild(next, Contest::kDepth);
  // Comes last: the popup is a child of the contest being removed and may be destroyed with it, so
  // no member may be used after this line.
  current->removeFromParent();
}

void ContestResult::LeaveContest() {
  if (engine::Node* current = getParent()) current->removeFromParent();
}
