// The daily bonus popup: the streak's grid of day boxes and collecting today's box.
#include "goals/daily_bonus_popup.h"

#include <algorithm>
#include <array>

#include "engine/actions.h"
#include "engine/label.h"
#include "engine/text.h"
#include "ui/screen_parts.h"
#include "state/daily_bonus.h"
#include "state/value_converter.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/sounds.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;

// Diamonds sit at the even indexes and coins at the odd ones. The length is even, so a box number
// keeps its parity after wrapping (box 15 reads index 1) and never lands on an amount of the other
// currency. These are starting values, since boxAmounts changes an entry before it uses it.
constexpr std::array<double, 14> kRewardTable{20, 5000, 30, 6000, 40, 7003, 50, 8050, 60, 8500, 70, 9057, 85, 1098};
constexpr float kListWidth = 579;
constexpr float kListHeight = 610;
constexpr float kColumnStep = 180;
constexpr float kRowStep = 200;
constexpr int kTickDepth = 1001;
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr const char* kFont = "BD_Cartoon_Shout_0.ttf";

// Boxes count from 0 and days from 1, so box 0 is day 1 and pays diamonds, while box 1 is day 2
// and pays coins. The icon, the payment and the flying icons all ask this function, which keeps
// them in agreement.
CurrencyKind kindOf(int box) { return box % 2 == 0 ? CurrencyKind::Diamonds : CurrencyKind::Coins; }

}  // namespace

engine::Ref<DailyBonusPopup> DailyBonusPopup::create() { return createScreen<DailyBonusPopup>(); }

int DailyBonusPopup::boxCountFor(int day) {
  // The lower bound gives a new streak a full page. The upper bound applies before the rounding,
  // so the result can pass kDailyBonusMaxDays if that is not a multiple of nine.
  const int days = std::clamp(day, kBoxesPerPage, kDailyBonusMaxDays);
  // Integer division rounds up to whole pages: day 9 gives 17 / 9 = 1 page, so 9 boxes, and day 10
  // gives 18 / 9 = 2 pages, so 18 boxes.
  return (days + kBoxesPerPage - 1) / kBoxesPerPage * kBoxesPerPage;
}

std::vector<double> DailyBonusPopup::boxAmounts(int boxes) {
  // Works on a copy, so each call starts from the same table and the same box count gives the same
  // amounts.
  std::array<double, 14> table = kRewardTable;
  std::vector<double> amounts;
  amounts.reserve(static_cast<std::size_t>(std::max(boxes, 0)));
  for (int b = 0; b < boxes; ++b) {
    double& entry = table[static_cast<std::size_t>(b) % table.size()];
    // The step applies on the first use too and stays in the copy for the next round. Box 0 pays
    // 20 + 10 = 30 and box 14, back at the same entry, pays 40; box 1 pays 5000 * 15 = 75000 and
    // box 15 pays 1125000.
    entry = b % 2 == 0 ? entry + 10 : entry * 15;
    amounts.push_back(entry);
  }
  return amounts;
}

bool DailyBonusPopup::init() {
  using engine::Vec2;
  // Both the number of boxes and the choice of today's box depend on this value, so it is set
  // before the grid is built.
  day_ = StartDailyBonusDay();
  SetUpScreen({.className = className(), .swallowTouches = true, .startVocal = false});
  const Vec2 centre = screen_parts::windowCentre();
  backdrop_ = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  // Starts invisible for the fade-in in ShowPopup; the panel in inner_ does not take part in the
  // fade.
  backdrop_->setOpacity(0);
  inner_ = engine::Layer::create();
  inner_->setPositionY(25);
  addChild(inner_, 1);

  auto background = addPicture(*inner_, "DailyBonusPopup_BG.png", {centre.x, 611});
  close_ = addPicture(*background, "PopupCloseBTN.png", {570, 723}, 1);
  auto title = addText(*background, "Daily Bonus", {background->getContentSize().width / 2, 677},
                       {.font = kFont, .size = 65, .box = {360, 65}, .colour = {118, 63, 18, 255}});
  title->enableOutline({255, 229, 114, 255}, 3);

  list_ = engine::ScrollView::create();
  list_->setDirection(engine::ScrollView::Direction::Vertical);
  list_->setContentSize({kListWidth, kListHeight});
  list_->setBounceEnabled(true);
  list_->setSwallowTouches(false);
  list_->setPosition({-2, 260});
  inner_->addChild(list_, 2);

  const int boxes = boxCountFor(day_);
  // AddBox takes both its label and its row from amounts_, so the whole vector has to be filled
  // before the first box is added.
  amounts_ = boxAmounts(boxes);
  float innerHeight = kListHeight;
  for (int b = 0; b < boxes; ++b) {
    AddBox(b);
    // The first page fits the visible height, and the first box of each later row adds one row
    // step. With 18 boxes, boxes 9, 12 and 15 add 200 each, giving 610 + 600 = 1210.
    if (b >= kBoxesPerPage && b % kColumns == 0) innerHeight += kRowStep;
  }
  list_->setInnerContainerSize({kListWidth, innerHeight});
  // Comes after the inner size is set, because the top position depends on it. The view then opens
  // on day 1.
  list_->jumpToTop();

  ShowPopup();
  return true;
}

void DailyBonusPopup::AddBox(int b) {
  const int boxes = static_cast<int>(amounts_.size());
  auto button = engine::Button::create("DailyBonusBox0.png", "DailyBonusBox0.png", "DailyBonusBox1.png");
  button->setTag(b);
  // Rows are counted from the bottom because y grows upwards. With 9 boxes, box 0 is in row 8 / 3
  // = 2 at y 500 and box 8 is in row 0 at y 100; the columns are at x 135, 315 and 495.
  button->setPosition({static_cast<float>(b % kColumns) * kColumnStep + 135,
                       static_cast<float>((boxes - 1 - b) / kColumns) * kRowStep + 100});
  button->addTouchEventListener(
      [this](engine::Widget* sender, engine::Widget::TouchEventType type) { ButtonPressed(sender, type); });
  list_->addChild(button, 1);
  // Has to come before the state is applied below, since ShowCollected and ShowLocked find the
  // button through boxes_[b]. Boxes are added in order, so index and tag match.
  boxes_.push_back(button);

  auto dayLabel = addText(*button, engine::strprintf("Day %02d", b + 1), {68, 158},
                          {.font = kFont, .size = 100, .box = {90, 35}});
  dayLabel->enableOutline({0, 0, 0, 255}, 3);
  auto picture = addPicture(*button, kindOf(b) == CurrencyKind::Diamonds ? "InsufficientPopup_Item_1_Grp.png"
                                                                    : "InsufficientPopup_Item_0_Grp.png",
                            {71, 101});
  picture->setScale(0.5f);
  addText(*button, valueConverter(amounts_[static_cast<std::size_t>(b)], false), {65, 45},
          {.font = kFont, .size = 100, .box = {130, 30}, .colour = {1, 54, 121, 255}});

  // A box that is neither collected nor today's is locked, which covers days still to come as well
  // as earlier ones left uncollected. Today's uncollected box is left as built and stays tappable.
  const bool today = b == day_ - 1;
  if (isDailyBonusCollected(b)) {
    ShowCollected(b, false);
  } else if (!today) {
    ShowLocked(b);
  }
}

void DailyBonusPopup::ShowLocked(int b) {
  engine::Button* button = boxes_[static_cast<std::size_t>(b)].get();
  // Disabling also switches the button to its third picture, DailyBonusBox1.png.
  button->setEnabled(false);
  for (const engine::Ref<engine::Node>& child : button->getChildren()) {
    child->setColor(kGrey);
    if (auto* label = dynamic_cast<engine::Label*>(child.get())) label->disableEffect();
  }
}

void DailyBonusPopup::ShowCollected(int b, bool withEffect) {
  engine::Button* button = boxes_[static_cast<std::size_t>(b)].get();
  for (const engine::Ref<engine::Node>& child : button->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child.get())) label->disableEffect();
  }
  // Added after the loop, so the list of children does not change while it is being walked.
  auto tick = addPicture(*button, "DailyBonusBoxRight.png", {121, 24}, kTickDepth);
  tick->setTag(kTickTag);
  if (withEffect) TapEffect(tick.get());
  // The button stays enabled but takes no touches: disabling it would give it the locked look. All
  // three pictures are then set to the same one, so no button state changes how it looks.
  button->setEnabled(true);
  button->setTouchEnabled(false);
  button->loadTextures("DailyBonusBox0.png", "DailyBonusBox0.png", "DailyBonusBox0.png");
}

void DailyBonusPopup::ButtonPressed(engine::Widget* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  const int b = sender->getTag();
  // The tag serves as an index, so it is range-checked first, and the box found there must be the
  // sender itself before anything is paid.
  if (b < 0 || b >= static_cast<int>(boxes_.size()) || boxes_[static_cast<std::size_t>(b)].get() != sender) return;
  // The reward is paid with the box's mark; the icons only show where it went.
  if (!CollectDailyBonus(b, kindOf(b), amounts_[static_cast<std::size_t>(b)])) return;
  TapEffect(sender);
  // The button's position is in the space of its parent inside the scroll view. Going through
  // world space takes the current scroll offset into account, so the icons start where the box is
  // seen.
  const engine::Vec2 from = convertToNodeSpace(sender->getParent()->convertToWorldSpace(sender->getPosition()));
  ItemGotoPanelEffect(this, kindOf(b), 0, from);
  ShowCollected(b, true);
}

void DailyBonusPopup::ShowPopup() {
  using namespace engine;
  if (touchListener()) touchListener()->setSwallowTouches(true);
  backdrop_->runAction(Sequence::create(FadeIn::create(0.1), DelayTime::create(0.2)));
}

void DailyBonusPopup::HidePopup() {
  using namespace engine;
  // A second tap during the 0.2 s close would otherwise queue another removal.
  if (closing_) return;
  closing_ = true;
  backdrop_->runAction(Sequence::create(DelayTime::create(0.1), FadeOut::create(0.1), CallFunc::create([this] {
                                          if (touchListener()) touchListener()->setSwallowTouches(false);
                                          // Stays the last step, because removal may release the
                                          // last reference to the popup that this callback uses.
                                          removeFromParent();
                                        })));
}

bool DailyBonusPopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  if (isTapped(close_.get(), touch.getLocation(), false)) {
    tapFeedback(close_.get());
    HidePopup();
  }
  return true;
}
