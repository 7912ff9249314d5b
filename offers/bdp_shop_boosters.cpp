// The shop's Booster page: the six permanent boosters, their prices and affordability, the purchase
// and the full-screen show that follows it.
#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "offers/bdp_shop.h"
#include "offers/bdp_shop_layout.h"
#include "state/achievements.h"
#include "state/boosters.h"
#include "state/currency.h"
#include "state/globals.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;

// Builds the list of boosters, draws each row from its price and the diamond balance, and carries
// out a purchase. A row's action tag carries state from drawing to tapping: ShowBoosterRow sets
// the booster's own tag when it is affordable, and BoosterHolderPressed turns that tag back into a
// booster for BuyBooster. BuyBooster checks price and balance again, writes the purchase as one
// store unit, queues BoosterEffect on panel_ and redraws the rows. GetBoosterData has to run
// before CreateBoosterTab, which reads the descriptions.
struct BoosterText {
  const char* name;
  const char* description;
};

// By booster, in the order of PermanentBooster.
constexpr BoosterText kBoosterTexts[] = {
    {"Speed Up", "10% Decrease In The Manufacturing Speed"},
    {"Discount ON", "10% Decrease In All Store Upgrade Value"},
    {"Lift Up", "10% Increase In The Speed Of The Lift"},
    {"Money Multiplier", "2X The Current Money"},
    {"Profit Plus", "10% Increase In All Store Profit"},
    {"Tomorrow Cash", "Time Travel For 40 Minutes"},
};
// A booster added without a text entry stops the build here; otherwise GetBoosterData would read
// past the end of the table.
static_assert(std::size(kBoosterTexts) == kPermanentBoosterCount, "one name and one description per booster");

// Turns a booster into its index in kBoosterTexts and boosters_. Nothing is checked here, so code
// that may get a value outside the list compares the result with boosters_.size() first.
std::size_t at(PermanentBooster k) { return static_cast<std::size_t>(k); }

constexpr engine::Color4B kInactiveText{90, 90, 90, 255};
constexpr engine::Color4B kActivePrice{255, 255, 255, 255};
constexpr engine::Color4B kActiveDescription{70, 30, 10, 255};
// Wait between the purchase and its show. The wait runs as an action on panel_, so
// BoosterHolderPressed ignores further taps until it is over.
constexpr double kEffectDelaySeconds = 0.5;
// Each purchase raises the price by 10 % plus up to 15 % more, drawn at random.
constexpr double kPriceGrowthBase = 1.1;
constexpr double kPriceGrowthSpread = 0.1499999999999999;

}  // namespace

// Sets the texts that CreateBoosterTab puts in the description labels and that BoosterEffect shows
// later.
void BDP_Shop::GetBoosterData() {
  for (const PermanentBooster i : kAllPermanentBoosters) {
    BoosterRow& row = boosters_[at(i)];
    row.name = kBoosterTexts[at(i)].name;
    row.description = kBoosterTexts[at(i)].description;
  }
}

// Works in three passes: create every row, place the rows once their height is known, then let
// ResetBoosterPanel fill in prices and colours. The rows start with an empty price and the grey
// look, so the last pass is what makes them buyable.
void BDP_Shop::CreateBoosterTab() {
  using namespace shop_layout;
  boosterPage_ = engine::Layer::create();
  boosterPage_->setPosition(screen_parts::kParked);
  addChild(boosterPage_, 1);
  boosterList_ = shop_parts::addVerticalList(*boosterPage_, kBoosterListAt, kBoosterListSize);
  auto header = addPicture(*boosterPage_, "M3GreenPanel.png", kBoosterHeaderAt);
  addText(*header, "Find Awesome Boosters, Here! Explore Now!", screen_parts::centreOf(*header),
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 40, .box = {400, 80}, .hAlign = engine::TextHAlign::Left});

  float rowHeight = 0;
  for (const PermanentBooster i : kAllPermanentBoosters) {
    BoosterRow& row = boosters_[at(i)];
    row.button = engine::Button::create("BoosterPanel_0.png");
    row.button->setActionTag(kUnaffordable);
    // Names, pictures, prices and levels go by boosterRecord(i), while the arrays here go by
    // at(i); the two must not be swapped.
    row.button->setName(engine::strprintf("BoosterRow%d", boosterRecord(i)));
    row.button->addTouchEventListener(
        [this](engine::Widget* sender, TouchType type) { BoosterHolderPressed(sender, type); });
    const engine::Size size = row.button->getContentSize();
    // The last row's height is the one that counts below, which relies on all rows using the same
    // panel picture.
    rowHeight = size.height;
    row.picture = addPicture(*row.button, engine::strprintf("BoosteIMG_%d.png", boosterRecord(i)), {70, size.height / 2});
    row.plate = addPicture(*row.button, "BoosterPrizeBTN_0.png", {size.width - 100, 45});
    const engine::Size plate = row.plate->getContentSize();
    row.icon = addPicture(*row.plate, "BoosterPrizeDiamond_0.png", {35, plate.height / 2});
    row.icon->setScale(0.5f);
    row.price = addText(*row.plate, "", {plate.width * 0.6f, plate.height / 2},
                        {.font = "BD_Cartoon_Shout_0.ttf", .size = 40, .colour = kInactiveText});
    row.descriptionLabel = addText(*row.button, row.description, {225, size.height - 50},
                                   {.size = 40, .box = {200, 100}, .colour = kInactiveText,
                                    .hAlign = engine::TextHAlign::Left});
    boosterList_->addChild(row.button);
  }
  const float step = rowHeight + kRowGap;
  // The content is at least as high as the list, so a few low rows still start at the top edge.
  // With rows 150 high the step is 170, and six rows need 1020, more than the list's 730, so the
  // list scrolls.
  const float contentHeight = std::max(step * kBoosterCount, kBoosterListSize.height);
  boosterList_->setInnerContainerSize({kBoosterListSize.width, contentHeight});
  for (const PermanentBooster i : kAllPermanentBoosters) {
    // Heights are measured from the bottom of the content, so the first booster gets the largest
    // one. With rows 150 high and a content of 1020, the first centre is at 1020 - 0 - 75 = 945
    // and the sixth at 1020 - 850 - 75 = 95.
    boosters_[at(i)].button->setPosition(kBoosterListSize.width / 2,
                                         contentHeight - step * static_cast<float>(at(i)) - rowHeight / 2);
  }
  ResetBoosterPanel();
}

// Gate for both showing and charging a price. ShowBoosterRow asks again at each redraw, so
// badPriceReported limits the log to one warning per row.
bool BDP_Shop::isUsablePrice(PermanentBooster i, double price) {
  if (isChargeablePrice(price)) return true;
  BoosterRow& row = boosters_[at(i)];
  if (!row.badPriceReported) {
    row.badPriceReported = true;
    engine::logWarning("offers", engine::strprintf("shop: booster %d has the unusable price %f; it cannot be bought",
                                                   boosterRecord(i), price));
  }
  return false;
}

// Puts the row in its grey, unbuyable state first and lifts it out only when the price is usable
// and covered. The early return therefore leaves a complete look, whatever the row showed before.
void BDP_Shop::ShowBoosterRow(PermanentBooster i) {
  BoosterRow& row = boosters_[at(i)];
  const double price = getBoosterPrize(boosterRecord(i));
  const bool usable = isUsablePrice(i, price);
  row.button->setActionTag(kUnaffordable);
  row.button->loadTextureNormal("BoosterPanel_0.png");
  TPSprite::setTPTexture(row.plate.get(), "BoosterPrizeBTN_0.png");
  TPSprite::setTPTexture(row.icon.get(), "BoosterPrizeDiamond_0.png");
  row.price->setTextColor(kInactiveText);
  row.descriptionLabel->setTextColor(kInactiveText);
  // Rounded up: a price shown is never less than what is charged.
  row.price->setString(usable ? engine::strprintf("%.0f", std::ceil(price)) : "-");
  // Written as a negated >= so that a comparison with a NaN balance, which is false, also leaves
  // the row unaffordable.
  if (!usable || !(getTotalDiamond() >= price)) return;
  // This tag is what makes the row react: BoosterHolderPressed drops taps on kUnaffordable and
  // looks for the booster with this very tag.
  row.button->setActionTag(getBoosterTag(boosterRecord(i)));
  row.button->loadTextureNormal("BoosterPanel_1.png");
  TPSprite::setTPTexture(row.plate.get(), "BoosterPrizeBTN_1.png");
  TPSprite::setTPTexture(row.icon.get(), "BoosterPrizeDiamond_1.png");
  row.price->setTextColor(kActivePrice);
  row.descriptionLabel->setTextColor(kActiveDescription);
}

void BDP_Shop::ResetBoosterPanel() {
  for (const PermanentBooster i : kAllPermanentBoosters) ShowBoosterRow(i);
}

// Gives null for a value outside the list, so callers have to test the result.
engine::Button* BDP_Shop::boosterButton(PermanentBooster i) const {
  return at(i) < boosters_.size() ? boosters_[at(i)].button.get() : nullptr;
}

engine::Label* BDP_Shop::boosterPriceLabel(PermanentBooster i) const {
  return at(i) < boosters_.size() ? boosters_[at(i)].price.get() : nullptr;
}

void BDP_Shop::BoosterHolderPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  const int actionTag = sender->getActionTag();
  // An action on panel_ may be the wait before a show, started by an earlier purchase; a tap
  // during it must not buy again.
  if (actionTag == kUnaffordable || panel_->getNumberOfRunningActions() > 0) return;
  for (const PermanentBooster i : kAllPermanentBoosters) {
    if (getBoosterTag(boosterRecord(i)) == actionTag) {
      BuyBooster(i);
      return;
    }
  }
}

// Reads the price once and uses that value for the check, the charge and the new price, so the
// three cannot disagree. An unusable price ends the purchase before anything is written.
void BDP_Shop::BuyBooster(PermanentBooster i) {
  BoosterRow& row = boosters_[at(i)];
  const double price = getBoosterPrize(boosterRecord(i));
  if (!isUsablePrice(i, price)) return;
  // The rows' look may be older than the balance: the charge is judged on the balance now.
  if (!(getTotalDiamond() >= price)) {
    // The balance no longer covers the price, so the rows are redrawn to show it and nothing is
    // charged.
    ResetBoosterPanel();
    return;
  }
  TapEffect(row.button.get());
  Playarea* playarea = shop_parts::parentPlayarea(*this);
  if (playarea != nullptr) {
    PurchaseButtonParticle(this, row.plate.get(), PurchaseParticleKind::Diamonds, false);
    PlaySFX("purchase tap_2.mp3");
  }
  // Scales the 32-bit random number to the range 0 to 1, both ends included.
  const float draw = static_cast<float>(engine::random32()) / 4294967295.0f;
  // A price of 200 with a draw of 0.5 becomes 200 * (1.1 + 0.075) = 235; the lowest draw gives 220
  // and the highest about 250. The result is stored unrounded, and ShowBoosterRow rounds it for
  // display.
  const double newPrice = price * (kPriceGrowthBase + kPriceGrowthSpread * static_cast<double>(draw));
  {
    // The diamonds, the booster's new price and level and the booster's effect land together; the
    // show that follows is only a show, so closing the shop during it loses nothing.
    engine::StoreUnit unit(engine::store());
    AchivmentAddBuyPermanentPowerUp();
    state_detail::notifyWriteStep("shop-booster:counted");
    if (playarea != nullptr) DECTotalDiamond(price);
    state_detail::notifyWriteStep("shop-booster:charged");
    setBoosterPrize(boosterRecord(i), newPrice);
    setBoosterLevel(boosterRecord(i), getBoosterLevel(boosterRecord(i)) + 1);
    state_detail::notifyWriteStep("shop-booster:raised");
    if (playarea != nullptr) playarea->PermenantBoosterStartCallBack(i);
  }
  isCoinStringChange = true;
  using namespace engine;
  panel_->runAction(
      Sequence::create(DelayTime::create(kEffectDelaySeconds), CallFunc::create([this, i] { BoosterEffect(i); })));
  // Comes after the writes, as the new price and the smaller balance can change the look of other
  // rows too.
  ResetBoosterPanel();
}

// Plays the show and changes no balance, price or level. Backdrop, stick and picture each run
// their own sequence and remove themselves at its end; the two labels are children of the picture
// and go with it.
void BDP_Shop::BoosterEffect(PermanentBooster index) {
  using namespace engine;
  if (at(index) >= boosters_.size()) {
    logWarning("offers", strprintf("shop: no booster %d to show", boosterRecord(index)));
    return;
  }
  const BoosterRow& row = boosters_[at(index)];
  const Size win = Director::instance().getWinSize();
  const Vec2 centre = screen_parts::windowCentre();
  const float half = win.height / 2;
  const auto onTop = [](Node& node) { node.setGlobalZOrder(shop_layout::kEffectGlobalZ); };

  auto backdrop = addPicture(*this, "Complete_PopupBg.png", centre, 50);
  backdrop->setOpacity(0);
  onTop(*backdrop);
  auto stick = addPicture(*this, "BoosterEffectStick.png", centre, 51);
  stick->setOpacity(0);
  onTop(*stick);
  // Starts half a window height to the left of and below the centre. In a window 1000 high that is
  // 500 each way, and the first move of {500, 500} brings the picture to the middle.
  auto picture = addPicture(*this, strprintf("BoosteIMG_%d.png", boosterRecord(index)), {centre.x - half, centre.y - half}, 52);
  picture->setRotation(-22);
  onTop(*picture);
  const Size size = picture->getContentSize();
  auto name = addText(*picture, row.name, {size.width / 2, -30}, {.size = 45, .box = {300, 50}});
  onTop(*name);
  auto description = addText(*picture, row.description, {size.width / 2, -85}, {.size = 45, .box = {650, 50}});
  onTop(*description);

  DisableTouch();
  // Touch comes back after 0.5 + 3.2 = 3.7 seconds, just after the picture has left at 0.2 + 0.4 +
  // 2.5 + 0.4 = 3.5. The call sits in this sequence, so changed timings have to be matched across
  // all three.
  backdrop->runAction(Sequence::create(FadeTo::create(0.5, 150), DelayTime::create(3.2),
                                       CallFunc::create([this] { EnableTouch(); }), FadeOut::create(0.4),
                                       RemoveSelf::create()));
  stick->runAction(Sequence::create(FadeTo::create(0.5, 255), DelayTime::create(3.2), FadeOut::create(0.4),
                                    RemoveSelf::create()));
  // The second move repeats the first, so the picture leaves towards the upper right instead of
  // going back.
  picture->runAction(Sequence::create(DelayTime::create(0.2), EaseBackOut::create(MoveBy::create(0.4, {half, half})),
                                      DelayTime::create(2.5), EaseBackIn::create(MoveBy::create(0.4, {half, half})),
                                      RemoveSelf::create()));
  // A second action beside the movement, with the same 0.2 second wait, so that the sound starts
  // as the picture begins to move.
  picture->runAction(
      Sequence::create(DelayTime::create(0.2), CallFunc::create([] { PlaySFX("power up.mp3"); })));
}
