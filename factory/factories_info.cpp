// The factory list: its layout, thumb selection, the sure popup, the purchase and the switch.
#include "factory/factories_info.h"

#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/achievements.h"
#include "state/currency.h"
#include "state/factories.h"
#include "state/keys.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/number_format.h"
#include "ui/santa_hint.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

// Runs the factory list from layout to purchase. init builds the panel, buttons and thumbs from
// the saved factory state; afterwards onTouchesBegan routes touches to the sure popup, the buttons
// or the thumbs. SelectThumb decides which button is visible and whether a price counts as
// affordable, and later taps depend on that. Equipping switches at once, while buying goes through
// CreateSurePopup, DispatchSurePopup and Purchase, which checks canBuy again before charging. Both
// paths call Leave first and end in ReplaceScene. current_ is the factory in play, selected_ the
// one a button would act on.
const std::array<std::string_view, FactoriesInfo::kFactoryCount> FactoriesInfo::kNames{
    "Prosper Cars", "Santa's Closet", "Super Ball", "Candy Castle", "Santa Toys"};

// Same order as kNames: ShowFactoryTexts reads both tables with one index.
const std::array<std::string_view, FactoriesInfo::kFactoryCount> FactoriesInfo::kDescriptions{
    "The Look Of The Factory Is Okay. But It's Enough To Start Making Cars For The Car Lovers Out There.",
    "Time To Show Who's The King Around. Spread Your Clothes Throughout The World And Receive Lots Of Love.",
    "Hey Santa, Time To Make Some Different Ball For Your Fans In The World. And This Factory Will Be Perfect For "
    "The Start.",
    "Kids Love Candies. So Now It's Time To Start Making Candies For Them. This Factory Will Be Perfect For The "
    "Start.",
    "Hey, It's Time To Start Making Toys For Little Kids. The Kids Are Waiting For The Santa Gifts!!"};

namespace {

using engine::Color4B;
using engine::strprintf;
using engine::Vec2;
using screen_parts::addPicture;

constexpr const char* kSubTapSound = "ui common tap_sub.mp3";
// Wait between a tap and what it sets off: the scene change, the sure popup opening or closing,
// the purchase, or the exit.
constexpr float kButtonDelaySeconds = 0.4f;
// Counted from the purchase itself, so the scene change starts about 1.4 s after "Sure" (0.4 +
// 1.0) and then fades for another second.
constexpr float kSceneAfterPurchaseSeconds = 1.0f;
constexpr float kSceneFadeSeconds = 1.0f;
// Shared by the current, equip and price buttons, so exactly one of them may be visible at a time;
// SelectThumb keeps it that way.
constexpr Vec2 kButtonPlace{158, 563};
constexpr float kThumbY = 378;
// Thumb f stands at 90 + (width + 12) * f: with a width of 100 the first three are at x = 90, 202
// and 314.
constexpr float kThumbFirstX = 90;
constexpr float kThumbGap = 12;
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kDarkRed{73, 9, 15, 255};
constexpr Color4B kButtonGreen{0, 94, 11, 255};

// Indexed by factory. The pictures lie almost on top of one another, so one is shown at a time.
constexpr std::array<Vec2, FactoriesInfo::kFactoryCount> kBigPicturePlaces{
    {{473, 668}, {475, 652}, {477, 654}, {478, 682}, {477, 658}}};

// The anchor is the point of the bubble, as a fraction of its size, that lands on position. Its x
// grows from 0.28 to 0.93 along the row, so bubbles for thumbs further right reach further to the
// left.
struct BubblePlace {
  Vec2 position;
  Vec2 anchor;
};
// Over thumbs 1..4; factory 0 is never for sale.
constexpr std::array<BubblePlace, FactoriesInfo::kFactoryCount - 1> kBubblePlaces{{
    {{191, 295}, {0.28f, 1}},
    {{311, 295}, {0.5f, 1}},
    {{430, 295}, {0.72f, 1}},
    {{542, 295}, {0.93f, 1}},
}};

// A label centred on a button picture.
engine::Ref<engine::Label> buttonLabel(engine::Sprite& button, std::string_view text, float size, engine::Size box,
                                       Color4B colour) {
  // Shrink makes a text that is too long for the box smaller, so it does not spill over the edge
  // of the button.
  return screen_parts::addText(&button, text, screen_parts::centreOf(button),
                               {.font = "BD_Cartoon_Shout_0.ttf",
                                .size = size,
                                .box = box,
                                .colour = colour,
                                .overflow = engine::Label::Overflow::Shrink,
                                .allowSystemFont = true});
}

// The pattern needs exactly two %d, factory first and lock state second:
// "FIP_BigBuiling_%d_%d.png" with 3 and true gives "FIP_BigBuiling_3_1.png". It is copied into a
// std::string because a string_view need not end in a null character.
std::string lookOf(std::string_view pattern, int f, bool unlocked) { return strprintf(std::string(pattern).c_str(), f, unlocked ? 1 : 0); }

// A node counts as hit when the touch is on it and it is not busy with an action.
bool hit(const engine::Node* node, Vec2 point) {
  // The null test comes first, so the sure popup's button getters can be passed in directly and a
  // missing button is simply a miss.
  return node != nullptr && isTapped(node, point, false) && node->getNumberOfRunningActions() == 0;
}

// Called by Purchase inside its store unit. Factory 0 is not bought and falls through to the
// default.
void countUnlockAchievement(int f) {
  switch (f) {
    case 1: AchivmentAddUnlockClothFactory(); break;
    case 2: AchivmentAddUnlockBallFactory(); break;
    case 3: AchivmentAddUnlockCandyFactory(); break;
    case 4: AchivmentAddUnlockToyFactory(); break;
    default: break;
  }
}

}  // namespace

bool FactoriesInfo::init() {
  ReportScreen(className());
  InstallKeyBack();
  // Not swallowing: the play screen's bottom thumbs stay usable as tabs.
  InstallTouchListener(false);
  engine::Director::instance().setInputEnabled(true);
  ScheduleStartVocal();

  // Both must be set before the build steps: BuildPanel shows the big picture of current_, and
  // BuildThumbs marks its thumb as selected.
  current_ = getWhichFactory();
  selected_ = current_;
  // BuildPanel goes first because it creates layer_, which the buttons and thumbs are added to,
  // and the two labels that ShowFactoryTexts fills.
  BuildPanel();
  BuildButtons();
  BuildThumbs();
  ShowFactoryTexts(current_);

  SantaHint::ShowOnce(*this, state_keys::kFactoriesInfoHintShown, SantaHintType::FactoriesInfo);
  return true;
}

void FactoriesInfo::BuildPanel() {
  auto backdrop = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  backdrop->setScaleX(1.4f);
  layer_ = engine::Layer::create();
  addChild(layer_);
  addPicture(*layer_, "FIP_BG.png", {320, 485});
  closeButton_ = addPicture(*layer_, "PopupCloseBTN.png", {606, 962}, 5);
  auto title = addPicture(*layer_, "FIP_TitleBG.png", {133, 995});
  auto titleLabel = buttonLabel(*title, "factories", 45, {title->getContentSize().width - 20, 50}, kWhite);
  titleLabel->enableOutline({120, 0, 10, 255}, 2);
  nameLabel_ = screen_parts::addText(layer_.get(), "", {156, 855},
                                     {.font = "BD_Cartoon_Shout_0.ttf",
                                      .size = 45,
                                      .box = {230, 25},
                                      .colour = kDarkRed,
                                      .translate = false,
                                      .allowSystemFont = true});
  nameLabel_->enableBold();
  descriptionLabel_ = screen_parts::addText(layer_.get(), "", {160, 735},
                                            {.font = "OtherFont.ttf",
                                             .size = 45,
                                             .box = {230, 150},
                                             .colour = kDarkRed,
                                             .hAlign = engine::TextHAlign::Left,
                                             .translate = false,
                                             .allowSystemFont = true});
  // The five pictures start with the unlocked look. That suits the current factory, and
  // SelectThumb sets the right look before it shows another.
  for (int f = 0; f < kFactoryCount; ++f) {
    auto picture = addPicture(*layer_, lookOf("FIP_BigBuiling_%d_%d.png", f, true), kBigPicturePlaces[f]);
    picture->setVisible(f == current_);
    bigPictures_[f] = picture;
  }
}

void FactoriesInfo::BuildButtons() {
  currentButton_ = addPicture(*layer_, "FIP_CurrentBTN.png", kButtonPlace, 3);
  buttonLabel(*currentButton_, "Current", 45, {180, 35}, kButtonGreen);
  equipButton_ = addPicture(*layer_, "FIP_factoryPrizeBTN_1.png", kButtonPlace, 3);
  buttonLabel(*equipButton_, "Equipe", 45, {220, 45}, kButtonGreen);
  equipButton_->setVisible(false);
  priceButton_ = addPicture(*layer_, "FIP_factoryPrizeBTN_0.png", kButtonPlace, 3);
  // The name carries the state that onTouchesBegan tests. Starting as unaffordable keeps the
  // button inert until SelectThumb has checked a price.
  priceButton_->setName(kUnaffordable);
  priceLabel_ = buttonLabel(*priceButton_, "", 45, {220, 45}, kWhite);
  priceButton_->setVisible(false);

  // Picture and place are those of factory 1 for now; showInstructionPopup sets both again before
  // the bubble becomes visible.
  bubble_ = addPicture(*layer_, "FIP_instrucationPopup_1.png", kBubblePlaces[0].position, 10);
  bubble_->setVisible(false);
  const engine::Size size = bubble_->getContentSize();
  bubbleLabel_ = screen_parts::addText(bubble_.get(), "", screen_parts::centreOf(*bubble_),
                                       {.font = "BD_Cartoon_Shout_0.ttf",
                                        .box = {size.width - 30, size.height - 45},
                                        .colour = {0, 81, 97, 255},
                                        .translate = false,
                                        .allowSystemFont = true});
}

void FactoriesInfo::BuildThumbs() {
  for (int f = 0; f < kFactoryCount; ++f) {
    // Read once for the small picture and the badge, which keep this look while the screen lives;
    // SelectThumb refreshes just the thumb's background. A purchase rebuilds the scene, which
    // brings them up to date.
    const bool unlocked = getFactoryStatus(f);
    auto thumb = TPSprite::create(unlocked ? "FIP_factoryThumbBG_1.png" : "FIP_factoryThumbBG_0.png");
    const float width = thumb->getContentSize().width;
    thumb->setPosition(kThumbFirstX + (width + kThumbGap) * static_cast<float>(f), kThumbY);
    layer_->addChild(thumb, 2);
    const engine::Size size = thumb->getContentSize();
    auto picture =
        addPicture(*thumb, lookOf("FIP_SmallBuiling_%d_%d.png", f, unlocked), screen_parts::centreOf(*thumb));
    picture->setScale(0.3f);
    auto badge = addPicture(*thumb, unlocked ? "FIP_factoryNumberBG_1.png" : "FIP_factoryNumberBG_0.png",
                            {size.width * 0.2f, size.height * 0.8f}, 2);
    badge->setScale(0.4f);
    const engine::Size badgeSize = badge->getContentSize();
    // "%.2d" pads to two digits, so factory 0 reads "01" and factory 4 reads "05".
    screen_parts::addText(badge.get(), strprintf("%.2d", f + 1), screen_parts::centreOf(*badge),
                          {.font = "BD_Cartoon_Shout_0.ttf",
                           .size = 60,
                           .box = {badgeSize.width - 10, badgeSize.height - 10},
                           .colour = unlocked ? Color4B{71, 0, 8, 255} : Color4B{82, 80, 80, 255},
                           .translate = false,
                           .allowSystemFont = true});
    auto marker = addPicture(*thumb, "Country_selected.png", screen_parts::centreOf(*thumb), 3);
    marker->setVisible(false);
    thumbs_[f] = thumb;
    thumbMarkers_[f] = marker;
  }
  // The selection effect takes the place of the background texture, and the tag makes the touch
  // loop skip this thumb. A repeated tap on it therefore does nothing.
  TPSprite::setTPTexture(thumbs_[current_].get(), "FIP_SelectedEffect.png");
  thumbs_[current_]->setTag(kSelectedTag);
  thumbMarkers_[current_]->setVisible(true);
}

// The texts are translated here, at display time, which fits the two labels being created with
// translate off.
void FactoriesInfo::ShowFactoryTexts(int f) {
  nameLabel_->setString(MultiLanguage(std::string(kNames[f])));
  descriptionLabel_->setString(MultiLanguage(std::string(kDescriptions[f])));
}

// Looked up on each call instead of being stored, so the answer turns null once the popup has
// removed itself. The tag has the same value as kSelectedTag, but the thumbs are children of
// layer_ and not of the screen, so the two do not mix.
engine::Node* FactoriesInfo::surePopup() const { return getChildByTag(kSurePopupTag); }

// Finds the button by the name CreateSurePopup gave it, as the next two getters do. The strings in
// both places must match, or the button stops reacting.
engine::Sprite* FactoriesInfo::sureButton() const {
  engine::Node* popup = surePopup();
  return popup != nullptr ? popup->getChildByName<engine::Sprite>("Sure") : nullptr;
}
engine::Sprite* FactoriesInfo::notNowButton() const {
  engine::Node* popup = surePopup();
  return popup != nullptr ? popup->getChildByName<engine::Sprite>("NotNow") : nullptr;
}
engine::Sprite* FactoriesInfo::sureCloseButton() const {
  engine::Node* popup = surePopup();
  return popup != nullptr ? popup->getChildByName<engine::Sprite>("Close") : nullptr;
}

bool FactoriesInfo::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  // During the wait after an equip, a purchase or a close, further taps are claimed but ignored,
  // so no second action is queued.
  if (leaving_ || closing_) return true;
  const Vec2 point = touch.getLocation();
  // While the sure popup is open, nothing behind it on this screen reacts.
  if (surePopup() != nullptr) return DispatchSurePopup(point);
  if (hit(closeButton_.get(), point)) {
    CloseScreen();
    return true;
  }
  // Visibility has to be checked because the equip and price buttons occupy the same spot.
  if (equipButton_->isVisible() && hit(equipButton_.get(), point)) {
    TapEffect(equipButton_.get());
    TapSound();
    // The switch runs before the wait, so the scene that ReplaceScene creates comes after it.
    EquipFactory(selected_);
    Leave();
    runAction(engine::Sequence::create(engine::DelayTime::create(kButtonDelaySeconds),
                                       engine::CallFunc::create([this] { ReplaceScene(); })));
    return true;
  }
  if (priceButton_->isVisible() && hit(priceButton_.get(), point)) {
    // Keeps the buying order. With factories 0 and 1 unlocked, factory 3 may be affordable, yet
    // factory 2 is still locked and the tap does nothing. Testing for 0 first avoids asking for
    // the status of factory -1.
    if (priceButton_->getName() == kAffordable && selected_ != 0 && getFactoryStatus(selected_ - 1)) {
      TapEffect(priceButton_.get());
      TapSound();
      runAction(engine::Sequence::create(engine::DelayTime::create(kButtonDelaySeconds),
                                         engine::CallFunc::create([this] { CreateSurePopup(); })));
    }
    return true;
  }
  for (int f = 0; f < kFactoryCount; ++f) {
    if (thumbs_[f]->getTag() != kSelectedTag && hit(thumbs_[f].get(), point)) {
      SelectThumb(f);
      break;
    }
  }
  return true;
}

void FactoriesInfo::SelectThumb(int f) {
  TapEffect(thumbs_[f].get());
  // Clears the marks of the whole row and hides the big pictures, so the steps below need to set
  // up just the chosen one. The backgrounds are reset here too, since the selection effect had
  // replaced one of them.
  for (int i = 0; i < kFactoryCount; ++i) {
    TPSprite::setTPTexture(thumbs_[i].get(), getFactoryStatus(i) ? "FIP_factoryThumbBG_1.png" : "FIP_factoryThumbBG_0.png");
    thumbs_[i]->setTag(kUnselectedTag);
    thumbMarkers_[i]->setVisible(false);
    bigPictures_[i]->setVisible(false);
  }
  TPSprite::setTPTexture(thumbs_[f].get(), "FIP_SelectedEffect.png");
  thumbs_[f]->setTag(kSelectedTag);
  thumbMarkers_[f]->setVisible(true);
  ShowFactoryTexts(f);

  if (getFactoryStatus(f)) {
    bubble_->setVisible(false);
    PlaySFX(kSubTapSound);
    TPSprite::setTPTexture(bigPictures_[f].get(), lookOf("FIP_BigBuiling_%d_%d.png", f, true));
    bigPictures_[f]->setVisible(true);
    // An unlocked factory becomes the target of the equip button, or is the current one, in which
    // case the equip button stays hidden.
    selected_ = f;
    priceButton_->setVisible(false);
    currentButton_->setVisible(f == current_);
    equipButton_->setVisible(f != current_);
    return;
  }
  currentButton_->setVisible(false);
  equipButton_->setVisible(false);
  const double price = getfactoryPrize(f);
  // Used by both the bubble and the button, so the two show the same amount.
  const std::string shortPrice = valueConverter(price, true);
  showInstructionPopup(f, strprintf("Hey! Unlock This %s By Using $%s", std::string(kNames[f]).c_str(), shortPrice.c_str()));
  TPSprite::setTPTexture(bigPictures_[f].get(), lookOf("FIP_BigBuiling_%d_%d.png", f, false));
  bigPictures_[f]->setVisible(true);
  priceLabel_->setString("$" + shortPrice);
  priceButton_->setVisible(true);
  // The guard has to come before the comparison: with a price that is not a number, "coins <
  // price" is false and the factory would pass as affordable.
  if (!priceGuard_.isUsable(price, state_keys::factoryPrice(f)) || getTotalCoin() < price) {
    TPSprite::setTPTexture(priceButton_.get(), "FIP_factoryPrizeBTN_0.png");
    priceButton_->setName(kUnaffordable);
    return;
  }
  TPSprite::setTPTexture(priceButton_.get(), "FIP_factoryPrizeBTN_1.png");
  priceButton_->setName(kAffordable);
  // Reached for an affordable price alone. With 500 coins and a price of 1000 the method has
  // already returned, and selected_ keeps its earlier value while the button's name blocks the
  // tap.
  selected_ = f;
}

void FactoriesInfo::showInstructionPopup(int f, std::string_view text) {
  using namespace engine;
  // Stops a bubble animation still running from the previous thumb, which would otherwise go on
  // changing the scale.
  bubble_->stopAllActions();
  bubble_->setScale(0);
  bubble_->setVisible(false);
  if (f < 1 || f >= kFactoryCount) return;
  PlaySFX(kSubTapSound);
  TPSprite::setTPTexture(bubble_.get(), strprintf("FIP_instrucationPopup_%d.png", f));
  // The table starts at factory 1, so f = 1 reads entry 0 and f = 4 reads entry 3; the range check
  // above keeps the index inside it.
  const BubblePlace& place = kBubblePlaces[static_cast<std::size_t>(f - 1)];
  bubble_->setAnchorPoint(place.anchor);
  bubble_->setPosition(place.position);
  bubbleLabel_->setString(MultiLanguage(std::string(text)));
  bubble_->setVisible(true);
  // Grows from the zero scale set above to 1.1 and settles at 1.0, 0.3 s in all.
  bubble_->runAction(Sequence::create(ScaleTo::create(0.15, 1.1f), ScaleTo::create(0.15, 1.0f), DelayTime::create(2.0)));
}

void FactoriesInfo::CreateSurePopup() {
  // The call arrives after a delay, so a popup may already be there; a second one would share its
  // tag and confuse the lookups.
  if (surePopup() != nullptr) return;
  // Must be reset for a new popup, or the answer given to the previous one would make it ignore
  // its buttons.
  sureAnswered_ = false;
  auto popup = engine::Layer::create();
  addChild(popup, kSurePopupDepth, kSurePopupTag);
  auto backdrop = screen_parts::addBackdrop(*popup, "PopupBlackscreen.png");
  backdrop->setScaleX(1.4f);
  auto panel = addPicture(*popup, "FP_PopupBG.png", screen_parts::windowCentre());
  const engine::Size size = panel->getContentSize();
  // Lower left corner of the panel, from which the button places are measured. For a panel of 600
  // by 500 centred on (320, 480) it is (20, 230), and "Sure" lands on (176, 302).
  const Vec2 origin{panel->getPositionX() - size.width / 2, panel->getPositionY() - size.height / 2};
  const auto place = [&](std::string_view picture, Vec2 at, std::string_view name) {
    auto sprite = addPicture(*popup, picture, {origin.x + at.x, origin.y + at.y}, 2);
    sprite->setName(name);
    return sprite;
  };
  place("PopupCloseBTN.png", {582, 491}, "Close");
  auto text = screen_parts::addText(
      popup.get(),
      "Sure, you want to purchase the new factory? Your progress in the current factory will be lost.",
      {origin.x + 302, origin.y + 302},
      {.font = "BD_Cartoon_Shout_0.ttf",
       .box = {size.width - 25, size.height - 30},
       .colour = {71, 0, 9, 255},
       .allowSystemFont = true});
  text->setLineSpacing(5);
  text->setLocalZOrder(2);
  auto sure = place("FP_sureBTN.png", {156, 72}, "Sure");
  buttonLabel(*sure, "Sure", 35, {sure->getContentSize().width - 20, 40}, {0, 73, 8, 255});
  auto notNow = place("FP_NN_BTN.png", {450, 72}, "NotNow");
  auto notNowLabel = buttonLabel(*notNow, "Not Now", 35, {notNow->getContentSize().width - 20, 40}, kWhite);
  notNowLabel->enableOutline({200, 0, 0, 255}, 2);
}

bool FactoriesInfo::DispatchSurePopup(Vec2 point) {
  // One answer per sure popup: "Not Now" followed by a quick "Sure" must not buy.
  if (sureAnswered_) return true;
  engine::Node* popup = surePopup();
  // The popup stays on screen for another 0.4 s, so the flag is set before the wait. The popup
  // runs the action itself, which makes RemoveSelf take away the whole layer.
  const auto dismiss = [this, popup](engine::Sprite* button) {
    sureAnswered_ = true;
    TapEffect(button);
    TapSound();
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(kButtonDelaySeconds),
                                              engine::RemoveSelf::create()));
  };
  if (engine::Sprite* close = sureCloseButton(); hit(close, point)) {
    dismiss(close);
  } else if (engine::Sprite* notNow = notNowButton(); hit(notNow, point)) {
    dismiss(notNow);
  } else if (engine::Sprite* sure = sureButton(); hit(sure, point)) {
    // Checked again because coins or factory state may have changed since SelectThumb set the
    // button. A refusal closes the popup like "Not Now" does.
    if (!canBuy(selected_)) {
      engine::logInfo("factory", strprintf("factory %d can no longer be bought; nothing charged", selected_));
      dismiss(sure);
      return true;
    }
    sureAnswered_ = true;
    TapEffect(sure);
    TapSound();
    Leave();
    // Runs on the screen and not on the popup, because Purchase removes the popup.
    runAction(engine::Sequence::create(engine::DelayTime::create(kButtonDelaySeconds),
                                       engine::CallFunc::create([this] { Purchase(); })));
  }
  return true;
}

// The range test comes first, so the status of f - 1 is not asked for below factory 0. A price
// equal to the balance passes, which agrees with SelectThumb, where only fewer coins than the
// price count as too few.
bool FactoriesInfo::canBuy(int f) const {
  if (f < 1 || f >= kFactoryCount || getFactoryStatus(f) || !getFactoryStatus(f - 1)) return false;
  const double price = getfactoryPrize(f);
  return priceGuard_.isUsable(price, state_keys::factoryPrice(f)) && price <= getTotalCoin();
}

void FactoriesInfo::Leave() {
  leaving_ = true;
  // Swallowing keeps touches from the play screen's bottom thumbs during the wait. Purchase
  // switches it off again when it gives up.
  touchListener()->setSwallowTouches(true);
}

void FactoriesInfo::Purchase() {
  if (engine::Node* popup = surePopup()) popup->removeFromParent();
  Playarea* playarea = Playarea::FindFrom(this);
  // Only the play screen can be rebuilt for the new factory.
  if (playarea == nullptr || !canBuy(selected_)) {
    // Undoes Leave: nothing has been written, and the list can be used again.
    leaving_ = false;
    touchListener()->setSwallowTouches(false);
    return;
  }
  const int f = selected_;
  {
    // The switch is written with the charge and the unlock, never before them.
    const engine::StoreUnit unit(engine::store());
    // The effect is shown on the play screen, so the button's position is converted to that node's
    // coordinates.
    const Vec2 to = screen_parts::positionIn(*playarea, *priceButton_);
    // The price leaves through this call, the one step in the block that is given an amount. It is
    // read before the factory's status changes.
    ItemBackToPanelEffect(playarea, CurrencyKind::Coins, getfactoryPrize(f), to);
    setFactoryStatus(f, true);
    countUnlockAchievement(f);
    EnterBoughtFactory(f);
  }
  // leaving_ stays true here, so the list takes no further input before the scene is replaced.
  runAction(engine::Sequence::create(engine::DelayTime::create(kSceneAfterPurchaseSeconds),
                                     engine::CallFunc::create([this] { ReplaceScene(); })));
}

// Both callers have recorded the new factory by the time this runs.
void FactoriesInfo::ReplaceScene() {
  engine::Director::instance().replaceSceneWithFade(Playarea::createScene(), kSceneFadeSeconds);
}

void FactoriesInfo::CloseScreen() {
  // Set in place of Leave: this screen ignores further taps, but swallowing stays off and the
  // bottom thumbs remain usable while it closes.
  closing_ = true;
  TapEffect(closeButton_.get());
  TapSound();
  if (Playarea* playarea = Playarea::FindFrom(this)) playarea->BuyNextValueChange();
  runAction(engine::Sequence::create(engine::DelayTime::create(kButtonDelaySeconds), engine::CallFunc::create([this] {
                                       // Looked up again instead of reusing the pointer from
                                       // before the wait, since the screen may no longer hang on
                                       // the play screen.
                                       if (Playarea* playarea = Playarea::FindFrom(this)) playarea->PopupCloseCallBack();
                                       PopupExitEffect(this);
                                     })));
}
