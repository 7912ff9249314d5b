// The temporary-booster video offer.
#include "offers/temp_booster_video.h"

#include <array>
#include <string_view>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "offers/offer_parts.h"
#include "playscreen/playarea.h"
#include "state/keys.h"
#include "state/kind.h"
#include "state/timer_slots.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// Offers one temporary booster for a rewarded video and starts it on the play screen once the
// reward arrives. The popup maker creates the popup and passes a booster number on to
// ShowBoosterPopup, which fills the panel and sets index_; until then a tap on the video button
// requests nothing. VideoAdCallBack then saves the booster's start and, after a short delay, hands
// over to the play screen and removes the popup. Actions run on blackScreen_ serve as the shared
// touch lock.
constexpr double kLongLockSeconds = 10;
constexpr double kVideoLockSeconds = 1;
constexpr double kCloseSeconds = 0.35;
constexpr double kBoosterStartSeconds = 0.5;

// By booster, in the order of BoosterKind.
constexpr auto kTitles = std::to_array<std::string_view>({"Speed Up", "Discount", "Doubling", "Time Travel"});
constexpr auto kDescriptions = std::to_array<std::string_view>(
    {"Super Fast Mode For 1 Minutes", "30% Decrease In All Store Upgrade Value For 1 Minutes",
     "2 X Profit For 1 Minute", "Time Travel For 10 Minutes"});
// Checks the counts only: a title or description out of BoosterKind order still compiles and shows
// under the wrong booster.
static_assert(kTitles.size() == TempBoosterVideo::kBoosterCount &&
                  kDescriptions.size() == TempBoosterVideo::kBoosterCount,
              "one title and one description per booster the video offers");

// The delay has no effect of its own; while it runs, offers::isBusy holds for the node and taps
// are dropped. It runs out by itself, so no unlock call is needed.
void lock(engine::Node* node, double seconds) { node->runAction(engine::DelayTime::create(seconds)); }

}  // namespace

PlayareaPopupMaker TempBoosterVideo::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return TempBoosterVideo::create(); };
  maker.configure = [](engine::Node& popup, int index) {
    auto* offer = dynamic_cast<TempBoosterVideo*>(&popup);
    if (offer == nullptr) return;
    if (const auto kind = kindFrom<BoosterKind>(index, "offers", "TempBoosterVideo: booster")) {
      offer->ShowBoosterPopup(*kind);
    }
  };
  return maker;
}

bool TempBoosterVideo::init() {
  ReportScreen("TempBoosterVideo");
  InstallKeyBack();
  InstallTouchListener(true);
  blackScreen_ = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  closeButton_ = addPicture(this, "PopupCloseBTN.png", {530, 760}, 10);
  SetBoosterData();
  CreateBoosterVideo();
  // Child positions are relative to this node, so this one move shifts the whole popup, close
  // button and panel included.
  setPosition(getPosition() + engine::Vec2{20, 100});
  return true;
}

void TempBoosterVideo::SetBoosterData() {
  // Copies views, not characters. They point at string literals, which live as long as the
  // program, so the members cannot dangle.
  titles_ = kTitles;
  descriptions_ = kDescriptions;
}

void TempBoosterVideo::CreateBoosterVideo() {
  using namespace engine;
  const Ref<Layer> panel = Layer::create();
  addChild(panel, 1);
  addPicture(panel.get(), "TBV_PopupBG.png", {300, 480});
  // Picture, title and description start empty; ShowBoosterPopup fills them in.
  boosterPicture_ = addPicture(panel.get(), "", {300, 600});
  titleLabel_ = addText(panel.get(), "", {300, 720}, {.font = "ARLRDBD.TTF", .size = 40, .box = {400, 50}});
  titleLabel_->enableBold();
  descriptionLabel_ = addText(panel.get(), "", {300, 460}, {.font = "ARLRDBD.TTF", .size = 40, .box = {350, 70}});
  videoButton_ = addPicture(panel.get(), "TBV_VideoBTN.png", {300, 340});
  const Size size = videoButton_->getContentSize();
  // Positions are in the button's own space. On a 300-wide button the text box is 240 wide and
  // placed at x 170, leaving the left end to the icon at x 30.
  addText(videoButton_.get(), "Watch Ad To Earn Booster", {size.width / 2 + 20, size.height / 2},
          {.font = "ARLRDBD.TTF", .size = 25, .box = {size.width - 60, size.height - 10}});
  addPicture(videoButton_.get(), "WelcomeBackPopup_VideoIcon.png", {30, size.height / 2});
}

void TempBoosterVideo::ShowBoosterPopup(BoosterKind kind) {
  const int index = boosterIndex(kind);
  // Index 4, the triple profit, would read past the four titles. Returning here leaves index_ as
  // it was, so a fresh popup still has no booster.
  if (index >= kBoosterCount) {
    engine::logWarning("offers", engine::strprintf("TempBoosterVideo: no booster %d; the offer grants nothing", index));
    return;
  }
  // Must be read before index_ is set, or the rays would not be added at all. Later calls change
  // picture and texts but add no second set of rays.
  const bool first = !index_;
  index_ = kind;
  const auto i = static_cast<std::size_t>(index);
  TPSprite::setTPTexture(boosterPicture_.get(), engine::strprintf("Booster_BigThumb_%d.png", index));
  titleLabel_->setString(MultiLanguage(std::string(titles_[i])));
  descriptionLabel_->setString(MultiLanguage(std::string(descriptions_[i])));
  if (first) offers::AddTurningRays(boosterPicture_.get());
}

void TempBoosterVideo::VideoAdCallBack() {
  using namespace engine;
  // Only the play screen runs boosters: elsewhere a stamped slot would start one nobody asked for there.
  if (Playarea::FindFrom(this) == nullptr) {
    logInfo("offers", "TempBoosterVideo: not on the play screen; the booster is not granted");
  } else {
    // The booster's slot and running flag are saved in the reward's unit, so a kill before the play
    // screen starts it still finds it started; the start itself restamps the slot when it comes. A time
    // travel must be free to open again for this activation.
    if (index_ == BoosterKind::TimeTravel) {
      store().setBool(state_keys::kTimeTravelOpened, false);
    }
    SaveTimeForBooster(boosterIndex(*index_));
  }
  blackScreen_->stopAllActions();
  // Outlasts the 0.5 s wait below, so neither button answers before the popup is gone.
  lock(blackScreen_.get(), kLongLockSeconds);
  runAction(Sequence::create(DelayTime::create(kBoosterStartSeconds), CallFunc::create([this] {
                               if (Playarea* playarea = Playarea::FindFrom(this))
                                 playarea->BoosterTap(*index_);
                               // Comes last: FindFrom needs the popup still attached to its
                               // parent, and removal may release the object this lambda captured.
                               removeFromParent();
                             })));
}

bool TempBoosterVideo::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  if (offers::isBusy(blackScreen_.get())) return true;
  const Vec2 point = touch.getLocation();
  if (isTapped(closeButton_.get(), point, false) && !offers::isBusy(closeButton_.get())) {
    lock(blackScreen_.get(), kLongLockSeconds);
    TapEffect(closeButton_.get());
    TapSound();
    video_.close();
    runAction(Sequence::create(DelayTime::create(kCloseSeconds), RemoveSelf::create()));
  } else if (isTapped(videoButton_.get(), point, false)) {
    TapEffect(videoButton_.get());
    TapSound();
    lock(blackScreen_.get(), kVideoLockSeconds);
    // VideoAdCallBack dereferences index_ unchecked, so this test is what guarantees it a booster.
    if (index_) video_.request(*this, [this] { VideoAdCallBack(); });
  }
  return true;
}
