// The shared layout and paying of the offline-earnings and time-travel popups.
#include "offers/coin_reward_popup.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "offers/offer_parts.h"
#include "state/catalogue.h"
#include "state/globals.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// Lays out a coin reward popup and pays it out, with an optional video that doubles the amount.
// Crediting and closing are separate: CreditReward adds the part of reward_ not yet in credited_,
// while Pay plays the icons and removes the popup. A watched video doubles reward_, credits the
// difference and schedules the close. paid_ marks the end, after which neither a second close nor
// a late video has any effect. BuildFrame has to run before BuildBody, which adds to its content_.
constexpr engine::Color4B kTextColour{67, 14, 33, 255};
constexpr engine::Color4B kAmountColour{0, 183, 0, 255};
constexpr std::string_view kBodyFont = "arialbd_2.ttf";

// Places label with its top centre `gap` below the bottom of `above`.
void placeBelow(engine::Label& label, const engine::Node& above, float gap) {
  // The label takes its place from the other node's coordinates, so both must have the same
  // parent. With the upper node's bottom at 700 and a gap of 10, the label's top is at 690.
  const engine::Rect box = above.getBoundingBox();
  label.setAnchorPoint({0.5f, 1});
  label.setPosition(above.getPositionX(), box.origin.y - gap);
}

}  // namespace

void CoinRewardPopup::BuildFrame(std::string_view title) {
  using namespace engine;
  background_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  content_ = Layer::create();
  addChild(content_, 1);
  panel_ = addPicture(content_.get(), "WelcomeBackPopup_BG.png", {319, 585});
  title_ = addText(content_.get(), title, {315, 929},
                   {.font = "BD_Cartoon_Shout_0.ttf", .size = 75, .box = {450, 70}, .colour = {118, 63, 18, 255},
                    .hAlign = TextHAlign::Center, .outlineWidth = 3, .outline = {255, 229, 114, 255}});
  closeButton_ = addPicture(content_.get(), "PopupCloseBTN.png", {580, 970});
}

// Stacks the three lines from the coin picture downwards, each placed from the finished position
// of the one above, so the order of the calls matters. reward_ must be set before, as the amount
// is written here.
void CoinRewardPopup::BuildBody(std::string_view line1, std::string_view line3, float videoButtonX,
                                std::string_view videoText, engine::Vec2 videoTextAt, engine::Vec2 videoIconAt) {
  using namespace engine;
  coinPicture_ = addPicture(content_.get(), "InsufficientPopup_Item_0_Grp.png", {308, 778});
  const Ref<Label> first =
      addText(content_.get(), line1, {}, {.font = kBodyFont, .size = 50, .box = {400, 100}, .colour = kTextColour});
  placeBelow(*first, *coinPicture_, 10);
  amountLabel_ = addText(content_.get(), AmountText(reward_), {},
                         {.font = kBodyFont, .size = 75, .box = {400, 100}, .colour = kAmountColour});
  placeBelow(*amountLabel_, *first, 20);
  const Ref<Label> third = addText(content_.get(), line3, {}, {.font = kBodyFont, .size = 50, .box = {}, .colour = kTextColour});
  placeBelow(*third, *amountLabel_, 10);

  button2X_ = addPicture(content_.get(), "WelcomeBackPopup_Button2X.png", {videoButtonX, 314});
  addText(button2X_.get(), videoText, videoTextAt,
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 20, .box = {}, .colour = {255, 255, 255, 255},
           .hAlign = TextHAlign::Center, .outlineWidth = 3, .outline = {14, 123, 5, 255}});
  addPicture(button2X_.get(), "WelcomeBackPopup_VideoIcon.png", videoIconAt);
  offers::PulseButton(button2X_.get());
}

std::string CoinRewardPopup::AmountText(double reward) const { return valueConverter(reward, false); }

// Changes the text alone; the lines around it keep the places BuildBody gave them.
void CoinRewardPopup::ShowReward() { amountLabel_->setString(AmountText(reward_)); }

void CoinRewardPopup::ShowPopup() {
  using namespace engine;
  // The listener may be missing, hence the test before use.
  if (touchListener()) touchListener()->setSwallowTouches(true);
  background_->setOpacity(0);
  background_->runAction(Sequence::create(FadeIn::create(0.1), DelayTime::create(0.2)));
}

// Asks about background_ because both ShowPopup and Pay run their sequences on it, which covers
// the opening as well as the closing.
bool CoinRewardPopup::isIdle() const { return !offers::isBusy(background_.get()); }

// Pays the difference, so repeated calls are harmless. With a reward of 500 the first call adds
// 500; after doubling to 1000 the next adds 1000 - 500 = 500, and a further one finds 0 owed and
// returns.
void CoinRewardPopup::CreditReward() {
  const double owed = reward_ - credited_;
  if (!(owed > 0)) return;
  INCTotalCoin(owed);
  credited_ = reward_;
  isCoinStringChange = true;
}

// Closes the popup and adds no coins itself, so what is owed has to go through CreditReward.
void CoinRewardPopup::Pay() {
  using namespace engine;
  if (paid_) return;
  paid_ = true;
  // Whatever arrives later (a video reward, a second close) pays nothing more.
  video_.close();
  ItemGotoPanelEffect(this, CurrencyKind::Coins, 0, screen_parts::positionIn(*this, *coinPicture_));
  // Drops what is left of the opening sequence, so the wait before removal is the one action left
  // on the backdrop.
  background_->stopAllActions();
  background_->runAction(
      Sequence::create(DelayTime::create(kPayingSeconds), CallFunc::create([this] { removeFromParent(); })));
}

void CoinRewardPopup::HidePopup() { Pay(); }

// Doubles first, then credits, then shows, since both later steps read reward_. After Pay it
// returns before doubling.
void CoinRewardPopup::WatchVideo() {
  if (paid_) return;
  reward_ *= 2;
  CreditReward();
  ShowReward();
  // Leaves the closing to the scheduler instead of running it within the video's callback.
  scheduleOnce([this](float) { HidePopup(); }, 0, "HidePopup");
}

// Returns true when the tap hit the button. The reward changes later, when the request calls
// WatchVideo.
bool CoinRewardPopup::TapVideo(engine::Vec2 point) {
  if (!isTapped(button2X_.get(), point, false)) return false;
  TapEffect(button2X_.get());
  TapSound();
  video_.request(*this, [this] { WatchVideo(); });
  return true;
}

bool CoinRewardPopup::TapClose(engine::Vec2 point) {
  if (!isTapped(closeButton_.get(), point, false)) return false;
  TapEffect(closeButton_.get());
  TapSound();
  HidePopup();
  return true;
}
