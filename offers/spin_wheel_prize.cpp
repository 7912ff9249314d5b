// The spin wheel: the spin, the prize and its result layer, the respin video.
#include "offers/spin_wheel_popup.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/catalogue.h"
#include "state/kind.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// 60 full turns, a multiple of 360, so they lengthen the spin without changing the segment it ends
// on.
constexpr int kFullTurns = 21600;
constexpr int kResultDepth = 20;
// Longer than the 2.2 s the result layer takes to leave in CollectPrize, so touches stay locked
// until AfterCollect has run.
constexpr double kCollectLockSeconds = 2.5;

// The words go through MultiLanguage in CreateSubLayer, so they serve as translation keys as well
// as text.
std::string_view kindName(CurrencyKind kind) {
  switch (kind) {
    case CurrencyKind::Coins:
      return "Money";
    case CurrencyKind::Diamonds:
      return "Diamond";
    case CurrencyKind::Coupons:
    case CurrencyKind::Count:
      break;
  }
  return "Super Card";
}

}  // namespace

int SpinWheelPopup::SegmentAtAngle(int targetDegrees) {
  // A negative angle (never drawn here) still lands on a segment.
  const int degrees = ((targetDegrees % 360) + 360) % 360;
  const int p = degrees / 45;
  // Turning the wheel clockwise brings lower-numbered places away and higher ones under the
  // pointer: 45 degrees gives segment 7. The outer remainder turns the 8 that comes from 0 degrees
  // into segment 0.
  return (kSegmentCount - p) % kSegmentCount;
}

void SpinWheelPopup::CreditPrize(int segment) {
  // The index is not checked here; SegmentAtAngle yields 0 to 7, which fits the table.
  const Segment& prize = segments_[static_cast<std::size_t>(segment)];
  engine::Store& store = engine::store();
  // Lasts until the function returns, so the cooldown stamp and the payment form one commit on
  // every path. A respin stamps the cooldown again.
  const engine::StoreUnit unit(store);
  // The cooldown starts with the spin, so closing the popup or the app cannot skip it.
  SaveTimeForBooster(kSpinWheelSlot);
  state_detail::notifyWriteStep("spin-wheel:cooldown");
  switch (prize.kind) {
    case CurrencyKind::Coins:
      INCTotalCoin(prize.amount);
      return;
    case CurrencyKind::Diamonds:
      INCTotalDiamond(prize.amount);
      return;
    case CurrencyKind::Coupons:
      INCTotalCupan(prize.amount);
      return;
    case CurrencyKind::Count:
      break;
  }
  engine::logWarning("offers", engine::strprintf("SpinWheelPopup: segment %d holds no currency; nothing paid", segment));
}

void SpinWheelPopup::StartSpin() {
  using namespace engine;
  hand_->setOpacity(0);
  // HidePopup reads this to decide whether the play screen's wheel button has a cooldown to show.
  spun_ = true;
  collected_ = false;
  TapEffect(spinButton_.get());
  TapSound();
  // Looks the same as 255 but works as a lock: the touch handler wants exactly 255, so a second
  // tap in the second before the button hides cannot start another spin. WatchVideo sets it back.
  spinButton_->setOpacity(254);
  spinButton_->runAction(Sequence::create(DelayTime::create(1), Hide::create()));

  // The low three bits give 0 to 7, one step for each segment. A draw of 3 makes the target 21735
  // degrees; 135 of them remain after the full turns, so segment 5 wins.
  const int s = static_cast<int>(random32() & 7u);
  targetAngle_ = 45 * s + kFullTurns;
  decided_ = SegmentAtAngle(targetAngle_);
  // The prize is the player's from this moment: closing the popup before "Collect" keeps it.
  CreditPrize(decided_);

  // The animation only shows a result already decided. The wheel swings back for 1 s, speeds up
  // for 1 s and slows down for 4 s, so CheckPrize runs after about 6 s. The quarter angle is just
  // a point on the way, so its rounding does not affect where the wheel stops.
  wheel_->runAction(Sequence::create(
      EaseInOut::create(RotateBy::create(1, -180), 2), CallFunc::create([] { PlaySFX("wheel spin.mp3"); }),
      EaseExponentialIn::create(RotateTo::create(1, static_cast<float>(targetAngle_ / 4))),
      EaseExponentialOut::create(RotateTo::create(4, static_cast<float>(targetAngle_))),
      CallFunc::create([this] { CheckPrize(); })));
}

void SpinWheelPopup::CheckPrize() {
  // Counts eighths of a turn, not segments: for a target of 21735 it is 3 while the segment is 5.
  const int p = (targetAngle_ % 360) / 45;
  // Worked out from the same angle as in StartSpin, so the result layer shows the prize that was
  // credited.
  const int segment = SegmentAtAngle(targetAngle_);
  engine::logInfo("offers", engine::strprintf("====Prize==%d", p));
  engine::logInfo("offers", engine::strprintf("%s Diamonds",
                                              valueConverter(segments_[static_cast<std::size_t>(segment)].amount, false)
                                                  .c_str()));
  CreateSubLayer(segmentPictures_[static_cast<std::size_t>(segment)].get());
}

void SpinWheelPopup::CreateSubLayer(engine::Sprite* item) {
  using namespace engine;
  // The tag indexes the prize table below, so a picture without a valid segment number is turned
  // away first.
  if (item == nullptr || item->getTag() < 0 || item->getTag() >= kSegmentCount) {
    logWarning("offers", "SpinWheelPopup: no segment picture for the prize");
    return;
  }
  const int segment = item->getTag();
  const Segment& prize = segments_[static_cast<std::size_t>(segment)];
  // A spin button marked as used means this prize came from the respin, so the button is moved
  // away. After the free spin the video is offered instead, though AfterCollect is what makes its
  // button visible.
  if (spinButton_->getTag() == kUsedTag) {
    spinButton_->setPosition(screen_parts::kParked);
  } else {
    videoButton_->setTag(kOfferedTag);
  }
  while (Node* old = getChildByTag(kResultLayerTag)) removeChild(old, true);
  resultLayer_ = Layer::create();
  addChild(resultLayer_, kResultDepth, kResultLayerTag);
  resultLayer_->setScale(0);
  // The hint waits until the layer has grown to full size, because ShowHint measures the place of
  // "Collect" only once.
  resultLayer_->runAction(Sequence::create(
      Spawn::create(JumpBy::create(1, {0, 0}, 50, 2), ScaleTo::create(1, 1.0f)), CallFunc::create([this] { ShowHint(1); })));

  Node* layer = resultLayer_.get();
  screen_parts::addBackdrop(*layer, "Complete_PopupBg.png");
  prizePicture_ = addPicture(layer, item->pictureName(), {324, 683});
  prizePicture_->setScale(2);
  prizePicture_->setTag(segment);
  prizeText_ = LabelCreate(layer,
                           strprintf("%s %s", valueConverter(prize.amount, false).c_str(),
                                     MultiLanguage(std::string(kindName(prize.kind))).c_str()),
                           "BD_Cartoon_Shout_0.ttf", {317, 478}, 100, {300, 100}, Label::Overflow::Shrink,
                           TextHAlign::Center, TextVAlign::Center, {255, 255, 255, 255}, false);
  prizeText_->enableOutline({255, 140, 0, 255}, 3);
  // CollectPrize reads the currency back from this tag to choose the flying icons.
  prizeText_->setTag(static_cast<int>(prize.kind));
  collectButton_ = addPicture(layer, "SpinWheel_ButtonSpin.png", {314, 329});
  addText(collectButton_.get(), "Collect", screen_parts::centreOf(*collectButton_),
          {.font = "BD_Cartoon_Shout_0.ttf",
           .size = 40,
           .box = {},
           .colour = {255, 255, 255, 255},
           .hAlign = TextHAlign::Center,
           .outlineWidth = 3,
           .outline = {14, 123, 5, 255}});
  collectButton_->runAction(
      RepeatForever::create(Sequence::create(ScaleTo::create(0.2, 0.95f), ScaleTo::create(0.3, 1.0f))));
}

void SpinWheelPopup::CollectPrize() {
  using namespace engine;
  collected_ = true;
  hand_->setOpacity(0);
  // Ends the endless pulse so that it does not run alongside the tap effect on the same button.
  collectButton_->stopAllActions();
  TapEffect(collectButton_.get());
  TapSound();
  // This delay changes nothing on screen; it makes the backdrop busy, which the touch handler
  // takes as a lock.
  backdrop_->runAction(DelayTime::create(kCollectLockSeconds));
  // The prize was credited when the spin started; the icons only show it arriving.
  if (const auto kind = kindFrom<CurrencyKind>(prizeText_->getTag(), "offers", "SpinWheelPopup: prize kind")) {
    ItemGotoPanelEffect(this, *kind, 0, screen_parts::positionIn(*this, *prizePicture_));
  }
  // Leaves the icons 2 s to fly before the layer shrinks away.
  resultLayer_->runAction(Sequence::create(DelayTime::create(2), ScaleTo::create(0.2, 0.0f),
                                           CallFunc::create([this] { AfterCollect(); })));
}

void SpinWheelPopup::AfterCollect() {
  // After the respin there is nothing more to offer, so the wheel is covered with "Come Back
  // Later". After the free spin the video button takes the spin button's place.
  if (videoButton_->getTag() == kUsedTag) {
    comeBackLater_->setVisible(true);
    return;
  }
  hand_->setOpacity(0);
  videoButton_->setVisible(true);
  if (resultLayer_) {
    resultLayer_->removeFromParent();
    resultLayer_ = nullptr;
  }
  // The button belonged to the removed layer; clearing the reference makes ShowHint and the touch
  // handler pass over it until the next prize.
  collectButton_ = nullptr;
}

// Swaps the video button for the spin button; the player still has to tap it to spin.
void SpinWheelPopup::WatchVideo() {
  ShowHint(0);
  videoButton_->setVisible(false);
  videoButton_->setTag(kUsedTag);
  videoButton_->setPosition(screen_parts::kParked);
  videoButton_->setOpacity(0);
  // Undoes the 254 set by StartSpin, without which the button would ignore taps after a free spin.
  spinButton_->setOpacity(255);
  spinButton_->setVisible(true);
  // Tells CreateSubLayer that the coming prize is from the respin, so no further video is offered.
  spinButton_->setTag(kUsedTag);
}
