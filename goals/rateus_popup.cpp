// The rate-us popup: its layout, the opening lock and the store page.
#include "goals/rateus_popup.h"

#include "bridge/web_pages.h"
#include "engine/actions.h"
#include "engine/text.h"
#include "goals/contest_rounds.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

constexpr engine::Color4B kWhite{255, 255, 255, 255};

// Builds one of the two bottom buttons. The text is a child of the picture and centred on it, so
// it follows when the picture is scaled or moved; the caller needs to keep only the returned
// sprite for its tap tests.
engine::Ref<engine::Sprite> AddButton(engine::Node& parent, std::string_view picture, engine::Vec2 at,
                                      std::string_view text, engine::Color4B outline, std::string_view name) {
  auto button = addPicture(parent, picture, at);
  button->setName(name);
  addText(*button, text, screen_parts::centreOf(*button),
          {.font = "BD_Cartoon_Shout_0.ttf",
           .size = 30,
           .colour = kWhite,
           .outlineWidth = 3,
           .outline = outline,
           .allowSystemFont = true});
  return button;
}

}  // namespace

bool RateusPopup::init() {
  SetUpScreen({.className = "RateusPopup", .swallowTouches = true, .startVocal = false});
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  // Invisible at first, because the fade-in started by ShowPopup raises it. The panel, stars and
  // buttons hang on content_ and are in view from the start.
  backdrop_->setOpacity(0);
  content_ = engine::Layer::create();
  addChild(content_);
  panel_ = addPicture(*content_, "RateusPopup.png", {322, 542});
  addText(*panel_, "GIVE US 5 STARS!", {246, 474},
          {.font = "BD_Cartoon_Shout_0.ttf",
           .size = 65,
           .box = {400, 70},
           .colour = {118, 63, 18, 255},
           .outlineWidth = 3,
           .outline = {255, 229, 114, 255},
           .allowSystemFont = true});
  close_ = addPicture(*content_, "Achievement_CloseBtn.png", {551, 774});
  close_->setName("RateusClose");
  rate_ = AddButton(*content_, "RateusPopupButton.png", {435, 353}, "Rate Us", {14, 123, 5, 255}, "RateUs");
  notNow_ = AddButton(*content_, "RateusPopupButtoRemindLater.png", {187, 353}, "Not Now", {255, 0, 0, 255},
                      "NotNow");
  for (int i = 0; i < kStarCount; ++i) {
    // The stars stand 94 apart, at x 137, 231, 325, 419 and 513. Each filled star is a child of
    // its blank one and covers it, so moving the blank star moves both. They are display only:
    // onTouchesBegan does not test them.
    auto blank = addPicture(*content_, "RateUsPopup_BlankStar.png", {137 + 94.0f * static_cast<float>(i), 625});
    filled_[static_cast<std::size_t>(i)] =
        addPicture(*blank, "RateUsPopup_FillStar.png", screen_parts::centreOf(*blank));
    blank_[static_cast<std::size_t>(i)] = blank;
  }
  addText(*panel_, "Hope you're enjoying the game! then please Rate Us & Share your Review.", {257, 226},
          {.size = 40,
           .box = {452, 160},
           .colour = {62, 0, 8, 255},
           .overflow = engine::Label::Overflow::None,
           .allowSystemFont = true});
  ShowPopup();
  return true;
}

// The opening and the close both run on backdrop_, so this one test covers the two. During the
// close it also keeps a second tap from queuing another removal.
bool RateusPopup::isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

void RateusPopup::ShowPopup() {
  if (touchListener() != nullptr) touchListener()->setSwallowTouches(true);
  // The wait after the fade has no visible effect; it only keeps isBusy true, so taps are taken
  // after 0.1 + 1.5 = 1.6 s. Removing it would shorten the lock to the fade.
  backdrop_->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                                engine::DelayTime::create(kOpeningWaitSeconds)));
}

void RateusPopup::HidePopup() {
  backdrop_->runAction(
      engine::Sequence::create(engine::DelayTime::create(kCloseDelaySeconds), engine::CallFunc::create([this] {
                                 // The last thing the callback does, since the popup may be
                                 // destroyed by it.
                                 removeFromParent();
                               })));
}

bool RateusPopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  if (isBusy()) return true;
  const engine::Vec2 point = touch.getLocation();
  // The test for running actions is specific to this button. While its one-second wait runs,
  // backdrop_ is idle, so the close button and "Not Now" still work.
  if (isTapped(rate_.get(), point, false) && rate_->getNumberOfRunningActions() == 0) {
    TapEffect(rate_.get());
    TapSound();
    // The wait runs on the button, so it takes no second tap until the page has opened.
    rate_->runAction(engine::Sequence::create(
        engine::DelayTime::create(kRateDelaySeconds),
        engine::CallFunc::create([] { bridge::openWebPage(bridge::WebPage::AppStorePage); })));
    return true;
  }
  // Both buttons do the same thing, so they share one loop; the first one hit starts the close and
  // ends the search, so a touch cannot start it twice.
  for (engine::Sprite* button : {close_.get(), notNow_.get()}) {
    if (!isTapped(button, point, false)) continue;
    TapEffect(button);
    TapSound();
    HidePopup();
    return true;
  }
  return true;
}
