// The shop's Diamond and Super Card pages: their free rows, the video question, the reward poll and
// the cooldown both rows share.
#include <array>
#include <optional>
#include <string>

#include "bridge/demo_class.h"
#include "engine/actions.h"
#include "engine/store.h"
#include "engine/text.h"
#include "offers/bdp_shop.h"
#include "offers/bdp_shop_layout.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/timer_slots.h"
#include "state/write_steps.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;

// Builds the two free pages from one text table and takes a tap through question, video, reward
// and cooldown. A tapped row opens the popup after a short wait; the watch button sets
// pendingReward_, starts the video and turns on update, which polls the store until the reward can
// be paid. PayFreeReward then credits the currency and saves the time from which UpdateTimerBDP
// counts. Both rows share one timer slot, timerMinutes_ and timerSeconds_, so they close and open
// together. Both pages must exist before UpdateTimerBDP runs.
constexpr int kCountdownActionTag = 216;
constexpr int kCountdownDepth = 100;
// This wait runs on panel_, where FreeRowPressed looks for running actions, so a second tap cannot
// queue a second question.
constexpr double kQuestionDelaySeconds = 0.5;
constexpr double kAnswerDelaySeconds = 0.4;
constexpr float kBackdropStretchX = 1.4f;

// What sets one free row apart from the other: its texts, its picture and the reward that
// PayFreeReward credits.
struct FreeRowText {
  // For the runner's selectors.
  const char* node;
  const char* picture;
  const char* row;
  const char* title;
  const char* message;
  CurrencyKind currency;
  int amount;
};

// By free row, in the order of BDP_Shop::FreeRowKind.
constexpr auto kFreeRowTexts = std::to_array<FreeRowText>({
    {"FreeDiamondRow", "BDP_DiamondIMG.png", "Watch Ad to Get 20 Free Diamond", "Free Diamond",
     "Would You Like To Watch \nAd a Short Video To A \nFree Diamond?", CurrencyKind::Diamonds, BDP_Shop::kFreeDiamonds},
    {"FreeSuperCardRow", "BDP_PrestigeIMG.png", "Watch Ad to Get 4 Free Super Card", "Free Super Card",
     "Would You Like To Watch \nAd a Short Video To A \nFree Super Card?", CurrencyKind::Coupons,
     BDP_Shop::kFreeSuperCards},
});
static_assert(kFreeRowTexts.size() == BDP_Shop::kFreeRowCount, "one text row per free row");

// Indexes without a check, so kind must be a real row; callers that may hold another value go
// through isFreeRow first.
const FreeRowText& textOf(BDP_Shop::FreeRowKind kind) { return kFreeRowTexts[static_cast<std::size_t>(kind)]; }

// The cast to an unsigned type makes one comparison enough: Count is refused, and a negative value
// would turn into a huge one and be refused too.
bool isFreeRow(BDP_Shop::FreeRowKind kind) { return static_cast<std::size_t>(kind) < kFreeRowTexts.size(); }

// Pads both parts to two digits: 4 and 7 give "04:07".
std::string clockText(int minutes, int seconds) { return engine::strprintf("%.2d:%.2d", minutes, seconds); }

}  // namespace

// Count has no page of its own and gets the Booster tab, which belongs to no free row.
BDP_Shop::Tab BDP_Shop::tabOf(FreeRowKind kind) {
  switch (kind) {
    case FreeRowKind::Diamond:
      return Tab::Diamond;
    case FreeRowKind::SuperCard:
      return Tab::SuperCard;
    case FreeRowKind::Count:
      break;
  }
  return Tab::Booster;
}

// Searches through tabOf instead of keeping a second table, so the pairing of rows and tabs is
// written down once. A tab without a free row gives nullopt.
std::optional<BDP_Shop::FreeRowKind> BDP_Shop::freeRowOn(Tab t) {
  for (const FreeRowKind kind : kAllFreeRows) {
    if (tabOf(kind) == t) return kind;
  }
  return std::nullopt;
}

// Builds one page and hands back its nodes; the caller stores them in freeRow(kind). The page is
// parked at first, with the row in its ready look.
BDP_Shop::FreeRow BDP_Shop::BuildFreePage(FreeRowKind kind) {
  using namespace shop_layout;
  FreeRow row;
  row.page = engine::Layer::create();
  row.page->setPosition(screen_parts::kParked);
  addChild(row.page, 1);
  row.list = shop_parts::addVerticalList(*row.page, kFreeListAt, kFreeListSize);

  row.button = engine::Button::create("DiamondPanel_1.png");
  row.button->setActionTag(kFreeRowActionTag);
  row.button->setName(textOf(kind).node);
  // Captures kind and not row: row is a local variable that is returned by value, so a reference
  // to it would be dead by the time of a tap.
  row.button->addTouchEventListener([this, kind](engine::Widget* sender, TouchType type) {
    switch (kind) {
      case FreeRowKind::Diamond:
        DiamondHolderPressed(sender, type);
        break;
      case FreeRowKind::SuperCard:
        PrestigeHolderPressed(sender, type);
        break;
      case FreeRowKind::Count:
        break;
    }
  });
  const engine::Size size = row.button->getContentSize();
  row.button->setPosition(kFreeListSize.width / 2, kFreeListSize.height - size.height / 2);
  row.list->addChild(row.button);
  addPicture(*row.button, textOf(kind).picture, {70, size.height / 2});
  addText(*row.button, textOf(kind).row, {230, size.height / 2}, {.size = 40, .box = {195, 80}});
  row.plate = addPicture(*row.button, "BDP_DiamondPrizeBTN.png", {size.width - 100, size.height / 2});
  const engine::Vec2 plateMiddle = screen_parts::centreOf(*row.plate);
  row.freeText = addText(*row.plate, "Free", plateMiddle, {.font = "BD_Cartoon_Shout_0.ttf", .size = 40});
  // The starting text is there to give the label a size, which the caption above it is placed by;
  // ShowFreeRowsCounting writes the real time before the label is shown.
  row.countdown = LabelCreate(row.plate.get(), "5:00", "BD_Cartoon_Shout_0.ttf", {plateMiddle.x, plateMiddle.y - 12}, 30,
                              {}, engine::Label::Overflow::None, engine::TextHAlign::Center, engine::TextVAlign::Center,
                              {255, 255, 255, 255}, false);
  row.countdown->setLocalZOrder(kCountdownDepth);
  row.countdown->setVisible(false);
  const engine::Size countdownSize = row.countdown->getContentSize();
  // A child of the countdown, so the caption appears and disappears with it and needs no switching
  // of its own.
  addText(*row.countdown, "Come Back in", {countdownSize.width / 2, countdownSize.height + 6},
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 18});
  return row;
}

void BDP_Shop::CreateDimondTab() { freeRow(FreeRowKind::Diamond) = BuildFreePage(FreeRowKind::Diamond); }

// Must run after CreateDimondTab: UpdateTimerBDP, called here to resume a cooldown that is still
// running, goes through the nodes of both rows.
void BDP_Shop::CreatePrestigeTab() {
  freeRow(FreeRowKind::SuperCard) = BuildFreePage(FreeRowKind::SuperCard);
  UpdateTimerBDP();
}

// Builds the popup once, hidden by scale 0 and a backdrop of opacity 0. Title, picture and message
// stay empty until ShowVideoPopup fills them for the row that was tapped.
void BDP_Shop::CreateVideoPopup() {
  const engine::Vec2 centre = screen_parts::windowCentre();
  videoBackdrop_ = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  videoBackdrop_->setOpacity(0);
  videoBackdrop_->setScaleX(kBackdropStretchX);
  videoBackdrop_->setLocalZOrder(10);
  videoPopup_ = engine::Layer::create();
  videoPopup_->setScale(0);
  addChild(videoPopup_, 11);
  auto background = addPicture(*videoPopup_, "BDP_VideoPopupBG.png", centre);
  const float top = centre.y + background->getContentSize().height / 2;
  videoTitle_ = addText(*videoPopup_, "", {centre.x, top - 50}, {.size = 50});
  addPicture(*videoPopup_, "BDP_VideoSymbol.png", {centre.x - 200, top - 50});
  videoPicture_ = addPicture(*videoPopup_, "", {centre.x, centre.y + 110});
  videoMessage_ = addText(*videoPopup_, "", {centre.x, centre.y - 40}, {.size = 40, .box = {500, 127}});
  watch_ = addPicture(*videoPopup_, "BDP_VideoSure.png", {centre.x - 130, centre.y - 200});
  watch_->setName("WatchAd");
  addText(*watch_, "Watch Ad To Collect", screen_parts::centreOf(*watch_), {.size = 60, .box = {220, 100}});
  notNow_ = addPicture(*videoPopup_, "BDP_VideoSure.png", {centre.x + 130, centre.y - 200});
  notNow_->setName("NotNow");
  addText(*notNow_, "Not Now", screen_parts::centreOf(*notNow_), {.size = 50, .box = {220, 100}});
}

engine::Button* BDP_Shop::freeButton(FreeRowKind kind) const {
  return isFreeRow(kind) ? freeRow(kind).button.get() : nullptr;
}

engine::Label* BDP_Shop::freeLabel(FreeRowKind kind) const { return isFreeRow(kind) ? freeRow(kind).freeText.get() : nullptr; }

engine::Label* BDP_Shop::countdownLabel(FreeRowKind kind) const {
  return isFreeRow(kind) ? freeRow(kind).countdown.get() : nullptr;
}

// The scale is the popup's shown state: ShowVideoPopup sets it to 1 and HideVideoPopup to 0.
bool BDP_Shop::isVideoPopupShown() const { return videoPopup_->getScale() > 0; }

void BDP_Shop::DiamondHolderPressed(engine::Widget* sender, TouchType type) {
  FreeRowPressed(FreeRowKind::Diamond, sender, type);
}

void BDP_Shop::PrestigeHolderPressed(engine::Widget* sender, TouchType type) {
  FreeRowPressed(FreeRowKind::SuperCard, sender, type);
}

// Common path of both rows. Acts on the end of a touch, and only while panel_ runs no action.
void BDP_Shop::FreeRowPressed(FreeRowKind kind, engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  if (sender->getActionTag() != kFreeRowActionTag || panel_->getNumberOfRunningActions() > 0) return;
  tapFeedback(sender);
  using namespace engine;
  panel_->runAction(Sequence::create(DelayTime::create(kQuestionDelaySeconds),
                                     CallFunc::create([this, kind] { ShowVideoPopup(kind); })));
}

// Remembers the row in videoKind_ for the answer, fills in its texts and stops the list behind the
// popup from reacting.
void BDP_Shop::ShowVideoPopup(FreeRowKind kind) {
  videoKind_ = kind;
  videoTitle_->setString(MultiLanguage(textOf(kind).title));
  videoMessage_->setString(MultiLanguage(textOf(kind).message));
  TPSprite::setTPTexture(videoPicture_.get(), textOf(kind).picture);
  videoBackdrop_->setOpacity(255);
  videoPopup_->setScale(1);
  freeRow(kind).list->setEnabled(false);
}

void BDP_Shop::HideVideoPopup() {
  videoBackdrop_->setOpacity(0);
  videoPopup_->setScale(0);
  // Enables the lists of both rows, so it need not know which one ShowVideoPopup had disabled.
  for (FreeRow& row : freeRows_) row.list->setEnabled(true);
}

// Returns true when the point hit one of the two buttons and the tap was taken, false otherwise. A
// button that still runs an action does not take the tap.
bool BDP_Shop::VideoPopupTapped(engine::Vec2 point) {
  using namespace engine;
  if (isTapped(watch_.get(), point, false) && watch_->getNumberOfRunningActions() == 0) {
    tapFeedback(watch_.get());
    // Copied at the tap, so the delayed call below does not depend on what videoKind_ holds by
    // then.
    const FreeRowKind kind = videoKind_;
    videoPopup_->runAction(Sequence::create(DelayTime::create(kAnswerDelaySeconds), CallFunc::create([this, kind] {
                                              // The reward pays the row that asked, whatever page shows
                                              // when it arrives.
                                              pendingReward_ = kind;
                                              demoClass::showVideoAd(state_keys::kShopFreeVideo);
                                              // Starts the calls of update, which needs
                                              // pendingReward_ and returns at once without it.
                                              scheduleUpdate();
                                              HideVideoPopup();
                                            })));
    return true;
  }
  if (isTapped(notNow_.get(), point, false) && notNow_->getNumberOfRunningActions() == 0) {
    tapFeedback(notNow_.get());
    videoPopup_->runAction(Sequence::create(DelayTime::create(kAnswerDelaySeconds), CallFunc::create([this] {
                                              HideVideoPopup();
                                              pendingReward_.reset();
                                            })));
    return true;
  }
  return false;
}

// Polls for the reward once a frame while scheduled, and does nothing unless a row is waiting for
// one.
void BDP_Shop::update(float) {
  if (!pendingReward_) return;
  // Most frames find no reward: a unit opened on each of them would commit, and flush what others
  // left pending, once a frame.
  if (!engine::store().getBool(state_keys::kShopFreeVideo)) return;
  // The watch-video mission step the poll counts, the spent flag, the reward and the cooldown land
  // together: a crash at any moment neither loses the reward nor pays it twice.
  const engine::StoreUnit unit(engine::store());
  if (!demoClass::isItemUnlock(state_keys::kShopFreeVideo)) return;
  state_detail::notifyWriteStep("shop-free:counted");
  PayFreeReward();
}

// Needs pendingReward_ to hold a row, which update has checked. It runs inside the unit that
// update opened, so its writes belong to that unit.
void BDP_Shop::PayFreeReward() {
  // Taken out before the reset below, which empties pendingReward_.
  const FreeRowKind kind = *pendingReward_;
  const FreeRowText& text = textOf(kind);
  pendingReward_.reset();
  unscheduleUpdate();
  // Spends the reward: a flag left set would be found again by the poll after the next video
  // request and could be paid a second time.
  engine::store().setBool(state_keys::kShopFreeVideo, false);
  if (text.currency == CurrencyKind::Diamonds) {
    INCTotalDiamond(text.amount);
  } else {
    INCTotalCupan(text.amount);
  }
  state_detail::notifyWriteStep("shop-free:credited");
  // Has to come before UpdateTimerBDP at the end, which works out the elapsed time from this slot.
  SaveTimeForBooster(kVideoTimerSlot);
  const engine::Sprite* plate = freeRow(kind).plate.get();
  // The icons show the way to the counter; the amount is already paid.
  ItemGotoPanelEffect(this, text.currency, 0, screen_parts::positionIn(*this, *plate));
  UpdateTimerBDP();
}

// Brings both rows in line with the saved time: ready once the cooldown has passed, otherwise
// counting. Does nothing when the slot is not marked as showing a timer.
void BDP_Shop::UpdateTimerBDP() {
  if (!isTimerShow(kVideoTimerSlot)) return;
  const int elapsed = static_cast<int>(getSavedTimeINTotalSecForBooster(kVideoTimerSlot));
  if (elapsed >= kCooldownSeconds) {
    ShowFreeRowsReady();
    // With the mark cleared, later calls return at the first line instead of setting the rows up
    // again.
    setTimerShow(kVideoTimerSlot, false);
    return;
  }
  const int remaining = kCooldownSeconds - elapsed;
  // Splits the rest for the clock: 170 seconds give 170 / 60 = 2 minutes and 170 % 60 = 50
  // seconds, shown as 02:50.
  timerMinutes_ = remaining / 60;
  timerSeconds_ = remaining % 60;
  ShowFreeRowsCounting();
  // One label carries the tick for both rows, as CooldownTick writes to both and steps the shared
  // time; a chain on each row would count twice as fast.
  engine::Label* ticking = freeRow(FreeRowKind::Diamond).countdown.get();
  // One tick chain, however often the cooldown is taken up again.
  ticking->stopActionByTag(kCountdownActionTag);
  using namespace engine;
  auto chain = RepeatForever::create(
      Sequence::create(DelayTime::create(1.0), CallFunc::create([this] { CooldownTick(); })));
  chain->setTag(kCountdownActionTag);
  ticking->runAction(chain);
}

void BDP_Shop::ShowFreeRowsReady() {
  for (FreeRow& row : freeRows_) {
    row.button->setEnabled(true);
    row.freeText->setVisible(true);
    TPSprite::setTPTexture(row.plate.get(), "BDP_DiamondPrizeBTN.png");
    row.countdown->setVisible(false);
    // Also ends the tick chain, which runs on the Diamond row's countdown.
    row.countdown->stopAllActions();
  }
}

// Writes the time from timerMinutes_ and timerSeconds_, so UpdateTimerBDP sets those two first.
void BDP_Shop::ShowFreeRowsCounting() {
  for (FreeRow& row : freeRows_) {
    row.button->setEnabled(false);
    row.freeText->setVisible(false);
    TPSprite::setTPTexture(row.plate.get(), "BDP_DiamondPrizeBTN_1.png");
    row.countdown->setVisible(true);
    row.countdown->setString(clockText(timerMinutes_, timerSeconds_));
  }
}

// Shows the stored time first and then steps it down by a second. From 00:01, one tick writes
// 00:01 and stores 00:00; the next writes 00:00 and opens the rows.
void BDP_Shop::CooldownTick() {
  for (FreeRow& row : freeRows_) row.countdown->setString(clockText(timerMinutes_, timerSeconds_));
  if (timerMinutes_ == 0 && timerSeconds_ == 0) {
    setTimerShow(kVideoTimerSlot, false);
    ShowFreeRowsReady();
  } else if (timerSeconds_ == 0) {
    // Borrows a minute: 02:00 is followed by 01:59.
    --timerMinutes_;
    timerSeconds_ = 59;
  } else {
    --timerSeconds_;
  }
}
