// The approval popup's set-up and taps.
#include "prestige/agreement_popup.h"

#include <string>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/text.h"
#include "offers/insufficient_popup.h"
#include "prestige/prestige_parts.h"
#include "prestige/prestige_sale_guard.h"
#include "prestige/rise_to_fame_diamond.h"
#include "prestige/sold_out.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/factories.h"
#include "state/value_converter.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"

namespace {

constexpr engine::Color4B kInk{71, 0, 8, 255};
constexpr engine::Color4B kGreenInk{0, 69, 8, 255};
constexpr float kCloseSeconds = 0.5f;
// How long the tap effect can play before the next popup opens and this one goes.
constexpr float kLeaveSeconds = 0.3f;

}  // namespace

engine::Ref<AgreementPopup> AgreementPopup::create() { return createScreen<AgreementPopup>(); }

engine::Ref<engine::Scene> AgreementPopup::createScene() { return createSceneWith<AgreementPopup>(); }

// The panel must exist before BuildPanel and BuildButtons, which both use panel_ without a check.
bool AgreementPopup::init() {
  // Swallowing touches keeps taps on the popup from reaching the screen beneath it.
  SetUpScreen({.className = className(), .swallowTouches = true});
  screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  panel_ = screen_parts::addPicture(*this, "Agree_PopupBG.png", {320, 607});
  close_ = screen_parts::addPicture(*this, "PopupCloseBTN.png", {600, 1014});
  close_->setName("Close");
  BuildPanel();
  BuildButtons();
  return true;
}

void AgreementPopup::BuildPanel() {
  using screen_parts::addPicture;
  using screen_parts::addText;
  engine::Sprite& panel = *panel_;
  auto frame = addPicture(panel, "Agree_BuildingBG.png", {161, 581});
  // The factory's building; the stored index is clamped to the five pictures by its getter.
  addPicture(*frame, engine::strprintf("Agree_Building_%d.png", getWhichFactory()),
             {frame->getContentSize().width / 2, 108});

  auto title = addText(panel, "Approval", {303, 741},
                       {.font = "BD_Cartoon_Shout_0.ttf", .size = 45, .box = {320, 70}, .colour = kInk});
  addPicture(*title, "Agree_UnderLine.png", {156, 9});

  auto icon = addPicture(panel, "RV_BigPrestige.png", {363, 654});
  // Shows the amount at opening; the repeating action below then keeps it current, as the amount
  // can change while the popup is open.
  receivable_ = addText(
      *icon, valueConverter(getTotalReceivePrestige(), false), {61, 25},
      {.size = 40, .box = {130, 40}, .colour = kInk, .hAlign = engine::TextHAlign::Left, .translate = false});
  // Anchored at its left edge, so a longer number grows to the right and does not run into the
  // icon.
  receivable_->setAnchorPoint({0, 0.5f});
  receivable_->enableBold();
  // Runs on the label and not on the popup. onTouchesBegan ignores taps while the popup itself has
  // a running action, so an endless action there would block every button.
  receivable_->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::DelayTime::create(1.0), engine::CallFunc::create([this] { RefreshReceivable(); }))));

  addText(panel, "factories", {408, 580}, {.size = 40, .box = {150, 40}, .colour = kInk});
  auto plate = addPicture(panel, "Agree_Green_lbl_BG.png", {407, 511});
  const engine::Size plateSize = plate->getContentSize();
  addText(*plate, "Nothing new yet", screen_parts::centreOf(*plate),
          {.size = 40, .box = {plateSize.width - 10, plateSize.height - 15}, .colour = kGreenInk});

  addText(panel, "Profit Speed", {292, 429}, {.size = 40, .box = {250, 35}, .colour = kInk})->enableBold();
  // Formatted once, at opening: "1X", eleven spaces, the factor with two decimals and "X".
  const std::string factor = valueConverter(getIncreaseProfit(), true) + "X";
  // The translated text is used as a format, so a translation must keep exactly one %s. The
  // finished line holds a number and is already translated, hence translate is off.
  profitLine_ = addText(panel, engine::strprintf(MultiLanguage("1X           %s").c_str(), factor.c_str()),
                        {290, 369}, {.size = 50, .box = {280, 45}, .colour = kInk, .translate = false});
  profitLine_->enableBold();
  // Sits in the gap that the spaces leave between "1X" and the factor, near the middle of the 280
  // wide box. Changing the spacing means moving the arrow too.
  addPicture(*profitLine_, "Agree_arrow.png", {143, 24});
}

void AgreementPopup::BuildButtons() {
  using screen_parts::addText;
  sell_ = screen_parts::addPicture(*panel_, "Agree_getMoreprestige.png", {178, 112});
  sell_->setName("GetMorePrestige");
  const engine::Size sellSize = sell_->getContentSize();
  addText(*sell_, "Get more prestige", screen_parts::centreOf(*sell_),
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 30, .box = {sellSize.width, sellSize.height - 10}})
      ->enableOutline({157, 0, 0, 255}, 2);

  diamond_ = screen_parts::addPicture(*panel_, "Agree_useDimond.png", {414, 112});
  diamond_->setName("UseDiamond");
  const engine::Size size = diamond_->getContentSize();
  addText(*diamond_, "Use Diamond for more", {size.width / 2, size.height - 30},
          {.font = "BD_Cartoon_Shout_0.ttf",
           .size = 30,
           .box = {size.width - 70, size.height - 50},
           .colour = {2, 78, 12, 255}});
  screen_parts::addPicture(*diamond_, "Agree_dimondSymbol.png", {58, 33});
  // Uses the same constant that the tap compares with the balance, so the price shown and the
  // price tested cannot drift apart. The cast is there because %d needs an int.
  addText(*diamond_, engine::strprintf("%d", static_cast<int>(kDiamondPrice)), {126, 31},
          {.font = "BD_Cartoon_Shout_0.ttf",
           .size = 40,
           .box = {130, 50},
           .colour = {0, 72, 9, 255},
           .translate = false});
}

void AgreementPopup::RefreshReceivable() {
  if (receivable_) receivable_->setString(valueConverter(getTotalReceivePrestige(), false));
}

// Handles one tap and starts at most one way out. Each path returns true, including a tap beside
// the buttons, so the touch counts as taken in any case.
bool AgreementPopup::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  // The popup runs an action only on its way out: a second road must not start from it.
  if (getNumberOfRunningActions() > 0) return true;
  const engine::Vec2 point = touch.getLocation();
  if (prestige::HitsIdle(close_.get(), point)) {
    TapEffect(close_.get());
    TapSound();
    // This action on the popup is also what makes the check above turn away further taps during
    // the half second before it is removed.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kCloseSeconds), engine::RemoveSelf::create()));
  } else if (prestige::HitsIdle(sell_.get(), point)) {
    // The sale is claimed before any effect plays, and a refused claim leaves the popup open and
    // unchanged. The diamond road below only asks whether a sale is pending and claims nothing.
    if (!prestige::ClaimPrestigeSale()) return true;
    TapEffect(sell_.get());
    TapSound();
    LeaveThen(&AgreementPopup::OpenSoldOut);
  } else if (prestige::HitsIdle(diamond_.get(), point)) {
    if (prestige::isPrestigeSalePending()) return true;
    TapEffect(diamond_.get());
    TapSound();
    // The balance is compared at the moment of the tap, and having exactly the price is enough. No
    // diamonds are taken here; the choice is only which popup comes next.
    LeaveThen(getTotalDiamond() >= kDiamondPrice ? &AgreementPopup::OpenDiamondOffer
                                                 : &AgreementPopup::OpenNotEnoughDiamonds);
  }
  return true;
}

// Waits for the tap effect, opens the next popup and then removes this one. That order is needed
// because the three openers start from getParent(), which gives null once the popup has been
// removed.
void AgreementPopup::LeaveThen(void (AgreementPopup::*next)()) {
  runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveSeconds),
                                     engine::CallFunc::create([this, next] { (this->*next)(); }),
                                     engine::RemoveSelf::create()));
}

void AgreementPopup::OpenSoldOut() {
  engine::Node* parent = getParent();
  // Goes one level higher than the other two roads: the sold-out screen is added beside this
  // popup's parent, not inside it. If there is no such node, a warning is logged and nothing
  // opens.
  engine::Node* scene = parent != nullptr ? parent->getParent() : nullptr;
  if (scene == nullptr) {
    engine::logWarning("prestige", "approval popup without a scene above its parent: no sale");
    return;
  }
  if (auto soldOut = SoldOut::create()) scene->addChild(soldOut, prestige::kChainDepth);
}

void AgreementPopup::OpenDiamondOffer() {
  // The offer becomes a sibling of this popup, not a child, so it stays when this one is removed
  // right afterwards.
  if (engine::Node* parent = getParent()) {
    if (auto offer = RiseToFameDiamond::create()) parent->addChild(offer, prestige::kChainDepth);
  }
}

void AgreementPopup::OpenNotEnoughDiamonds() {
  InsufficientPopup::create(getParent(), prestige::kChainDepth, engine::Node::kNoTag,
                            InsufficientPopup::Variant::Diamond);
}
