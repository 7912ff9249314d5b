// The profile screen's set-up, taps, tabs, refresh, contract step, walk-through and closing.
#include "prestige/profile.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/actions.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "prestige/agreement_popup.h"
#include "prestige/prestige_parts.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/keys.h"
#include "state/value_converter.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"

namespace {

// By tab, in the order of Profile::Tab; the names are also the tabs' node names.
constexpr std::array kTabs{Profile::Tab::Revolution, Profile::Tab::Profile};
constexpr const char* kTabNames[] = {"Revolution", "Profile"};
constexpr engine::Vec2 kTabAt[] = {{103, 997}, {313, 997}};
// Checks lengths only. Two entries swapped in one table would still compile and give a tab the
// wrong name or place, so the tables have to be edited together.
static_assert(kTabs.size() == Profile::kTabCount && std::size(kTabNames) == Profile::kTabCount &&
                  std::size(kTabAt) == Profile::kTabCount,
              "one name and one place per profile tab");

// Index into the tab tables and into tabs_ and tabLabels_. Tab::Count would give 2, one past the
// end of each, so only the members of kTabs may be passed.
std::size_t at(Profile::Tab t) { return static_cast<std::size_t>(t); }

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kTabInk{118, 63, 17, 255};
constexpr double kRefreshSeconds = 1.0;
constexpr double kCloseSeconds = 0.45;
constexpr double kButtonSeconds = 0.4;
// Longer than the contract bubble's whole life of 0.2 + 3.0 + 0.2 = 3.4 s, so the bubble is gone
// before the button can be tapped again. Keep it longer if the bubble's times change.
constexpr double kContractLockSeconds = 3.5;
constexpr double kHideInfoSeconds = 0.05;
constexpr double kWalkThroughSeconds = 0.5;

}  // namespace

engine::Ref<Profile> Profile::create() { return createScreen<Profile>(); }

engine::Ref<engine::Scene> Profile::createScene() { return createSceneWith<Profile>(); }

// Both pages must exist before anything can call ResetLayer or isInfoOpen, which use their nodes
// without a null check. The statistics page is built first, already parked, and the prestige page
// stays at its default position, which matches the tab that BuildTabs marks as selected.
bool Profile::init() {
  SetUpScreen({.className = className(), .swallowTouches = false});
  screen_parts::addBackdrop(*this, "PopupBlackscreen.png")->setScale(1.58f);
  CreateSantaProfile();
  CreateRevolutionPopup();
  close_ = screen_parts::addPicture(*this, "PopupCloseBTN.png", {607, 962});
  close_->setName("Close");
  BuildTabs();
  schedule([this](float) { CheckValue(); }, static_cast<float>(kRefreshSeconds), "CheckValue");
  if (!engine::store().getBool(state_keys::kProfileWalkThroughDone)) {
    // Written before the first step runs, so a second opening never starts it again.
    engine::store().setBool(state_keys::kProfileWalkThroughDone, true);
    engine::store().flush();
    scheduleOnce([this](float) { StartWalkThrough(); }, static_cast<float>(kWalkThroughSeconds),
                 "WalkThrough");
  }
  return true;
}

// Sizes are read while each tab still shows the unselected picture. Label place and box therefore
// come from ProfileUpperTab_0.png and are not worked out again when StyleTab swaps the picture.
void Profile::BuildTabs() {
  for (const Tab t : kTabs) {
    const std::size_t i = at(t);
    tabs_[i] = screen_parts::addPicture(*this, "ProfileUpperTab_0.png", kTabAt[i]);
    const engine::Size size = tabs_[i]->getContentSize();
    tabLabels_[i] = screen_parts::addText(*tabs_[i], kTabNames[i], {size.width / 2, size.height / 2 - 5},
                                          {.font = "BD_Cartoon_Shout_0.ttf",
                                           .size = 33,
                                           .box = {size.width - 12, size.height - 15},
                                           .colour = kTabInk});
    tabs_[i]->setName(kTabNames[i]);
    StyleTab(t, t == Tab::Revolution);
  }
}

// The tag is the record of which tab is selected: onTouchesBegan reads it to ignore a tap on the
// current tab. Picture, tag and text colour have to change together.
void Profile::StyleTab(Tab t, bool selected) {
  const std::size_t i = at(t);
  tabs_[i]->setPicture(selected ? "ProfileUpperTab_1.png" : "ProfileUpperTab_0.png");
  tabs_[i]->setTag(selected ? kSelectedTabTag : kTabTag);
  tabLabels_[i]->setTextColor(selected ? kWhite : kTabInk);
}

// The indices 0, 6 and 8 are rows of kRows in profile_pages.cpp and must follow any reordering
// there. The null checks matter because the statistics page calls this while it is being built,
// before receiveValue_ exists.
void Profile::CheckValue() {
  const std::string received = valueConverter(getTotalReceivePrestige(), false);
  if (statistics_[0]) statistics_[0]->setString(valueConverter(getTotalCoin(), false));
  if (statistics_[6]) statistics_[6]->setString(received);
  if (receiveValue_) receiveValue_->setString(received);
  if (!statistics_[8]) return;
  // A corrupt or negative total shows as zero rather than as garbage digits.
  const double stored = getTotalGameTime();
  const double seconds = std::isfinite(stored) && stored > 0 ? stored : 0;
  // Splits whole hours off first, then minutes, then seconds: 3725.9 gives 1 hour, floor(125.9 /
  // 60) = 2 minutes and floor(5.9) = 5 seconds, shown as 01:02:05. Hours are not wrapped at 24.
  // They are capped at the largest int before the cast, because converting a larger double to int
  // is undefined.
  const double hours = std::floor(seconds / 3600);
  const double minutes = std::floor((seconds - 3600 * hours) / 60);
  const double rest = std::floor(seconds - 3600 * hours - 60 * minutes);
  statistics_[8]->setString(engine::strprintf("%.2d:%.2d:%.2d",
                                              static_cast<int>(std::fmin(hours, 2147483647.0)),
                                              static_cast<int>(minutes), static_cast<int>(rest)));
}

bool Profile::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  const engine::Vec2 point = touch.getLocation();
  // While an info popup is open a touch does nothing but close it, so it cannot also press a
  // button or tab lying beneath. Hiding both popups is harmless, as HideInfo also works on a
  // closed one.
  if (isInfoOpen()) {
    scheduleOnce(
        [this](float) {
          HideSantaPopup();
          HideBuildingPopup();
        },
        static_cast<float>(kHideInfoSeconds), "HideInfo");
    return true;
  }
  if (isTapped(santaQuestion_.get(), point, false)) {
    TapEffect(santaQuestion_.get());
    TapSound();
    scheduleOnce([this](float) { ShowSantaPopup(); }, static_cast<float>(kButtonSeconds), "ShowSantaPopup");
    return true;
  }
  if (prestige::HitsIdle(close_.get(), point)) {
    TapEffect(close_.get());
    TapSound();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseSeconds),
                                       engine::CallFunc::create([this] { Close(); })));
    return true;
  }
  // The delay runs on rise_ itself, so HitsIdle refuses a second tap until ContractStep has been
  // called, even if the tap effect ends sooner.
  if (prestige::HitsIdle(rise_.get(), point)) {
    TapEffect(rise_.get());
    TapSound();
    rise_->runAction(engine::Sequence::create(engine::DelayTime::create(kButtonSeconds),
                                              engine::CallFunc::create([this] { ContractStep(); })));
    return true;
  }
  for (const Tab t : kTabs) {
    engine::Sprite* tab = tabs_[at(t)].get();
    if (tab->getTag() != kSelectedTabTag && isTapped(tab, point, false)) {
      PlaySFX("ui common tap_sub.mp3");
      // Counted before ResetLayer, which picks the hint from the new value. Taps on the selected
      // tab never get here, so the count is the number of real tab changes.
      ++walkStep_;
      ResetLayer(t);
      break;
    }
  }
  return true;
}

// Pages are switched by moving them: both are parked, then the chosen one returns to the origin.
// Santa and the question marks are hidden separately and come back only with the prestige page.
void Profile::ResetLayer(Tab tab) {
  revolutionPage_->setPosition(screen_parts::kParked);
  statisticsPage_->setPosition(screen_parts::kParked);
  pageSanta_->setVisible(false);
  santaQuestion_->setVisible(false);
  buildingQuestion_->setVisible(false);
  for (const Tab t : kTabs) {
    tabLabels_[at(t)]->enableOutline({140, 0, 0, 255});
    StyleTab(t, t == tab);
  }
  // With the hint up from the start, the first change goes to Profile and makes walkStep_ 1, so
  // the hint now points back at Revolution. The second change makes it 2 and removes the hint.
  // After the reset walkThrough_ is empty and later changes skip both branches.
  if (walkThrough_ && walkStep_ == 1) {
    walkThrough_->ShowBDPPopupHint(this, tabs_[at(Tab::Revolution)].get(),
                                   MultiLanguage("Here, You Can Rise Your Prestige To Boost Up The Profit"));
  } else if (walkThrough_ && walkStep_ > 1) {
    walkThrough_->removeFromParent();
    walkThrough_.reset();
  }
  switch (tab) {
    case Tab::Profile:
      statisticsPage_->setPosition(0, 0);
      break;
    case Tab::Revolution:
      revolutionPage_->setPosition(0, 0);
      pageSanta_->setVisible(true);
      santaQuestion_->setVisible(true);
      buildingQuestion_->setVisible(true);
      break;
    case Tab::Count:
      break;
  }
}

// A factor of exactly 2.0 already opens the approval popup. The popup is added to the parent, as a
// sibling of this screen, so without a parent nothing opens and no bubble is shown either.
void Profile::ContractStep() {
  if (getIncreaseProfit() >= kContractFactor) {
    engine::Node* parent = getParent();
    if (parent == nullptr) return;
    if (auto agreement = AgreementPopup::create()) {
      parent->addChild(agreement, kAgreementDepth);
      agreement->setGlobalZOrder(kAgreementGlobalZ);
    }
    return;
  }
  ShowNotTheRightTime();
}

void Profile::ShowNotTheRightTime() {
  using namespace engine;
  // Keeps an action running on the button as its lock, so taps cannot stack up bubbles.
  rise_->runAction(DelayTime::create(kContractLockSeconds));
  auto bubble = screen_parts::addPicture(*revolutionPage_, "ContractPopup.png", {175, 404}, 100);
  bubble->setAnchorPoint({0.2f, 1.0f});
  bubble->setFlippedX(true);
  bubble->setScale(0);
  bubble->setGlobalZOrder(kContractBubbleGlobalZ);
  const Size size = bubble->getContentSize();
  auto text = screen_parts::addText(
      *bubble, "Hey! This is not the right time to sign the contract. Come back later.",
      {size.width / 2, size.height / 2 - 12},
      {.size = 50, .box = {size.width - 20, size.height - 40}, .colour = {0, 0, 0, 255}});
  text->setGlobalZOrder(kContractBubbleGlobalZ);
  bubble->runAction(Sequence::create(ScaleTo::create(0.2, 1.0f), DelayTime::create(3.0),
                                     ScaleTo::create(0.2, 0.0f), RemoveSelf::create()));
}

// The stored flag was set back in init, so if the hint cannot be created the walk-through is not
// tried again on a later opening.
void Profile::StartWalkThrough() {
  walkThrough_ = WalkThroughHint::create();
  if (!walkThrough_) return;
  addChild(walkThrough_);
  walkThrough_->ShowBDPPopupHint(this, tabs_[at(Tab::Profile)].get(),
                                 MultiLanguage("You Can See Your Profile Status Here"));
}

// The play screen is looked up from this node and told before the exit effect starts. If none is
// found, the screen still plays its exit.
void Profile::Close() {
  if (Playarea* screen = Playarea::FindFrom(this)) screen->PopupCloseCallBack();
  PopupExitEffect(this);
}
