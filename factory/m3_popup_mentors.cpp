// The Mentor tab: its header with the coupon balance and the way to the coupon exchange, and ten mentor
// cards in two columns that never move; a purchase doubles the mentor's level.
#include <cmath>
#include <cstdint>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "factory/m3_popup.h"
#include "offers/currency_exchange_popup.h"
#include "playscreen/playarea.h"
#include "state/currency.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/staff.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/number_format.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using engine::Color4B;

// Two cards share a row, so five rows hold the ten cards. CreateMentorCards uses this count both
// to turn a card number into a row and to size the scrolled area.
constexpr int kCardRows = 5;
constexpr float kCardGap = 30;
constexpr float kLeftColumnX = 145;
// Added to the card's width to give the right column's x, whereas the left column's x is used as
// it stands.
constexpr float kRightColumnGap = 165;
constexpr float kBottomCardY = 170;

constexpr Color4B kHeaderColour{0, 95, 15, 255};
constexpr Color4B kBalanceColour{215, 255, 221, 255};
constexpr Color4B kNameColour{70, 10, 8, 255};
constexpr Color4B kPriceColour{246, 246, 246, 255};
constexpr Color4B kPriceColourBuyable{34, 40, 42, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBoostColour{0, 84, 11, 255};

// Price growth per purchase: 5, 6 or 7 coupons.
constexpr std::uint32_t kPriceSteps = 3;
constexpr double kPriceStepBase = 5;

// The cards and the balance are refreshed every 2 s: a shrinking label is only handed new text.
void ShowText(engine::Label& label, const std::string& text) {
  if (label.getString() != text) label.setString(text);
}

}  // namespace

// Needs factory_ and productNames_ filled beforehand, since the cards read both. The layer must be
// created before the header and the cards, because both dereference this entry of tabLayers_. It
// starts parked, and ResetUpperTab brings it to the origin when the tab is chosen.
void M3Popup::CreateMentorTab() {
  tabLayers_[indexOf(Tab::Mentor)] = engine::Layer::create();
  addChild(tabLayers_[indexOf(Tab::Mentor)]);
  tabLayers_[indexOf(Tab::Mentor)]->setPosition(screen_parts::kParked);
  CreateMentorHeader();
  CreateMentorCards();
}

void M3Popup::CreateMentorHeader() {
  using namespace engine;
  Layer& layer = *tabLayers_[indexOf(Tab::Mentor)];
  mentorPanel_ = TPSprite::create("M3GreenPanel.png");
  mentorPanel_->setPosition(313, 884);
  layer.addChild(mentorPanel_);
  Ref<Label> title = LabelCreate(&layer, MultiLanguage("HELLO, SANTA!"), "BD_Cartoon_Shout_0.ttf", {31, 910}, 40,
                                 {240, 35}, Label::Overflow::Shrink, TextHAlign::Left, TextVAlign::Center,
                                 kHeaderColour, false);
  title->setAnchorPoint({0, 0.5f});
  Ref<Label> subtitle =
      LabelCreate(&layer, MultiLanguage("Invite Mentors To Suggestions, He Will Multiply Your Profit Immediately."),
                  "OtherFontBold.ttf", {31, 867}, 40, {360, 50}, Label::Overflow::Shrink, TextHAlign::Left,
                  TextVAlign::Center, kHeaderColour, false);
  subtitle->setAnchorPoint({0, 0.5f});

  couponButton_ = TPSprite::create("MentorGreenBTN.png");
  couponButton_->setPosition(502, 885);
  layer.addChild(couponButton_);
  Ref<Sprite> icon = TPSprite::create("MachinePrizeDoller_1.png");
  icon->setScale(0.85f);
  icon->setPosition(40, 45);
  couponButton_->addChild(icon);
  couponBalance_ = LabelCreate(couponButton_.get(), valueConverter(getTotalCupan(), false), "BD_Cartoon_Shout_0.ttf",
                               {117, 44}, 50, {80, 45}, Label::Overflow::Shrink, TextHAlign::Center,
                               TextVAlign::Center, kBalanceColour, false);
  Ref<Sprite> plus = TPSprite::create("MentorPlusSign.png");
  plus->setPosition(182, 45);
  couponButton_->addChild(plus);
  // Started after couponBalance_ exists, because the callback dereferences it without a test.
  schedule([this](float) { CheckCoupnValue(); }, kCheckSeconds, "CheckCoupnValue");
}

// Polls the balance rather than being told of changes, so coupons gained or spent elsewhere appear
// here at the next tick.
void M3Popup::CheckCoupnValue() { ShowText(*couponBalance_, valueConverter(getTotalCupan(), false)); }

// Works in two passes: the first builds the cards and learns their size, the second places them,
// since the row pitch and the right column both depend on that size.
void M3Popup::CreateMentorCards() {
  using namespace engine;
  // Sized once the card size is known.
  mentorList_ = CreateList(*tabLayers_[indexOf(Tab::Mentor)], kListHeight);

  // Overwritten by each card in turn. The layout below uses the last value, which holds for the
  // whole set because the cards are created from the same picture.
  Size cardSize;
  for (int s = 0; s < kRowCount; ++s) {
    MentorCard& card = cards_[s];
    card.button = Button::create("MentorPanel_0.png", "MentorPanel_0.png", "MentorPanel_0.png");
    // The tag tells the press handler which card was touched. It stays neutral until
    // ResetMentorValue at the end of this method gives the buyable cards their own tags.
    card.button->setActionTag(kNotBuyable);
    card.button->addTouchEventListener([this](Widget* sender, TouchType type) { MentorHolderPressed(sender, type); });
    mentorList_->addChild(card.button);
    cardSize = card.button->getContentSize();

    card.thumbnail = TPSprite::create("MentorIMGThumb.png");
    card.thumbnail->setPosition(cardSize.width / 2, 283);
    card.button->addChild(card.thumbnail);
    card.product = TPSprite::create(strprintf("PAStoreImg_%d_%d.png", factory_, s));
    card.product->setPosition(40, 40);
    card.thumbnail->addChild(card.product);
    card.name = LabelCreate(card.thumbnail.get(), MultiLanguage(productNames_[s]), "OtherFontBold.ttf", {135, 40}, 40,
                            {120, 60}, Label::Overflow::Shrink, TextHAlign::Center, TextVAlign::Center, kNameColour,
                            false);

    card.pricePicture = TPSprite::create("MentorPrizeBTN_0.png");
    card.pricePicture->setPosition(cardSize.width / 2, 43);
    card.button->addChild(card.pricePicture);
    card.couponIcon = TPSprite::create("MachinePrizeDoller_0.png");
    card.couponIcon->setPosition(60, 37);
    card.pricePicture->addChild(card.couponIcon);
    const Size priceSize = card.pricePicture->getContentSize();
    card.price = LabelCreate(card.pricePicture.get(), "", "BD_Cartoon_Shout_0.ttf", {143, 34}, 30,
                             {priceSize.width - 10, priceSize.height - 30}, Label::Overflow::Shrink,
                             TextHAlign::Center, TextVAlign::Center, kPriceColour, false);
    card.price->enableOutline(kBlack, 2);

    const int level = getMentorLevel(factory_, s);
    // A level above 1 means at least one purchase has been made, so the second set of character
    // pictures applies. MentorHolderPressed switches to the same set after a purchase.
    card.character = TPSprite::create(strprintf(level > 1 ? "MentorCharIMG_1_%d.png" : "MentorCharIMG_0_%d.png", s));
    card.character->setPosition(74, 171);
    card.button->addChild(card.character);
    // The level, boost and price labels are created empty; ResetMentorValue fills them once the
    // ten cards exist.
    card.level = LabelCreate(card.character.get(), "", "OtherFontBold.ttf",
                             {card.character->getContentSize().width / 2 - 15, -10}, 20, {}, Label::Overflow::None,
                             TextHAlign::Center, TextVAlign::Center, kBlack, false);
    card.boostPicture = TPSprite::create("Mentor_ProfitBoostBG.png");
    card.boostPicture->setPosition(200, 155);
    card.button->addChild(card.boostPicture);
    card.boost = LabelCreate(card.boostPicture.get(), "", "OtherFontBold.ttf", {69, 42}, 40,
                             {card.boostPicture->getContentSize().width, 50}, Label::Overflow::Shrink,
                             TextHAlign::Center, TextVAlign::Center, kBoostColour, false);
  }
  // Cards 0 and 1 form the top row, 8 and 9 the bottom one.
  const float pitch = cardSize.height + kCardGap;
  // List coordinates grow upwards, so the row number is turned round. Card 5, for example, gives k
  // = 4 - 5 / 2 = 2 and, being odd, goes to the right column at y = 170 + 2 * pitch.
  for (int s = 0; s < kRowCount; ++s) {
    const int k = kCardRows - 1 - s / 2;
    const float x = s % 2 == 0 ? kLeftColumnX : cardSize.width + kRightColumnGap;
    cards_[s].button->setPosition(x, kBottomCardY + static_cast<float>(k) * pitch);
  }
  mentorList_->setInnerContainerSize({kListWidth, pitch * kCardRows});
  ResetMentorValue();
}

// The level must still be able to double, the price guard must accept the stored price, and the
// balance must cover it; a balance equal to the price is enough. The marks, the card look and the
// press handler share this one test, so they cannot disagree about the rule.
bool M3Popup::isMentorAffordable(int card) const {
  const double price = getMentorPrize(factory_, card);
  return canMentorDouble(factory_, card) &&
         priceGuard_.isUsable(price, state_keys::mentorPrice(factory_, card)) && getTotalCupan() >= price;
}

// Look and action tag change together here. A card carries its own mentor tag while it is buyable
// and kNotBuyable otherwise, and MentorHolderPressed relies on that to recognise it.
void M3Popup::ApplyCardLook(int s) {
  MentorCard& card = cards_[s];
  const bool buyable = isMentorAffordable(s);
  const char* panel = buyable ? "MentorPanel_1.png" : "MentorPanel_0.png";
  card.button->loadTextures(panel, panel, panel);
  card.button->setActionTag(buyable ? getMentorTag(factory_, s) : kNotBuyable);
  TPSprite::setTPTexture(card.pricePicture.get(), buyable ? "MentorPrizeBTN_1.png" : "MentorPrizeBTN_0.png");
  TPSprite::setTPTexture(card.couponIcon.get(), buyable ? "MachinePrizeDoller_1.png" : "MachinePrizeDoller_0.png");
  card.price->setTextColor(buyable ? kPriceColourBuyable : kPriceColour);
}

// Rebuilds the texts and looks from the saved records, so it can be called at any time after the
// cards exist: on creation, from the periodic mark check, after a refused press and after a
// purchase.
void M3Popup::ResetMentorValue() {
  for (int s = 0; s < kRowCount; ++s) {
    MentorCard& card = cards_[s];
    const int level = getMentorLevel(factory_, s);
    // A mentor whose level can no longer double is at its end: its card says so instead of a price.
    const bool maxed = !canMentorDouble(factory_, s);
    ShowText(*card.price, maxed ? "MAX" : valueConverter(getMentorPrize(factory_, s), false));
    ShowText(*card.level, engine::strprintf("x %d", level));
    // Shows the level the next purchase would lead to: level 4 reads "x 4" beside a boost of "x
    // 8". Widening before the doubling keeps a level such as 1073741824 from overflowing a 32-bit
    // int.
    ShowText(*card.boost, engine::strprintf("Profit Boost \n x %lld", 2 * static_cast<long long>(level)));
    ApplyCardLook(s);
  }
}

// Finds the card through the sender's tag, then charges only after a fresh affordability test.
void M3Popup::MentorHolderPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  int s = -1;
  for (int i = 0; i < kRowCount && s < 0; ++i) {
    if (getMentorTag(factory_, i) == sender->getActionTag()) s = i;
  }
  // Both a purchase hold and a take-all run put an action on background_, so a running action
  // there means that another purchase is still being shown.
  if (s < 0 || background_->getNumberOfRunningActions() > 0) return;
  TapEffect(cards_[s].button.get());
  Playarea* screen = playarea();
  if (screen == nullptr) return;
  // The tag may be as old as the last refresh, and the balance may have dropped since. A refused
  // press redraws the cards and charges nothing.
  if (!isMentorAffordable(s)) {
    ResetMentorValue();
    return;
  }
  PurchaseButtonParticle(this, cards_[s].pricePicture.get(), PurchaseParticleKind::Coupons, false);
  PlaySFX("purchase tap_2.mp3");
  BuyMentor(s, *screen);
  // The purchase is already written by now; the hold delays the new character picture and blocks
  // further presses. The periodic mark check keeps running meanwhile, so the texts may change
  // before the picture does.
  HoldPurchaseLock(kMentorPurchaseSeconds, [this, s] {
    TPSprite::setTPTexture(cards_[s].character.get(), engine::strprintf("MentorCharIMG_1_%d.png", s));
    ResetMentorValue();
  });
}

// The caller must have checked isMentorAffordable, which covers both the balance and the room to
// double the level. The store unit stays open to the end of the method, so the charge, the new
// price and the new level are written within it.
void M3Popup::BuyMentor(int s, Playarea& screen) {
  engine::StoreUnit unit(engine::store());
  // Read before the record is overwritten, because the charge and the next price both start from
  // the old price.
  const double price = getMentorPrize(factory_, s);
  DECTotalCupan(price);
  state_detail::notifyWriteStep("mentor:charged");
  // With a price of 10 and a draw of 7, 7 % 3 = 1 and the next price is 10 + 1 + 5 = 16.
  setMentorPrize(factory_, s, price + static_cast<double>(engine::random32() % kPriceSteps) + kPriceStepBase);
  const int level = 2 * getMentorLevel(factory_, s);
  setMentorLevel(factory_, s, level);
  state_detail::notifyWriteStep("mentor:levelled");
  screen.ProfitMultiPly(s, level, true);
}

void M3Popup::OpenCouponExchange() {
  // If the popup cannot be created, nothing opens and the tap has no further result.
  if (engine::Ref<CurrencyExchangePopup> exchange = CurrencyExchangePopup::create()) {
    addChild(exchange, kExchangeDepth);
  }
}
