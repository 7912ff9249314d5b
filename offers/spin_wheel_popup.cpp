// The spin wheel: set-up, taps and closing.
#include "offers/spin_wheel_popup.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "offers/offer_parts.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

constexpr std::string_view kBD = "BD_Cartoon_Shout_0.ttf";
// Shared by the spin button, the video button and the hand's first position: the two buttons
// replace each other in one place.
constexpr engine::Vec2 kButtonAt{310, 162};
// Positions inside the wheel picture, clockwise from near the top. The index is the segment number
// used by segments_, the picture tags and SegmentAtAngle, so all of them must keep the same order.
constexpr std::array<engine::Vec2, SpinWheelPopup::kSegmentCount> kSegmentAt{
    {{327, 504}, {460, 436}, {509, 280}, {435, 140}, {299, 107}, {154, 168}, {99, 320}, {173, 464}}};
constexpr int kHandDepth = 1012;
constexpr float kBannerLayoutY = 60;

}  // namespace

PlayareaPopupMaker SpinWheelPopup::popupMaker() {
  PlayareaPopupMaker maker;
  maker.create = []() -> engine::Ref<engine::Node> { return SpinWheelPopup::create(); };
  return maker;
}

// Diamonds and coupons are fixed amounts, while coin prizes are worth a random number of seconds
// of the current income. The table is filled once per popup, so a respin plays for the same
// prizes.
void SpinWheelPopup::BuildSegments() {
  const double pps = getPerSecondCoin();
  // Gives base to base + spread - 1 seconds of income, so spread must not be 0. With coins(20, 31)
  // the range is 20 to 50 s; at 1000 coins a second, a remainder of 5 makes 25 s and a prize of
  // 25,000. With no income the coin prizes are 0.
  const auto coins = [pps](unsigned base, unsigned spread) {
    return pps * static_cast<double>(base + engine::random32() % spread);
  };
  segments_[0] = {20, CurrencyKind::Diamonds};
  segments_[1] = {10, CurrencyKind::Coupons};
  segments_[2] = {13, CurrencyKind::Diamonds};
  segments_[3] = {coins(20, 31), CurrencyKind::Coins};
  segments_[4] = {15, CurrencyKind::Coupons};
  segments_[5] = {35, CurrencyKind::Diamonds};
  segments_[6] = {coins(50, 51), CurrencyKind::Coins};
  segments_[7] = {coins(100, 26), CurrencyKind::Coins};
}

bool SpinWheelPopup::init() {
  using namespace engine;
  ReportScreen("SpinWheelPopup");
  const Size win = Director::instance().getWinSize();
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");

  const Ref<Sprite> plate = addPicture(this, "SpinWheelPopupTitleBG.png", {290, 1031});
  const Size plateSize = plate->getContentSize();
  addText(plate.get(), "SPIN N' WIN", {plateSize.width / 2, plateSize.height / 2 - 7},
          {.font = kBD, .size = 45, .box = {plateSize.width - 40, plateSize.height - 15}, .colour = {88, 43, 17, 255},
           .hAlign = TextHAlign::Center, .outlineWidth = 3, .outline = {255, 223, 119, 255}});

  wheel_ = addPicture(this, "SpinWheel_Wheel.png", {win.width / 2, 573});
  comeBackLater_ = addPicture(this, "SpinWheel_WheelTransparent.png", {win.width / 2, 573}, 20);
  comeBackLater_->setVisible(false);
  // Not translated.
  const Ref<Label> later = LabelCreate(comeBackLater_.get(), "Come Back Later", kBD,
                                       screen_parts::centreOf(*comeBackLater_), 60, {}, Label::Overflow::None,
                                       TextHAlign::Center, TextVAlign::Center, {255, 255, 255, 255}, false);
  later->enableOutline({255, 0, 0, 255}, 3);
  addPicture(this, "SpinWheel_WheelPoint.png", {318, 570});
  addPicture(this, "SpinWheel_WheelPart.png", {318, 848}, 10);

  // Must come before the loop, which writes these amounts on the wheel. CreditPrize pays from the
  // same table, so what the player reads is what is paid.
  BuildSegments();
  for (int i = 0; i < kSegmentCount; ++i) {
    const Segment& segment = segments_[static_cast<std::size_t>(i)];
    // The pictures are children of the wheel and turn with it. The file name holds the number of
    // the currency kind, so renumbering CurrencyKind would change which picture is loaded.
    Ref<Sprite> picture = addPicture(wheel_.get(), strprintf("SpinWheel_Item%d.png", static_cast<int>(segment.kind)),
                                     kSegmentAt[static_cast<std::size_t>(i)]);
    // Turns each picture to face outwards at its place on the rim: segment 2, a quarter of the way
    // round, is turned by 90 degrees.
    picture->setRotation(static_cast<float>(45 * i));
    // CreateSubLayer reads the segment number back from this tag.
    picture->setTag(i);
    const Ref<Label> amount = LabelCreate(picture.get(), valueConverter(segment.amount, false), kBD, {79, 15}, 30,
                                          {70, 40}, Label::Overflow::Shrink, TextHAlign::Center, TextVAlign::Center,
                                          {255, 255, 255, 255}, false);
    amount->enableOutline({0, 0, 0, 255}, 4);
    amount->setTag(static_cast<int>(segment.kind));
    segmentPictures_[static_cast<std::size_t>(i)] = std::move(picture);
  }

  spinButton_ = addPicture(this, "SpinWheel_ButtonSpin.png", kButtonAt);
  addText(spinButton_.get(), "Spin", screen_parts::centreOf(*spinButton_),
          {.font = kBD,
           .size = 60,
           .box = {},
           .colour = {255, 255, 255, 255},
           .hAlign = TextHAlign::Center,
           .outlineWidth = 3,
           .outline = {14, 123, 5, 255}});
  videoButton_ = addPicture(this, "FlyingReward_ButtonGreen.png", kButtonAt);
  videoButton_->setVisible(false);
  // The touch handler tests this tag for the video button, so the tag has to change whenever the
  // respin is offered or used up.
  videoButton_->setTag(kUsedTag);
  const Size video = videoButton_->getContentSize();
  addPicture(videoButton_.get(), "WelcomeBackPopup_VideoIcon.png", {video.width / 2, 105});
  addText(videoButton_.get(), " Watch Ad To Respin", {100, 54},
          {.font = kBD, .size = 30, .box = {145, 70}, .colour = {255, 255, 255, 255}, .hAlign = TextHAlign::Center,
           .outlineWidth = 3, .outline = {14, 123, 5, 255}});
  closeButton_ = addPicture(this, "PopupCloseBTN.png", {550, 1006});

  hand_ = addPicture(this, "IndicationHand.png", kButtonAt, kHandDepth);
  // The picture is held near its upper left corner, so that point lands on the button and stays
  // still while the hand grows and shrinks.
  hand_->setAnchorPoint({0.3f, 0.9f});
  hand_->setOpacity(0);
  // Visibility is driven here and opacity by ShowHint, and the hand is seen only when both allow
  // it. On the first opening ShowHint makes it opaque after 0.3 s, yet it appears at 1.5 s. After
  // that one pulse takes 1 s.
  hand_->runAction(Sequence::create(
      Hide::create(), DelayTime::create(1.5), Show::create(),
      Repeat::create(Sequence::create(ScaleTo::create(0.3, 0.8f), DelayTime::create(0.1), ScaleTo::create(0.3, 1.0f),
                                      DelayTime::create(0.3)),
                     kRepeatForever)));

  InstallKeyBack();
  InstallTouchListener(true);

  // The very first opening gets the free spin. The flag is stored and flushed at once, so the
  // opening itself uses it up, whether or not the player spins.
  if (!store().getBool(state_keys::kFirstSpinDone)) {
    store().setBool(state_keys::kFirstSpinDone, true);
    store().flush();
    ShowHint(0);
  } else {
    // On later openings the spin button stays hidden until WatchVideo brings it back.
    spinButton_->setVisible(false);
    videoButton_->setVisible(true);
    videoButton_->setTag(kOfferedTag);
    hand_->setOpacity(0);
  }
  // The whole layer moves up by 60, which would bare a strip at the bottom if the backdrop just
  // filled the window, so the backdrop is stretched as well.
  if (isBannerAdShow) {
    setPositionY(kBannerLayoutY);
    backdrop_->setScaleY(1.2f);
  }
  return true;
}

void SpinWheelPopup::ShowHint(int where) {
  using namespace engine;
  // Cancels an appearance still waiting from an earlier call, which could otherwise show the hand
  // after it was hidden or moved. Only the tagged action is stopped, so the pulse keeps running.
  hand_->stopActionByTag(kHandShowTag);
  if (where != 0 && where != 1) {
    hand_->setOpacity(0);
    return;
  }
  // There is no "Collect" button before the first prize or after AfterCollect has dropped the
  // result layer; the hint is then skipped.
  Node* target = where == 0 ? static_cast<Node*>(spinButton_.get()) : collectButton_.get();
  if (target == nullptr) return;
  // "Collect" sits inside the result layer, so its place has to be converted to this popup's
  // coordinates.
  hand_->setPosition(screen_parts::positionIn(*this, *target));
  hand_->setOpacity(0);
  Action* show = hand_->runAction(Sequence::create(DelayTime::create(0.3), CallFunc::create([this] {
                                                     hand_->setOpacity(255);
                                                   })));
  show->setTag(kHandShowTag);
}

bool SpinWheelPopup::onTouchesBegan(engine::Touch& touch) {
  using namespace engine;
  recordTouch(touch);
  // A busy backdrop locks every button, the close button included. CollectPrize uses this while
  // the prize flies off, and closing_ covers the fade-out.
  if (closing_ || offers::isBusy(backdrop_.get())) return true;
  const Vec2 point = touch.getLocation();
  // The first match takes the tap. The collected_ flag lets a prize be collected once, and
  // StartSpin resets it for the next spin.
  if (getChildByTag(kResultLayerTag) != nullptr && collectButton_ && !collected_ &&
      collectButton_->getOpacity() == 255 && isTapped(collectButton_.get(), point, false)) {
    CollectPrize();
  } else if (!offers::isBusy(videoButton_.get()) && videoButton_->getTag() != kUsedTag &&
             isTapped(videoButton_.get(), point, false)) {
    hand_->setOpacity(0);
    TapEffect(videoButton_.get());
    TapSound();
    // A RewardedOffer pays at most once, so one popup gives at most one respin.
    video_.request(*this, [this] { WatchVideo(); });
  } else if (spinButton_->isVisible() && spinButton_->getOpacity() == 255 &&
             isTapped(spinButton_.get(), point, false)) {
    StartSpin();
  } else if (isTapped(closeButton_.get(), point, false)) {
    TapEffect(closeButton_.get());
    TapSound();
    HidePopup();
  }
  return true;
}

void SpinWheelPopup::HidePopup() {
  using namespace engine;
  if (closing_) return;
  // Set before the 0.2 s fade so that a second close request or a tap during it does nothing.
  closing_ = true;
  // A reward arriving during the fade must not bring the spin button back on a popup that is
  // leaving.
  video_.close();
  backdrop_->runAction(Sequence::create(DelayTime::create(0.1), FadeOut::create(0.1), CallFunc::create([this] {
                                          if (touchListener()) touchListener()->setSwallowTouches(false);
                                          if (Playarea* playarea = Playarea::FindFrom(this)) {
                                            playarea->PopupCloseCallBack();
                                            // The cooldown was stamped when the spin started.
                                            if (spun_)
                                              playarea->BoosterUpdateTimer(Playarea::kSpinWheelThumb);
                                          }
                                          // Comes last because the play screen is looked up from
                                          // this popup, and because removal may destroy the popup,
                                          // after which no member can be used.
                                          removeFromParent();
                                        })));
}
