// The coupon exchange: its rows, the quantity buttons and the exchange itself.
#include "offers/currency_exchange_popup.h"

#include "engine/actions.h"
#include "engine/store.h"
#include "engine/text.h"
#include "offers/insufficient_popup.h"
#include "playscreen/playarea_popups.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/write_steps.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;
using screen_parts::centreOf;

// Builds a panel where plus and minus choose how many coupons to buy, and pays for them on the
// spot from the diamond total. init builds the nodes, sets the first quantity and starts the
// entry; after that onTouchesBegan drives the popup. SetQuantity is the one method that changes
// quantity_, so both labels stay in step with it. An exchange that can be paid leaves the popup
// open for another; one that cannot sets leaving_ and replaces this popup with InsufficientPopup
// under the same parent.
constexpr double kFadeInSeconds = 0.1;
constexpr double kEntryWaitSeconds = 0.3;
constexpr double kHandOverSeconds = 0.4;
constexpr double kCloseWaitSeconds = 0.3;
constexpr double kShrinkSeconds = 0.3;
constexpr const char* kNumberFont = "BD_Cartoon_Shout_0.ttf";

}  // namespace

engine::Ref<CurrencyExchangePopup> CurrencyExchangePopup::create() { return createScreen<CurrencyExchangePopup>(); }

bool CurrencyExchangePopup::init() {
  using engine::Vec2;
  // Touches are not swallowed while the nodes are being built; ShowPopup turns swallowing on and
  // HidePopup turns it off again just before the removal.
  SetUpScreen({.className = className(), .swallowTouches = false, .startVocal = false});
  const Vec2 centre = screen_parts::windowCentre();
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  backdrop_->setOpacity(0);
  panel_ = engine::Layer::create();
  addChild(panel_, 1);

  auto background = addPicture(*panel_, "CE_PopupBg.png", centre);
  const engine::Size bg = background->getContentSize();
  const float top = centre.y + bg.height / 2;
  addText(*panel_, "EXCHANGE SHOP", {centre.x, top - 50},
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 65, .box = {360, 65}});
  close_ = addPicture(*panel_, "Achievement_CloseBtn.png", {centre.x + bg.width / 2 - 100, top + 45}, 2);

  // The rate line stands on its plate, in the panel's space.
  const float rateY = centre.y + 150;
  addPicture(*panel_, "CE_PopupRateBg.png", {centre.x, rateY});
  addText(*panel_, "RATE", {centre.x - 210, rateY}, {.size = 40});
  auto coupon = addPicture(*panel_, "CE_PopupCoupan.png", {centre.x - 115, rateY});
  coupon->setScale(0.5f);
  addText(*panel_, "1", {centre.x - 65, rateY}, {.size = 50});
  addText(*panel_, "=", {centre.x - 15, rateY}, {.font = "ARLRDBD.TTF", .size = 70});
  addPicture(*panel_, "CE_PopupRateDiamond.png", {centre.x + 75, rateY});
  // The 1 and the 6 of the rate line are fixed text, while price() uses kDiamondsPerCoupon, so a
  // change of the rate has to be made in both places.
  addText(*panel_, "6", {centre.x + 175, rateY}, {.size = 50});

  const float quantityY = centre.y - 10;
  couponStart_ = addPicture(*panel_, "CE_PopupCoupan.png", {centre.x - 235, quantityY}, 1);
  couponStart_->setScale(0.5f);
  minus_ = addPicture(*panel_, "CE_PopupButtonMinus.png", {centre.x - 100, quantityY}, 1);
  quantityLabel_ = addText(*panel_, "1", {centre.x + 30, quantityY}, {.font = kNumberFont, .size = 50});
  plus_ = addPicture(*panel_, "CE_PopupButtonPlus.png", {centre.x + 170, quantityY}, 1);

  const float priceY = centre.y - 140;
  addPicture(*panel_, "CE_PopupRateDiamond.png", {centre.x - 80, priceY}, 1);
  priceLabel_ = addText(*panel_, "", {centre.x, priceY},
                        {.font = kNumberFont, .size = 50, .hAlign = engine::TextHAlign::Left});
  // Anchored at its left edge, the price grows to the right as digits are added and keeps its
  // distance from the diamond beside it.
  priceLabel_->setAnchorPoint({0, 0.5f});

  exchange_ = addPicture(*panel_, "CE_PopupButtonExchange.png", {centre.x, centre.y - bg.height / 2 + 70}, 1);
  addText(*exchange_, "Exchange", centreOf(*exchange_), {.font = kNumberFont, .size = 40});

  close_->setName("ExchangeClose");
  minus_->setName("ExchangeMinus");
  plus_->setName("ExchangePlus");
  exchange_->setName("ExchangeButton");
  // Writes to both labels, so it has to come after they are built; the price starts at 6.
  SetQuantity(1);
  ShowPopup();
  return true;
}

void CurrencyExchangePopup::ShowPopup() {
  using namespace engine;
  if (touchListener()) touchListener()->setSwallowTouches(true);
  backdrop_->runAction(Sequence::create(FadeIn::create(kFadeInSeconds), DelayTime::create(kEntryWaitSeconds)));
}

void CurrencyExchangePopup::HidePopup() {
  using namespace engine;
  // Both sequences last 0.6 s: the backdrop hides at 0.3 s and the removal comes at 0.6 s, just as
  // the panel's shrink ends. A shorter wait here would cut the shrink off.
  backdrop_->runAction(Sequence::create(DelayTime::create(kCloseWaitSeconds), Hide::create(),
                                        DelayTime::create(kCloseWaitSeconds), CallFunc::create([this] {
                                          if (touchListener()) touchListener()->setSwallowTouches(false);
                                          removeFromParent();
                                        })));
  panel_->runAction(Sequence::create(DelayTime::create(kCloseWaitSeconds),
                                     CallFunc::create([] { PlaySFX("popup out.mp3"); }),
                                     EaseBackOut::create(ScaleTo::create(kShrinkSeconds, 0))));
}

void CurrencyExchangePopup::SetQuantity(int quantity) {
  // Clamped before price() multiplies: with a 32-bit int the largest quantity, 357913941, costs
  // 2147483646, and one coupon more would overflow.
  quantity_ = quantity < 0 ? 0 : (quantity > kMaxQuantity ? kMaxQuantity : quantity);
  quantityLabel_->setString(engine::strprintf("%d", quantity_));
  priceLabel_->setString(engine::strprintf("%d", price()));
  // This only greys the button. Full opacity comes back in the plus branch of onTouchesBegan,
  // because plus is what lifts the quantity from 0.
  if (quantity_ == 0) minus_->setOpacity(kMinusGreyed);
}

bool CurrencyExchangePopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  if (isTapped(plus_.get(), point, false)) {
    minus_->setOpacity(kMinusUsable);
    tapFeedback(plus_.get());
    SetQuantity(quantity_ + 1);
  } else if (isTapped(minus_.get(), point, false)) {
    // A greyed minus still takes the tap but gives no feedback and changes nothing.
    if (quantity_ > 0 && minus_->getOpacity() == kMinusUsable) {
      tapFeedback(minus_.get());
      SetQuantity(quantity_ - 1);
    }
  } else if (isTapped(exchange_.get(), point, false)) {
    // A quantity of 0 would cost 0 diamonds and pass the balance test, so it is stopped here.
    if (quantity_ > 0) ExchangeTapped();
  } else if (isTapped(close_.get(), point, false)) {
    tapFeedback(close_.get());
    HidePopup();
  }
  return true;
}

void CurrencyExchangePopup::ExchangeTapped() {
  TapEffect(exchange_.get());
  // During the 0.4 s hand-over the button still shows the tap, but no second InsufficientPopup is
  // scheduled.
  if (leaving_) return;
  // Read once, so the amount tested is the amount charged: 3 coupons need and take 18 diamonds,
  // and a balance of exactly 18 is enough.
  const int cost = price();
  if (getTotalDiamond() >= cost) {
    PlaySFX("purchase tap.mp3");
    {
      // The coupons are paid with the diamonds, so no moment of a crash loses what was bought; the
      // icons only show the way to the counter.
      engine::StoreUnit unit(engine::store());
      DECTotalDiamond(cost);
      state_detail::notifyWriteStep("exchange:charged");
      INCTotalCupan(quantity_);
    }
    isCoinStringChange = true;
    // couponStart_ lies in panel_, so its place is converted to this popup's space, where the
    // icons start.
    const engine::Vec2 from = screen_parts::positionIn(*this, *couponStart_);
    ItemGotoPanelEffect(this, CurrencyKind::Coupons, 0, from);
    return;
  }
  TapSound();
  leaving_ = true;
  using namespace engine;
  backdrop_->runAction(
      Sequence::create(DelayTime::create(kHandOverSeconds), CallFunc::create([this] { OpenInsufficient(); })));
}

void CurrencyExchangePopup::OpenInsufficient() {
  // Opened while this popup still has a parent; after a removal getParent() would have nothing to
  // open on. The removal can destroy this object, so it stays the last step.
  InsufficientPopup::create(getParent(), kInsufficientDepth, TAGPopup, InsufficientPopup::Variant::Diamond);
  removeFromParent();
}
