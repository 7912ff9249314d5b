// The coupon exchange on the play screen: the quantity buttons, the exchange and its hand-over to the
// not-enough popup, the close.
#include <string>
#include <vector>

#include "currency_exchange_popup_probe.h"
#include "insufficient_popup_probe.h"
#include "offers/currency_exchange_popup.h"
#include "offers/insufficient_popup.h"
#include "shop_fixture.h"
#include "support/row_name.h"
#include "ui/currency_effects.h"

namespace {

using shop_test::ShopTest;

// Opens the coupon exchange from the play screen, taps its buttons and compares labels, balances
// and the popups left on screen. A coupon costs 6 diamonds: with enough of them an exchange is
// charged and paid on the tap, otherwise the popup leaves and a not-enough popup takes its place
// in the same parent after a short delay. Tests set the diamonds after opening and before the tap,
// and note the coupons beforehand to measure the gain. The last test follows the road on to the
// shop's diamond tab.
class ExchangeTest : public ShopTest {
 protected:
  // The play screen, then the exchange from its coupon panel, scaled in and ready for taps.
  CurrencyExchangePopup* openExchange() {
    // A failed play screen gives null, which the callers' ASSERT_NE reports before the popup is
    // used.
    if (buildPlayarea() == nullptr) return nullptr;
    tapContent(playarea_, "TP_CupanPanel.png");
    advance(0.5);
    return dynamic_cast<CurrencyExchangePopup*>(popupOf("CurrencyExchangePopup"));
  }
  void tapTimes(const engine::Node* button, int times) {
    for (int i = 0; i < times; ++i) tapNode(*button);
  }
};

TEST_F(ExchangeTest, CouponPanelOpensItOnThePlayScreen) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->getTag(), TAGPopup);
  EXPECT_EQ(exchange->getLocalZOrder(), 100);
  // Full scale means that the opening animation is over and the popup is ready for taps.
  EXPECT_FLOAT_EQ(exchange->getScale(), 1.0f);
  EXPECT_EQ(logCount("CurrencyExchangePopup is not available yet"), 0);
  EXPECT_EQ(textOf(CurrencyExchangePopupProbe(*exchange).quantityLabel()), "1");
  EXPECT_EQ(textOf(CurrencyExchangePopupProbe(*exchange).priceLabel()), "6");
  EXPECT_NE(findContent(exchange, "EXCHANGE SHOP"), nullptr);
}

// Taps on the quantity buttons: p plus, m minus, each row from a new exchange.
struct StepRow {
  const char* name;
  const char* taps;
  int quantity;
  const char* price;
  // The minus button is dimmed to 150 at quantity zero and fully opaque at 255 otherwise.
  int minusOpacity;
};

class QuantitySteps : public ExchangeTest, public testing::WithParamInterface<StepRow> {};

TEST_P(QuantitySteps, LabelsFollowTheTaps) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  const CurrencyExchangePopupProbe probe(*exchange);
  // A letter other than p taps minus, and an empty string leaves the fresh popup untouched.
  for (const char* tap = GetParam().taps; *tap != '\0'; ++tap) {
    tapNode(*(*tap == 'p' ? probe.plusButton() : probe.minusButton()));
  }
  EXPECT_EQ(probe.quantity(), GetParam().quantity);
  EXPECT_EQ(textOf(probe.quantityLabel()), std::to_string(GetParam().quantity));
  EXPECT_EQ(textOf(probe.priceLabel()), GetParam().price);
  EXPECT_EQ(probe.minusButton()->getOpacity(), GetParam().minusOpacity);
}

// A new exchange starts at 1, so forty plus taps give 41 and a price of 41 * 6 = 246. Minus stops
// at zero, and one plus from there brings back both the price and the full opacity.
INSTANTIATE_TEST_SUITE_P(
    Exchange, QuantitySteps,
    testing::Values(StepRow{"Fresh", "", 1, "6", 255}, StepRow{"MinusToZero", "m", 0, "0", 150},
                    StepRow{"MinusAtZeroStays", "mm", 0, "0", 150}, StepRow{"PlusAfterZero", "mp", 1, "6", 255},
                    StepRow{"MinusFromTwo", "pm", 1, "6", 255},
                    StepRow{"FortyPlus", "pppppppppppppppppppppppppppppppppppppppp", 41, "246", 255}),
    testing_support::rowName);

// The quantity stops where its price would no longer fit an int.
TEST_F(ExchangeTest, PlusStopsAtTheLargestPriceThatFits) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  const CurrencyExchangePopupProbe probe(*exchange);
  // Set through the probe, since reaching this number by taps would take hundreds of millions of
  // them.
  CurrencyExchangePopupProbe::setQuantity(*exchange, CurrencyExchangePopup::kMaxQuantity - 1);
  tapNode(*probe.plusButton());
  // 357913941 * 6 = 2147483646, just under the largest 32-bit int, 2147483647. One more coupon
  // would need 2147483652.
  EXPECT_EQ(probe.quantity(), 357913941);
  EXPECT_EQ(textOf(probe.priceLabel()), "2147483646");
  tapNode(*probe.plusButton());
  EXPECT_EQ(probe.quantity(), 357913941);
  EXPECT_EQ(textOf(probe.priceLabel()), "2147483646");
  // The limit blocks plus alone; minus still counts down from it.
  tapNode(*probe.minusButton());
  EXPECT_EQ(probe.quantity(), 357913940);
}

struct BalanceRow {
  const char* name;
  int quantity;
  double diamonds;
  bool exchanges;
};

class ExchangeBalance : public ExchangeTest, public testing::WithParamInterface<BalanceRow> {};

TEST_P(ExchangeBalance, ExactPriceExchangesAndOneLessHandsOver) {
  const BalanceRow& row = GetParam();
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  const CurrencyExchangePopupProbe probe(*exchange);
  // The popup already starts at 1, so a quantity of 3 takes two taps.
  tapTimes(probe.plusButton(), row.quantity - 1);
  setDiamonds(row.diamonds);
  const double coupons = getTotalCupan();
  tapNode(*probe.exchangeButton());
  if (row.exchanges) {
    // Checked without any time passing: the charge and the coupons belong to the tap, and the
    // flying icons are only for show.
    EXPECT_EQ(getTotalDiamond(), row.diamonds - 6 * row.quantity);
    EXPECT_EQ(getTotalCupan(), coupons + row.quantity);
    advance(2);
    // The icons landing pay nothing more.
    EXPECT_EQ(getTotalCupan(), coupons + row.quantity);
    // A successful exchange leaves the popup open with its quantity unchanged, ready for another
    // one.
    EXPECT_EQ(popupOf("CurrencyExchangePopup"), exchange);
    EXPECT_EQ(probe.quantity(), row.quantity);
    EXPECT_EQ(popupOf("InsufficientPopup"), nullptr);
    return;
  }
  // The hand-over is delayed: 0.35 s after the tap there is no not-enough popup yet, and by 0.45 s
  // it has replaced the exchange.
  advance(0.35);
  EXPECT_EQ(popupOf("InsufficientPopup"), nullptr);
  advance(0.1);
  // A refused exchange takes nothing, not even the part the player could afford.
  EXPECT_EQ(getTotalDiamond(), row.diamonds);
  EXPECT_EQ(getTotalCupan(), coupons);
  EXPECT_EQ(popupOf("CurrencyExchangePopup"), nullptr);
  auto* insufficient = dynamic_cast<InsufficientPopup*>(popupOf("InsufficientPopup"));
  ASSERT_NE(insufficient, nullptr);
  EXPECT_EQ(insufficient->getTag(), TAGPopup);
  EXPECT_EQ(insufficient->getLocalZOrder(), 1010);
  EXPECT_EQ(InsufficientPopupProbe(*insufficient).variant(), InsufficientPopup::Variant::Diamond);
  EXPECT_EQ(textOf(InsufficientPopupProbe(*insufficient).titleLabel()), "Insufficient Diamond");
  EXPECT_EQ(textOf(InsufficientPopupProbe(*insufficient).storeLabel()), "Shop");
}

// Each exact price is paired with one diamond less, 6 with 5 and 18 with 17, so a wrong comparison
// at the limit fails. With 100 diamonds, 82 must remain.
INSTANTIATE_TEST_SUITE_P(Exchange, ExchangeBalance,
                         testing::Values(BalanceRow{"OneExact", 1, 6, true}, BalanceRow{"OneShort", 1, 5, false},
                                         BalanceRow{"ThreeExact", 3, 18, true},
                                         BalanceRow{"ThreeShort", 3, 17, false},
                                         BalanceRow{"ThreeWithMore", 3, 100, true}),
                         testing_support::rowName);

TEST_F(ExchangeTest, TwoExchangesInARowChargeAndPayTwice) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  const CurrencyExchangePopupProbe probe(*exchange);
  tapNode(*probe.plusButton());
  setDiamonds(30);
  const double coupons = getTotalCupan();
  tapNode(*probe.exchangeButton());
  tapNode(*probe.exchangeButton());
  // Quantity 2 costs 12, so 30 - 12 - 12 = 6 diamonds are left, and the coupons grow by 2 + 2.
  EXPECT_EQ(getTotalDiamond(), 6);
  EXPECT_EQ(getTotalCupan(), coupons + 4);
  // A third one would cost 12 of the 6 left.
  tapNode(*probe.exchangeButton());
  advance(0.5);
  EXPECT_EQ(getTotalDiamond(), 6);
  EXPECT_EQ(getTotalCupan(), coupons + 4);
  EXPECT_NE(popupOf("InsufficientPopup"), nullptr);
}

TEST_F(ExchangeTest, QuantityZeroExchangesNothing) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  // With no diamonds at all, a price of zero must still not count as a shortage, so no not-enough
  // popup opens and the exchange stays.
  setDiamonds(0);
  tapNode(*CurrencyExchangePopupProbe(*exchange).minusButton());
  tapNode(*CurrencyExchangePopupProbe(*exchange).exchangeButton());
  advance(1);
  EXPECT_EQ(popupOf("CurrencyExchangePopup"), exchange);
  EXPECT_EQ(popupOf("InsufficientPopup"), nullptr);
}

// A process that dies right after the tap has paid for its coupons in full, no more and no less.
TEST_F(ExchangeTest, ExchangeIsDurableTheMomentItIsTapped) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  setDiamonds(20);
  // Puts the 20 diamonds into the file first, so the reopened store has a known starting balance
  // to differ from.
  engine::store().flush();
  const double coupons = getTotalCupan();
  tapNode(*CurrencyExchangePopupProbe(*exchange).exchangeButton());
  // Read while the store is still open, so that the same file is opened again.
  const std::string path = engine::store().path();
  engine::store().close();
  ASSERT_TRUE(engine::store().open(path));
  // 20 - 6 = 14 diamonds with one more coupon: both halves of the exchange must be found in the
  // file.
  EXPECT_EQ(getTotalDiamond(), 14);
  EXPECT_EQ(getTotalCupan(), coupons + 1);
}

// Taps while the hand-over waits open one not-enough popup, not one per tap.
TEST_F(ExchangeTest, RepeatedShortTapsOpenOneNotEnoughPopup) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  setDiamonds(0);
  tapNode(*CurrencyExchangePopupProbe(*exchange).exchangeButton());
  // Still inside the delay of the hand-over, so the second tap meets an exchange that is waiting
  // to leave.
  advance(0.2);
  tapNode(*CurrencyExchangePopupProbe(*exchange).exchangeButton());
  advance(1);
  // Counts by tag, so a second popup of another class would be noticed too.
  EXPECT_EQ(childrenTagged(TAGPopup).size(), 1u);
  EXPECT_NE(popupOf("InsufficientPopup"), nullptr);
}

TEST_F(ExchangeTest, CloseRemovesItAfterItsExit) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  tapNode(*CurrencyExchangePopupProbe(*exchange).closeButton());
  // The popup stays on the play screen during its exit and is removed between 0.55 s and 0.75 s
  // after the tap.
  advance(0.55);
  EXPECT_EQ(popupOf("CurrencyExchangePopup"), exchange);
  advance(0.2);
  EXPECT_EQ(popupOf("CurrencyExchangePopup"), nullptr);
}

// Opened by another popup (the staff popup adds it to itself without a tag), the not-enough popup
// goes into that popup.
TEST_F(ExchangeTest, HandsOverIntoTheParentThatOpenedIt) {
  ASSERT_NE(buildPlayarea(), nullptr);
  // A plain layer takes the place of the staff popup. It carries the popup tag on the play screen,
  // while the exchange is added to it without one.
  auto staff = engine::Layer::create();
  playarea_->addChild(staff, 19, TAGPopup);
  // The reference keeps the exchange alive after it has left its parent, so that getParent() can
  // still be asked at the end.
  engine::Ref<CurrencyExchangePopup> exchange = CurrencyExchangePopup::create();
  ASSERT_NE(exchange, nullptr);
  staff->addChild(exchange, 100);
  advance(0.5);
  setDiamonds(1);
  tapNode(*CurrencyExchangePopupProbe(*exchange).exchangeButton());
  advance(0.5);
  EXPECT_EQ(exchange->getParent(), nullptr);
  // Searched in the layer and not on the play screen, because the hand-over must stay with the
  // parent that held the exchange.
  auto* insufficient = staff->getChildByTag<InsufficientPopup>(TAGPopup);
  ASSERT_NE(insufficient, nullptr);
  EXPECT_EQ(insufficient->getLocalZOrder(), 1010);
}

}  // namespace

namespace {

// The whole road a short player takes: exchange, not-enough popup, store button, the shop's Diamond tab.
TEST_F(ExchangeTest, ShortOfDiamondsLeadsToTheDiamondShop) {
  CurrencyExchangePopup* exchange = openExchange();
  ASSERT_NE(exchange, nullptr);
  // Two diamonds cannot pay the 6 for a single coupon, which starts the hand-over.
  setDiamonds(2);
  tapNode(*CurrencyExchangePopupProbe(*exchange).exchangeButton());
  advance(0.5);
  auto* insufficient = dynamic_cast<InsufficientPopup*>(popupOf("InsufficientPopup"));
  ASSERT_NE(insufficient, nullptr);
  advance(0.5);
  tapNode(*InsufficientPopupProbe(*insufficient).storeButton());
  advance(0.4);
  EXPECT_EQ(popupOf("InsufficientPopup"), nullptr);
  auto* shop = dynamic_cast<BDP_Shop*>(popupOf("BDP_Shop"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(BDP_ShopProbe(*shop).shownTab(), BDP_Shop::Tab::Diamond);
  EXPECT_FALSE(floorListEnabled());
  // The exchange and the not-enough popup must both be gone, leaving the shop as the one tagged
  // popup.
  EXPECT_EQ(childrenTagged(TAGPopup).size(), 1u);
}

}  // namespace
