// The top and bottom panels: balances, triple-profit badge, buy-amount mode, the six thumbs with their
// badges, the once-a-second refresh and the badge checks.
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "playscreen/playarea_parts.h"
#include "state/catalogue.h"
#include "state/daily_bonus.h"
#include "state/globals.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

// Builds the two panels of the play screen and keeps their numbers, mode display and badges
// current. TopSidePanelCreate and BottomSidePanelCreate fill top_ and bottom_, which the other
// methods then update. UpdateValue refreshes the balances and the profit badge, repeating actions
// on badge nodes run the badge checks every two or four seconds, and BuyAmountButtonStep redraws
// the floor amounts and prices after a change of mode. Balances are read afresh from the game
// state each time, so the panels keep no amounts to spend from.
constexpr std::array<const char*, 5> kModeTexts{"X1", "X2", "X5", "X10", "MAX"};
constexpr std::array<engine::Vec2, Playarea::kBottomThumbCount> kThumbPlaces{
    {{48, 45}, {157, 45}, {264, 45}, {372, 45}, {479, 45}, {587, 45}}};
constexpr engine::Color4B kBalanceColour{71, 0, 8, 255};
constexpr engine::Color4B kBuyColour{0, 94, 14, 255};
constexpr double kTripleProfitSeconds = 1200;
constexpr double kCommentWaitSeconds = 960;

// Text shrinks to fit box, so a long balance gets smaller instead of running over the panel's
// picture.
engine::Ref<engine::Label> panelLabel(engine::Node* parent, std::string_view text, engine::Vec2 at, engine::Size box,
                                      engine::Color4B colour) {
  return LabelCreate(parent, text, "BD_Cartoon_Shout_0.ttf", at, 60, box, engine::Label::Overflow::Shrink,
                     engine::TextHAlign::Center, engine::TextVAlign::Center, colour, true);
}

// A hidden pulsing exclamation mark in the top-right corner of host.
engine::Ref<engine::Sprite> addBadge(engine::Node* host) {
  const engine::Size size = host->getContentSize();
  engine::Ref<engine::Sprite> badge =
      screen_parts::addPicture(host, "TP_ExclamationMark.png", {size.width, size.height});
  ScaleInOutEffect(badge.get());
  badge->setVisible(false);
  return badge;
}

// Runs check now and then every periodSeconds on host, for as long as host lives.
void repeatCheck(engine::Node* host, float periodSeconds, std::function<void()> check) {
  // The first check runs while the panel is still being built, so the badge it drives must already
  // be stored in its member. It also has to come before the move below, which gives the function
  // away.
  check();
  // The repeat is one of host's own actions, so stopping all actions on host would end the check
  // as well.
  host->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(periodSeconds), engine::CallFunc::create(std::move(check)))));
}


}  // namespace

void Playarea::TopSidePanelCreate() {
  const engine::Size win = engine::Director::instance().getWinSize();
  top_.layer = engine::Layer::create();
  addChild(top_.layer, kPanelDepth);
  engine::Layer* layer = top_.layer.get();

  top_.panel = TPSprite::create("TP_MainPanel.png");
  top_.panel->setAnchorPoint({0.5f, 1});
  top_.panel->setPosition(win.width / 2, win.height);
  layer->addChild(top_.panel);

  top_.settingsButton =
      screen_parts::addPicture(layer, "Tp_setting.png", {static_cast<float>(40 - IpadDifference), 1088});
  top_.settingsBadge = addBadge(top_.settingsButton.get());
  repeatCheck(top_.settingsBadge.get(), 4, [this] { CheckSettingsBadge(); });

  top_.cashPanel = screen_parts::addPicture(layer, "TP_CashButton.png", {191, 1089});
  const engine::Size cash = top_.cashPanel->getContentSize();
  screen_parts::addPicture(top_.cashPanel.get(), "TP_CashIcon.png", {cash.height / 2, cash.height / 2});
  // The icon takes the left end, so the number is centred a quarter of the panel's height right of
  // the middle: on a panel 200 by 60 the icon sits at x 30 and the number at 115.
  top_.coinLabel = panelLabel(top_.cashPanel.get(), valueConverter(getTotalCoin(), false),
                              {cash.width / 2 + cash.height / 4, cash.height / 2}, {132, 50}, kBalanceColour);
  // One badge serves two boosters, reading X2 for doubling and X3 for triple profit; UpdateValue
  // tells them apart by this text.
  top_.tripleProfitBadge = panelLabel(top_.cashPanel.get(), "X2", {cash.width - 14, cash.height - 9}, {27, 18},
                                      {173, 0, 40, 255});
  ScaleInOutEffect(top_.tripleProfitBadge.get());
  top_.tripleProfitBadge->setVisible(false);

  top_.buyAmountButton = screen_parts::addPicture(layer, "TP_BuyMaxButton.png", {360, 1090});
  const engine::Size buy = top_.buyAmountButton->getContentSize();
  for (std::size_t i = 0; i < top_.modeDots.size(); ++i) {
    top_.modeDots[i] = screen_parts::addPicture(top_.buyAmountButton.get(), "TP_BuyMaxDotUnselected.png",
                                                {14 + 19.5f * static_cast<float>(i), 14.5f});
  }
  top_.buyLabel = panelLabel(top_.buyAmountButton.get(), "BUY", {buy.width / 2, buy.height * 0.7f}, {67, 23}, kBuyColour);
  top_.modeLabel = panelLabel(top_.buyAmountButton.get(), "", {buy.width / 2, buy.height * 0.45f}, {67, 23}, kBuyColour);
  // Has to follow the dots and the mode label, since it lights the former and gives the latter its
  // first text.
  ShowBuyAmountMode();

  top_.commentButton = screen_parts::addPicture(layer, "TP_Comment.png", {456, 1084});
  top_.commentBadge = addBadge(top_.commentButton.get());
  repeatCheck(top_.commentBadge.get(), 2, [this] { CheckCommentBadge(); });

  top_.couponPanel = screen_parts::addPicture(layer, "TP_CupanPanel.png", {565, 1111});
  const engine::Size coupon = top_.couponPanel->getContentSize();
  screen_parts::addPicture(top_.couponPanel.get(), "TP_CupanIcon.png",
                           {coupon.height / 2, coupon.height / 2});
  top_.couponLabel = panelLabel(top_.couponPanel.get(), valueConverter(getTotalCupan(), false),
                                screen_parts::centreOf(*top_.couponPanel), {50, 26}, kBalanceColour);
  top_.couponPlus =
      screen_parts::addPicture(top_.couponPanel.get(), "TP_PlushSign.png", {coupon.width, coupon.height / 2});

  top_.diamondPanel = screen_parts::addPicture(layer, "TP_DaimondPanel.png", {568, 1070});
  const engine::Size diamond = top_.diamondPanel->getContentSize();
  screen_parts::addPicture(top_.diamondPanel.get(), "TP_DaimondIcon.png",
                           {diamond.height / 2, diamond.height / 2});
  top_.diamondLabel = panelLabel(top_.diamondPanel.get(), valueConverter(getTotalDiamond(), false),
                                 screen_parts::centreOf(*top_.diamondPanel), {50, 26}, kBalanceColour);
  top_.diamondPlus = screen_parts::addPicture(top_.diamondPanel.get(), "TP_PlushSign.png",
                                              {diamond.width, diamond.height / 2});
}

void Playarea::BottomSidePanelCreate() {
  bottom_.layer = engine::Layer::create();
  addChild(bottom_.layer, kPanelDepth);
  engine::Layer* layer = bottom_.layer.get();
  // The places below are relative to this layer, so a thumb at height 45 stands at 153 on the play
  // screen.
  layer->setPositionY(108);
  if (isIpad) {
    layer->setPositionX(7);
    layer->setScaleX(1.1f);
  }
  bottom_.panel = TPSprite::create("BP_MainPanel2.png");
  bottom_.panel->setAnchorPoint({0.5f, 1});
  bottom_.panel->setPosition(312, 107);
  layer->addChild(bottom_.panel);
  for (int k = 0; k < kBottomThumbCount; ++k) {
    bottom_.thumbs[k] =
        screen_parts::addPicture(layer, engine::strprintf("BP_Thumb_%d.png", k + 1), kThumbPlaces[k], 2);
    bottom_.badges[k] = screen_parts::addPicture(layer, "TP_ExclamationMarkBIG.png",
                                                 kThumbPlaces[k] + engine::Vec2{30, 30}, 3);
    bottom_.badges[k]->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3, 1.1f), engine::ScaleTo::create(0.3, 1.0f))));
    bottom_.badges[k]->setVisible(false);
  }
  // Depth 1 keeps the marker behind the thumbs at 2 and their badges at 3.
  bottom_.selectionMarker = screen_parts::addPicture(layer, "BP_SelectedGreen.png", screen_parts::kParked, 1);
  // The staff and factory badges are driven from the contest and profile badges' actions.
  repeatCheck(bottom_.badges[4].get(), 2, [this] { CheckManagersBadge(); });
  repeatCheck(bottom_.badges[5].get(), 2, [this] { CheckFactoriesBadge(); });
}

void Playarea::RefreshCurrencyLabels() {
  ShowFittedText(top_.coinLabel.get(), top_.coinText.text(getTotalCoin(), false));
  ShowFittedText(top_.diamondLabel.get(), top_.diamondText.text(getTotalDiamond(), false));
  ShowFittedText(top_.couponLabel.get(), top_.couponText.text(getTotalCupan(), false));
}

// Each call counts one second of play, so calling it at another pace would make the play time
// wrong.
void Playarea::UpdateValue() {
  // Fame and play time of one second: one commit.
  {
    // The unit ends with this block, so the second's changes are committed before the labels are
    // refreshed.
    engine::StoreUnit unit(engine::store());
    setTotalReceivedFame2Logic();
    setTotalGameTime(1);
  }
  RefreshCurrencyLabels();

  // While the timer is on, the badge reads X3. At 1199 elapsed seconds nothing changes; at 1200
  // the badge is hidden and both timer and booster are switched off, so the next pass no longer
  // enters this branch.
  if (isTimerShow(kTripleProfitTimerSlot)) {
    if (top_.tripleProfitBadge) {
      top_.tripleProfitBadge->setString("X3");
      top_.tripleProfitBadge->setVisible(true);
    }
    if (getSavedTimeINTotalSecForBooster(kTripleProfitTimerSlot) >= kTripleProfitSeconds) {
      if (top_.tripleProfitBadge) top_.tripleProfitBadge->setVisible(false);
      setTimerShow(kTripleProfitTimerSlot, false);
      setTemporaryBooster(BoosterKind::TripleProfit, false);
    }
  } else if (top_.tripleProfitBadge && top_.tripleProfitBadge->isVisible() &&
             top_.tripleProfitBadge->getString() == "X3") {
    // The 3X button's own countdown can end the triple profit first; the badge must not outlive it.
    if (getTemporaryBooster(BoosterKind::Doubling)) {
      // Doubling still runs, so the badge goes back to its text. A badge that already reads X2
      // does not get here and is left alone.
      top_.tripleProfitBadge->setString("X2");
    } else {
      top_.tripleProfitBadge->setVisible(false);
    }
  }

  if (engine::store().getBool(state_keys::kAutoCollectHintRunning) &&
      getTotalCoin() >= getManagerPrize(whichFactory, 0)) {
    // Cleared and flushed first, so the next second's pass finds the flag off and does not add
    // another bubble.
    engine::store().setBool(state_keys::kAutoCollectHintRunning, false);
    engine::store().flush();
    const float shift = static_cast<float>(IpadDifference);
    if (atmButton_) atmButton_->setPosition(shift + 380, 547.5f);
    if (missionButton_) missionButton_->setPosition(shift + 130, 547.5f);
    if (boosterLayer_) boosterLayer_->setPosition(0, 0);
    ShowAutoCollectBubble();
  }
}

void Playarea::ShowAutoCollectBubble() {
  // The bubble becomes a child of the triple-profit button when there is one and moves with it;
  // otherwise it hangs on the screen at a fixed place. The position is in the host's coordinates,
  // so the two choices have to agree.
  engine::Node* host = tripleProfitButton_ ? static_cast<engine::Node*>(tripleProfitButton_.get()) : this;
  const engine::Vec2 at =
      tripleProfitButton_ ? screen_parts::centreOf(*tripleProfitButton_) : engine::Vec2{45, 947};
  engine::Ref<engine::Sprite> bubble = TPSprite::create("ThinkingSanta.png");
  bubble->setFlippedX(true);
  bubble->setAnchorPoint({0, 0.5f});
  bubble->setPosition(at);
  // Starts at nothing because the sequence below pops it up to 0.3 and shrinks it again: 0.4 + 0.3
  // + 5 + 0.3 makes 6 seconds in all.
  bubble->setScale(0);
  host->addChild(bubble);
  const engine::Size size = bubble->getContentSize();
  engine::Ref<engine::Label> hi =
      LabelCreate(bubble.get(), "Hiiii!", "OtherFontBold.ttf", {size.width / 2 + 30, size.height / 2}, 70,
                  {size.width - 10, size.height - 5}, engine::Label::Overflow::Shrink, engine::TextHAlign::Center,
                  engine::TextVAlign::Center, {0, 0, 0, 255}, true);
  // The bubble's own scale applies on top: 1.56 * 0.3 shows the text at about 0.47 of its size.
  hi->setScale(1.56f);
  bubble->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.4), engine::EaseBackOut::create(engine::ScaleTo::create(0.3, 0.3f)),
      engine::DelayTime::create(5), engine::EaseBackIn::create(engine::ScaleTo::create(0.3, 0.0f))));
}

void Playarea::CheckSettingsBadge() {
  // During the tutorial the badge keeps the state it had; it is not hidden.
  if (isHintPlayareaRunning || !top_.settingsBadge) return;
  top_.settingsBadge->setVisible(isDailyBonusWaiting() || isAnyAchievementReadyToClaim());
}

void Playarea::CheckCommentBadge() {
  if (!top_.commentBadge) return;
  if (!isCommentSectionAvailable() || isHintPlayareaRunning) return;
  // The wait must be exceeded, not just reached: at 960 seconds the badge is hidden, at 961 it
  // shows.
  top_.commentBadge->setVisible(getSavedTimeINTotalSecForBooster(kCommentTimerSlot) > kCommentWaitSeconds);
}

void Playarea::CheckManagersBadge() {
  engine::Sprite* badge = bottom_.badges[1].get();
  if (badge == nullptr) return;
  // Hiding first makes a badge go out once nothing is affordable. Showing it again happens in the
  // same call, before a frame is drawn, so it does not flicker.
  badge->setVisible(false);
  if (CheckM3PopupExlamationMark()) badge->setVisible(true);
}

void Playarea::CheckFactoriesBadge() {
  engine::Sprite* badge = bottom_.badges[0].get();
  if (badge == nullptr) return;
  badge->setVisible(false);
  // Lights as soon as the coins reach the price of the factory after the one WhichFactoryOpen
  // gives; an exact match is enough.
  if (getTotalCoin() >= getfactoryPrize(WhichFactoryOpen() + 1)) badge->setVisible(true);
}

// True as soon as one purchase in the current factory can be paid. Each kind is held against its
// own balance: the manager against coins, the machine against prestige, the mentors against
// coupons. A large sum of one does not make up for another.
bool Playarea::CheckM3PopupExlamationMark() {
  const int factory = getWhichFactory();
  if (getTotalCoin() >= getManagerPrize(factory, getTopManager(factory))) return true;
  if (getTotalCurrentPrestige() >= getMachinePrize(factory, getTopMachine(factory))) return true;
  const double coupons = getTotalCupan();
  // One mentor per floor.
  for (int i = 0; i < kFloorCount; ++i) {
    // Coupons alone are not enough: canMentorDouble must also allow the step for that floor,
    // otherwise its price is not looked at.
    if (canMentorDouble(factory, i) && coupons >= getMentorPrize(factory, i)) return true;
  }
  return false;
}

void Playarea::ShowBuyAmountMode() {
  int mode = getBuyMaxReachNo();
  // The mode indexes kModeTexts below, so a bad one must be caught here. It is shown as X1, but
  // the saved value is not corrected.
  if (mode < 0 || mode >= static_cast<int>(kModeTexts.size())) {
    engine::logWarning("playscreen", engine::strprintf("buy-amount mode %d is out of range; showing X1", mode));
    mode = 0;
  }
  // Dots light up to and including the mode: mode 2 lights the first three and reads X5.
  for (int i = 0; i < static_cast<int>(top_.modeDots.size()); ++i) {
    if (!top_.modeDots[i]) continue;
    TPSprite::setTPTexture(top_.modeDots[i].get(),
                           i <= mode ? "TP_BuyMaxDotSelected.png" : "TP_BuyMaxDotUnselected.png");
  }
  ShowFittedText(top_.modeLabel.get(), kModeTexts[static_cast<std::size_t>(mode)]);
}

void Playarea::BuyAmountButtonStep() {
  // The mode moves on first, so that the display, amounts and prices below are read with the new
  // one.
  setBuyMaxReachNOINC(1);
  ShowBuyAmountMode();
  BuyNextValueChange();
  // Goes over all floors, not just the open ones, so no label keeps the amount or price of the
  // previous mode.
  for (int f = 0; f < kFloorCount; ++f) {
    const FloorUpgradeView& view = floorUpgrades_[f];
    ShowFittedText(view.buyAmountLabel.get(), engine::strprintf("X%d", getBuyMaxMultiplyValue(f)));
    ShowFittedText(view.priceLabel.get(), dollarText(getHowManyCoinToUpgrade_Floor(f, false), true));
  }
  UpdateButtonValue();
}
