// The daily mission popup: the mission on show, its claim and the hand-over to the next mission.
#include "goals/daily_mission_popup.h"

#include "engine/actions.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/goal_parts.h"
#include "ui/screen_parts.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/missions.h"
#include "state/value_converter.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/santa_hint.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;

constexpr const char* kFont = "OtherFontBold.ttf";
constexpr const char* kGreenButton = "ATMPopup_ButtonGreen.png";
constexpr const char* kGreyButton = "ATMPopup_ButtonGrey.png";
constexpr engine::Color4B kBlack{0, 0, 0, 255};

// The number label's text for mission number n (0-based).
std::string missionTitle(int n) { return engine::strprintf("%s %d", MultiLanguage("Mission").c_str(), n + 1); }

// Jumps to three times its size and eases back over 0.5 s.
void popIn(engine::Node* node) {
  // The ease overshoots its target, so the node dips a little below normal size before it settles
  // at 1.
  node->setScale(3);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1)));
}

}  // namespace

engine::Ref<DailyMissionPopup> DailyMissionPopup::create() { return createScreen<DailyMissionPopup>(); }

bool DailyMissionPopup::init() {
  SetUpScreen({.className = className(), .swallowTouches = true, .startVocal = false});
  backdrop_ = addPicture(*this, "Complete_PopupBg.png", screen_parts::windowCentre());
  inner_ = engine::Layer::create();
  addChild(inner_, 1);
  addPicture(*inner_, "InsufficientPopup_BG.png", {319, 585});
  auto titlePlate = addPicture(*inner_, "InsufficientPopup_TitleBG.png", {316, 802}, 1);
  auto title = addText(*titlePlate, "Mission!", {250, 63},
                       {.font = kFont, .size = 65, .box = {332, 75}, .colour = {10, 81, 108, 255}});
  title->enableOutline({184, 234, 254, 255}, 4);
  close_ = addPicture(*inner_, "PopupCloseBTN.png", {597, 797}, 2);

  number_ = addText(*inner_, missionTitle(getMissionCurrent()), {323, 719},
                    {.font = kFont, .size = 40, .box = {485, 50}, .colour = kBlack});
  text_ = addText(*inner_, GetMissionTextDesc(), {313, 651},
                  {.font = kFont, .size = 40, .box = {485, 70}, .colour = kBlack});

  auto barBack = addPicture(*inner_, "DailyMission_ProgressBG.png", {323, 594}, 1);
  // Read once, for both the bar and the claim button. Progress made while the popup is open
  // changes neither.
  const float progress = getCurrentMissionProgress();
  bar_ = goal_parts::addLeftFillBar(*barBack, "DailyMission_Progress.png", progress);

  money_ = addPicture(*inner_, "ATMPopup_IconMoney.png", {249, 535}, 1);
  // This stored amount is both shown and passed to ClaimMission, so the player is paid the figure
  // on screen.
  prize_ = getMissionPrizeAmount();
  prizeLabel_ = addText(*inner_, valueConverter(prize_, false),
                        {money_->getPositionX() + money_->getContentSize().width / 2 + 20, money_->getPositionY()},
                        {.font = kFont, .size = 50, .box = {485, 200}, .colour = kBlack,
                         .hAlign = engine::TextHAlign::Left});
  prizeLabel_->setAnchorPoint({0, 0.5f});

  claim_ = addPicture(*inner_, kGreenButton, {339, 444}, 1);
  auto claimText = addText(*claim_, "Claim", {137, 57}, {.font = kFont, .size = 60});
  claimText->enableOutline({14, 123, 5, 255}, 3);
  claimText->enableShadow({159, 192, 157, 255}, {2, -2});
  // The stored progress, not the bar's clamped copy, decides: 99.9 is not complete.
  if (progress < 100) {
    SetClaimInactive();
  } else {
    StartPulse();
  }

  SantaHint::ShowOnce(*this, state_keys::kDailyMissionHintShown, SantaHintType::DailyMission);
  return true;
}

void DailyMissionPopup::SetClaimInactive() {
  // The opacity is also the button's state: onTouchesBegan accepts a claim only at kClaimActive.
  // Setting 150 is what blocks the tap, while the grey picture only changes the look.
  claim_->setOpacity(kClaimInactive);
  TPSprite::setTPTexture(claim_.get(), kGreyButton);
}

void DailyMissionPopup::StartPulse() {
  using namespace engine;
  // Both numbers are drawn once per opening. The first pulse comes 3 to 5.5 s after the start, and
  // the pause between pulses, 2 to 4 s, then stays the same for as long as the pulse runs.
  const double u1 = engine::random32() / 4294967295.0;
  const double u2 = engine::random32() / 4294967296.0;
  claim_->runAction(Sequence::create(
      DelayTime::create(3 + 2.5 * u1),
      CallFunc::create([this, u2] {
        // The endless pulse starts as a separate action on the button once the delay is over. The
        // stopAllActions call in Claim therefore ends whichever of the two is running, the first
        // wait or the pulse.
        claim_->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.3, 0.9f), ScaleTo::create(0.3, 1.0f), DelayTime::create(2 + 2 * u2))));
      })));
}

bool DailyMissionPopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  // After a claim the button keeps its full opacity for 2.5 s, until the sequence on backdrop_
  // greys it. In that time this busy test is what stops a second claim, and it holds back the
  // close button too.
  if (isBusy() || closing_) return true;
  const engine::Vec2 point = touch.getLocation();
  if (isTapped(claim_.get(), point, false) && claim_->getOpacity() == kClaimActive) {
    Claim();
  } else if (isTapped(close_.get(), point, false)) {
    tapFeedback(close_.get());
    HidePopup();
  }
  return true;
}

void DailyMissionPopup::Claim() {
  using namespace engine;
  // Stops the pulse before TapEffect starts, so the tap's own effect is not stopped with it. The
  // pulse may have been cut off near 0.9, hence the scale is put back to 1.
  claim_->stopAllActions();
  claim_->setScale(1);
  TapEffect(claim_.get());
  PlaySFX("purchase tap.mp3");
  // Paid with the step to the next mission, whatever happens to the popup or the process later; the
  // icons are only the show.
  ClaimMission(prize_);
  isCoinStringChange = true;
  // The money picture's position is relative to its parent, so it is converted through world space
  // into the popup's space, where the icons are added.
  const Vec2 from = convertToNodeSpace(money_->getParent()->convertToWorldSpace(money_->getPosition()));
  ItemGotoPanelEffect(this, CurrencyKind::Coins, 0, from);
  // Runs on backdrop_ so that isBusy is true for the whole hand-over: 0.2 + 2.3 = 2.5 s, the value
  // of kClaimSeconds. Moving it to another node would open the popup to taps in the meantime.
  backdrop_->runAction(Sequence::create(DelayTime::create(0.2), CallFunc::create([this] {
                                          text_->setString(MultiLanguage("Completed"));
                                          popIn(text_.get());
                                        }),
                                        DelayTime::create(2.3), CallFunc::create([this] {
                                          // Happens inside the sequence, while backdrop_ still
                                          // counts as busy, so the button is already inactive when
                                          // taps are accepted again.
                                          SetClaimInactive();
                                          CreateNewMission();
                                        })));
}

void DailyMissionPopup::CreateNewMission() {
  // Set to empty without reading the new mission's progress. The claim button stays grey as well,
  // so the new mission can be claimed only after the popup is opened again.
  bar_->setPercentage(0);
  // The stored number is 0-based and has already moved on in ClaimMission: a stored 4 is shown as
  // "Mission 5".
  number_->setString(missionTitle(getMissionCurrent()));
  popIn(number_.get());
  text_->setString(GetMissionTextDesc());
}

void DailyMissionPopup::HidePopup() {
  using namespace engine;
  // Set before the 0.2 s wait, so neither a claim nor a second close can begin while the removal
  // is pending.
  closing_ = true;
  backdrop_->runAction(
      Sequence::create(DelayTime::create(0.2), CallFunc::create([this] { removeFromParent(); })));
}
