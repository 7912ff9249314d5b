// The milestones popup's lists: a floor's hundred milestones or the bag's, and the texts of a tapped card.
#include <cstdlib>

#include "engine/actions.h"
#include "engine/text.h"
#include "factory/milestone_popup.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

namespace {

using engine::Color4B;
using engine::strprintf;
using engine::Vec2;
using screen_parts::addPicture;

// Shows one list at a time over the popup, for a single floor or for the bag, and answers taps on
// its cards. Both entry points go through OpenList, which creates the layer, title, texts and
// scroll view and then has AddListCard fill listCards_ in index order. A tapped card is mapped
// back to its index through its tag, and the two texts at the top are rewritten from that index.
// openFloor_ carries the floor to the tap handler and holds kNoFloor for the bag list or once a
// list is closed.
constexpr float kGrowSeconds = 0.1f;
constexpr float kCloseSeconds = 0.2f;
constexpr engine::Size kListView{525, 535};
// Rows of four cards, 120 apart; the first four rows fit the view.
constexpr int kCardsPerRow = 4;
constexpr float kCardStep = 120;
constexpr float kExtraHeightPerRow = 124;
// A card index, not a row number: card 16 is the first card of the fifth row.
constexpr int kFirstRowBeyondView = 16;
constexpr engine::Size kTappedHeaderBox{520, 66};
constexpr Color4B kTextBrown{48, 0, 0, 255};
constexpr engine::Color3B kAheadTint{100, 100, 100};
constexpr Color4B kAheadText{100, 100, 100, 255};

// Starts from the view height and adds 124 for each row that begins after card 16, so the fifth
// row itself adds nothing. With a hundred cards, the indexes 20, 24 up to 96 add 20 rows: 535 + 20
// * 124 = 3015. Card 0 sits at y 2950, so changing the row step or the card count means checking
// this height too.
float listInnerHeight() {
  float height = kListView.height;
  for (int e = kFirstRowBeyondView + 1; e < MilestonePopup::kListCardCount; ++e) {
    if (e % kCardsPerRow == 0) height += kExtraHeightPerRow;
  }
  return height;
}

}  // namespace

// Gives null when no list is open or e is out of range. The range check also covers a closing
// list, whose node is still there while listCards_ is already empty.
engine::Button* MilestonePopup::listCard(int e) const {
  if (list() == nullptr || e < 0 || e >= static_cast<int>(listCards_.size())) return nullptr;
  return listCards_[static_cast<std::size_t>(e)].get();
}

void MilestonePopup::CreateFactoryShopPopup(int floor) {
  if (floor < 0 || floor >= kFloorCount) return;
  // OpenList resets openFloor_ and creates a new title label, so the title and the floor can only
  // be set after it returns.
  OpenList(false, floor);
  listTitle_->setString(strprintf("%s", listNames_[factory_][floor].c_str()));
  openFloor_ = floor;
}

void MilestonePopup::CreateFactoryShopPopupBAG() { OpenList(true, kNoFloor); }

void MilestonePopup::OpenList(bool bagList, int floor) {
  using namespace engine;
  // Clears away a list that is still present, even one waiting out its closing delay, so that the
  // tag stands for the new layer.
  removeChildByTag(TAGPopup);
  listCards_.clear();
  // Keeps the floor cards underneath from reacting while the list covers them; CloseList turns
  // them on again.
  cardList_->setEnabled(false);
  openFloor_ = kNoFloor;

  auto layer = Layer::create();
  layer->setScale(0);
  addChild(layer, kListDepth, TAGPopup);
  // While this growth runs, onTouchesBegan ignores the list's close button.
  layer->runAction(ScaleTo::create(kGrowSeconds, 1));
  auto backdrop = screen_parts::addBackdrop(*layer, "Complete_PopupBg.png");
  backdrop->setOpacity(0);
  backdrop->setScaleX(1.4f);
  backdrop->runAction(FadeIn::create(kGrowSeconds));
  addPicture(*layer, "AllCardsPopup_BG.png", {331, 593});
  // The bag list keeps this title; a floor list overwrites it with the product name.
  listTitle_ = screen_parts::addText(layer.get(), "LANDMARKS", {345, 907},
                                     {.font = "BD_Cartoon_Shout_0.ttf",
                                      .size = 43,
                                      .box = {320, 43},
                                      .colour = {118, 63, 18, 255},
                                      .allowSystemFont = true});
  listTitle_->enableOutline({255, 229, 114, 255}, 3);
  listClose_ = addPicture(*layer, "PopupCloseBTN.png", {585, 948}, 5);
  auto white = addPicture(*layer, "AllCardsPopup_WhitePart.png", {331, 827});
  const Size whiteSize = white->getContentSize();
  const Size textBox{whiteSize.width - 10, whiteSize.height - 10};
  listHeader_ = screen_parts::addText(
      white.get(), "Upgrade The Same Floor To Reach Different Breakthroughs For More Advantage!",
      {whiteSize.width / 2, whiteSize.height + 2},
      {.font = "ARLRDBD.TTF",
       .size = 45,
       .box = textBox,
       .colour = kTextBrown,
       .vAlign = TextVAlign::Top,
       .allowSystemFont = true});
  listHeader_->setAnchorPoint({0.5f, 1});
  listHeader_->enableBold();
  listDetail_ = screen_parts::addText(white.get(), "", {whiteSize.width / 2, 5},
                                      {.font = "ARLRDBD.TTF",
                                       .size = 25,
                                       .box = textBox,
                                       .colour = kTextBrown,
                                       .vAlign = TextVAlign::Bottom,
                                       .translate = false,
                                       .allowSystemFont = true});
  listDetail_->setAnchorPoint({0.5f, 0});
  // Hidden until a card is tapped, because the header first uses the same full-height box and
  // would share its space.
  listDetail_->setVisible(false);

  listScroll_ = ScrollView::create();
  listScroll_->setContentSize(kListView);
  listScroll_->setInnerContainerSize({kListView.width, listInnerHeight()});
  listScroll_->setPosition(72, 247);
  listScroll_->setDirection(ScrollView::Direction::Vertical);
  listScroll_->setBounceEnabled(true);
  layer->addChild(listScroll_, 2);
  // The level counts reached milestones, so it also divides the cards: at level 3, cards 0, 1 and
  // 2 are reached and card 3 is the first one ahead. For the bag, floor is kNoFloor and must not
  // be used as an index.
  const int reachedBelow = bagList ? bagLevel_ : levels_[static_cast<std::size_t>(floor)];
  for (int e = 0; e < kListCardCount; ++e) AddListCard(e, bagList, floor, e < reachedBelow);
  listScroll_->jumpToTop();
}

// Needs listScroll_ to exist and must be called with e rising from 0, since push_back makes the
// position in listCards_ equal to e.
void MilestonePopup::AddListCard(int e, bool bagList, int floor, bool reached) {
  using namespace engine;
  auto card = Button::create("AllCardsPopup_EnableButton.png", "AllCardsPopup_EnableButton.png",
                             "AllCardsPopup_DisableButton.png");
  // Scroll coordinates grow upwards, so the row is counted from the last card to put card 0 at the
  // top. Card 0 lands at (80, 24 * 120 + 70 = 2950), card 5 at (200, 2830) and card 99 at (440,
  // 70). The 99 ties this to a hundred cards.
  card->setPosition(static_cast<float>(e % kCardsPerRow) * kCardStep + 80,
                    static_cast<float>((99 - e) / kCardsPerRow) * kCardStep + 70);
  card->setTag(kListCardTagBase + e);
  card->addTouchEventListener([this, bagList](Widget* sender, TouchType type) {
    if (bagList) {
      BagButtonPressed(sender, type);
    } else {
      ShopButtonPressed(sender, type);
    }
  });
  listScroll_->addChild(card);
  listCards_.push_back(card);

  const std::string ahead = reached ? "" : "_0";
  Ref<Sprite> picture;
  if (bagList) {
    picture = addPicture(*card, "MileStonePopup_Bag" + ahead + ".png", {54, 65});
    picture->setScale(0.7f);
  } else {
    picture = addPicture(*card, strprintf("PAStoreImg_%d_%d%s.png", factory_, floor, ahead.c_str()), {54, 68});
    picture->setScale(cardScale_);
  }
  auto number = screen_parts::addText(
      card.get(), strprintf("%d", kLevelsPerMilestone * e + kLevelsPerMilestone), {71, 16},
      {.font = "BD_Cartoon_Shout_0.ttf",
       .size = 30,
       .box = {50, 30},
       .colour = {78, 0, 10, 255},
       .hAlign = TextHAlign::Right,
       .translate = false,
       .allowSystemFont = true});
  number->setAnchorPoint({1, 0.5f});
  auto badge = addPicture(*card, reached ? "AllCardsPopup_NumberBG_Green.png" : "AllCardsPopup_NumberBG_Pink.png",
                          {101, 8});
  badge->setTag(kBadgeTag);
  const Size badgeSize = badge->getContentSize();
  auto index = screen_parts::addText(badge.get(), strprintf("%d", e), screen_parts::centreOf(*badge),
                                     {.font = "BD_Cartoon_Shout_0.ttf",
                                      .size = badgeSize.width - 10,
                                      .box = {badgeSize.width - 10, badgeSize.height - 10},
                                      .colour = {255, 255, 255, 255},
                                      .translate = false,
                                      .allowSystemFont = true});
  index->enableOutline({0, 0, 0, 255}, 1);
  if (reached) return;
  // Greys the picture and the number of a card still ahead. It has to run after they are added,
  // and it skips the badge, whose pink picture already marks the state.
  for (const Ref<Node>& child : card->getChildren()) {
    if (child->getTag() == kBadgeTag) continue;
    child->setColor(kAheadTint);
    if (auto* label = dynamic_cast<Label*>(child.get())) {
      label->disableEffect();
      label->setTextColor(kAheadText);
    }
  }
}

void MilestonePopup::CloseList() {
  using namespace engine;
  TapEffect(listClose_.get());
  TapSound();
  // The layer stays for 0.2 seconds before it removes itself, and its running action makes
  // onTouchesBegan ignore further taps on the close button.
  if (Node* open = list()) open->runAction(Sequence::create(DelayTime::create(kCloseSeconds), RemoveSelf::create()));
  listCards_.clear();
  cardList_->setEnabled(true);
  openFloor_ = kNoFloor;
}

// Reverses the tag set in AddListCard. It gives -1 for a null sender, no list or a tag outside the
// cards, and the handlers then do nothing.
int MilestonePopup::ListCardIndex(const engine::Widget* sender) const {
  if (sender == nullptr || list() == nullptr) return -1;
  const int e = std::abs(sender->getTag()) - kListCardTagBase;
  return e >= 0 && e < static_cast<int>(listCards_.size()) ? e : -1;
}

void MilestonePopup::ShowListTexts(std::string_view header, std::string_view detail) {
  // Shrinks the header from the whole white panel to a 66-high strip, leaving room for the detail
  // line below.
  listHeader_->setDimensions(kTappedHeaderBox.width, kTappedHeaderBox.height);
  listHeader_->setString(header);
  listDetail_->setString(detail);
  listDetail_->setVisible(true);
}

void MilestonePopup::ShopButtonPressed(engine::Widget* sender, TouchType type) {
  // openFloor_ becomes an array index below, so kNoFloor must be turned away first.
  if (type != TouchType::Ended || openFloor_ == kNoFloor) return;
  const int e = ListCardIndex(sender);
  if (e < 0) return;
  TapSound();
  const std::size_t floor = static_cast<std::size_t>(openFloor_);
  // Even indexes show X2 and odd ones X3: card 0 reads as number 1 with X2, card 1 as number 2
  // with X3.
  ShowListTexts(strprintf("%s %d", breakthroughNames_[factory_][floor].c_str(), e + 1),
                strprintf("%s %s X%d", listNames_[factory_][floor].c_str(), MultiLanguage("Store Profit speed").c_str(),
                          e % 2 == 0 ? 2 : 3));
}

void MilestonePopup::BagButtonPressed(engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended) return;
  const int e = ListCardIndex(sender);
  if (e < 0) return;
  TapSound();
  // Every bag card shows X2, and no floor is needed because the texts come from fixed phrases.
  ShowListTexts(strprintf("%s %d", MultiLanguage("Fame").c_str(), e + 1),
                strprintf("%s X%d", MultiLanguage("All floor profit").c_str(), 2));
}
