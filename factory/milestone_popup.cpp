// The milestones popup: its tables, set-up with the floor cards and the bag panel, entry, exit and taps.
#include "factory/milestone_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/store.h"
#include "engine/text.h"
#include "playscreen/playarea.h"
#include "state/factories.h"
#include "state/floors.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/santa_hint.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

// Builds the milestones popup for the current factory and routes its touches. init reads each
// floor's upgrade count, turns it into a milestone level, and derives the bag level from the
// lowest floor; the floor cards, the bottom panel and the lists all draw from those levels. Floor
// cards are buttons that report through ButtonPressed, while the close button, the bag and the
// bottom row are hit-tested in onTouchesBegan. Running actions on the backdrop or on the open
// list, together with closing_, decide when those hit tests are held off. The names in this table
// are indexed by factory, then floor.
const MilestonePopup::Names MilestonePopup::kBreakthroughNames{{
    {"Trip", "Fare", "Chase", "Carrier", "Passenger", "Tow", "Goods", "Digger", "Rescue", "Station"},
    {"Sober", "Party", "Classic", "Sleek", "Star", "Casual", "Star", "Formal", "Iconic", "Trend"},
    {"Ace", "Basket", "Beach Play", "Shoot", "Goal", "Strike", "Homerun", "Kids Play", "Match", "Player"},
    {"Orangy", "Sweet", "Juicy", "Sugary", "Tasty", "Fruity", "Rich", "Creamy", "Frosty", "Delicious"},
    {"KidsFun", "Jurassic", "Swim Fun", "Quick Gun", "Kick Flip", "Dumplin", "Talking Bear", "Let's Ride", "Drive It",
     "Baby Play"},
}};

namespace {

using engine::Color4B;
using engine::strprintf;
using engine::Vec2;
using screen_parts::addPicture;

constexpr float kBackdropFadeSeconds = 0.1f;
// Nothing visible happens in the hold. It keeps an action running on the backdrop, which makes
// onTouchesBegan ignore taps for 0.3 seconds in all after opening.
constexpr float kBackdropHoldSeconds = 0.2f;
constexpr float kHideWaitSeconds = 0.1f;
constexpr float kHideFadeSeconds = 0.1f;
// Feeds only the text on the floor cards. The bottom panel and the lists write their own
// multipliers, so a new value has to be carried over to them by hand.
constexpr int kProfitSpeed = 2;
constexpr Color4B kWhite{255, 255, 255, 255};

// Per factory: the card picture scale and the bottom row's first x, gap and scale.
struct FactoryLook {
  // Also used for the product pictures on a floor's list cards, through cardScale_.
  float cardScale;
  // The left edge of the first picture, not its centre, because the row's pictures are anchored on
  // the left.
  float rowFirstX;
  float rowGap;
  float rowScale;
};
// Indexed by the factory number, so the entries must keep the order of the name tables.
constexpr std::array<FactoryLook, MilestonePopup::kFactoryCount> kLooks{{
    {1.0f, 100, 2, 0.66f},
    {0.97f, 100, 3, 0.62f},
    {1.0f, 100, 3, 0.7f},
    {0.9f, 110, 0, 0.65f},
    {0.98f, 100, 0, 0.67f},
}};

}  // namespace

bool MilestonePopup::init() {
  ReportScreen(className());
  // Comes first because it creates layer_ and backdrop_, which the steps below add to or animate.
  BuildFrame();
  // The factory number picks the look, the names and the picture files, so it must be known before
  // any card is built.
  factory_ = getWhichFactory();
  const FactoryLook& look = kLooks[static_cast<std::size_t>(factory_)];
  cardScale_ = look.cardScale;
  for (int i = 0; i < kFloorCount; ++i) cardNames_[i] = kCardNames[factory_][i];

  cardList_ = engine::ScrollView::create();
  cardList_->setContentSize({531, 590});
  // The inner size equals the view size, so the floor cards fit without scrolling.
  cardList_->setInnerContainerSize({531, 590});
  cardList_->setPosition(70, 230);
  cardList_->setDirection(engine::ScrollView::Direction::Vertical);
  cardList_->setBounceEnabled(true);
  layer_->addChild(cardList_, 2);
  for (int i = 0; i < kFloorCount; ++i) {
    // A negative count in the save reads as no levels.
    levels_[i] = std::max(0, getHowManyTimeUpgrade_Floor(i)) / kLevelsPerMilestone;
    BuildFloorCard(i);
  }
  // The bag moves on only when all floors have: if the lowest floor is at 2 and the rest are
  // higher, the bag is at 2. It needs the whole of levels_, and BuildBottomPanel needs its result.
  bagLevel_ = *std::min_element(levels_.begin(), levels_.end());
  BuildBottomPanel();

  InstallKeyBack();
  InstallTouchListener(false);
  engine::Director::instance().setInputEnabled(true);
  // Fills the names the lists read, so it must run before a list can be opened.
  SETTextData();
  ShowPopup();

  SantaHint::ShowOnce(*this, state_keys::kMilestoneHintShown, SantaHintType::Milestone);
  return true;
}

void MilestonePopup::BuildFrame() {
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  backdrop_->setScaleX(1.4f);
  layer_ = engine::Layer::create();
  addChild(layer_);
  addPicture(*layer_, "MileStonePopup_BG.png", {320, 516});
  auto title = screen_parts::addText(layer_.get(), "BREAKTROUGHS", {175, 990},
                                     {.font = "BD_Cartoon_Shout_0.ttf",
                                      .size = 43,
                                      .box = {320, 43},
                                      .colour = kWhite,
                                      .allowSystemFont = true});
  title->enableOutline({158, 8, 45, 255}, 3);
  closeButton_ = addPicture(*layer_, "PopupCloseBTN.png", {610, 961}, 5);
  auto line = screen_parts::addText(layer_.get(), "Achieve breaktroughs to get reward", {315, 885},
                                    {.font = "arialbd_2.ttf",
                                     .size = 60,
                                     .box = {476, 80},
                                     .colour = {0, 109, 27, 255},
                                     .translate = false,
                                     .allowSystemFont = true});
  line->enableShadow({0, 189, 56, 255}, {2, -2});
}

// Expects factory_, cardScale_, cardNames_ and levels_[i] to be set. The card is kept in cards_ at
// the same index as its tag, which is how ButtonPressed finds the floor again.
void MilestonePopup::BuildFloorCard(int i) {
  auto card = engine::Button::create("MileStonePopup_Holder.png", "MileStonePopup_Holder.png", "MileStonePopup_Holder.png");
  // Two columns with floor 0 at the top left. The division is done in whole numbers before the
  // multiplication, so pairs share a row: floors 0 and 1 give 4 * 110 + 100 = 540, floors 2 and 3
  // give 430, and floors 8 and 9 give 100.
  card->setPosition(i % 2 == 0 ? 120.0f : 380.0f, static_cast<float>((9 - i) / 2 * 110 + 100));
  card->setTag(i);
  card->addTouchEventListener([this](engine::Widget* sender, TouchType type) { ButtonPressed(sender, type); });
  cardList_->addChild(card);
  cards_[i] = card;

  auto holder = addPicture(*card, "MileStonePopup_ImageHolder.png", {45, 52});
  auto product =
      addPicture(*holder, strprintf("PAStoreImg_%d_%d.png", factory_, i), screen_parts::centreOf(*holder));
  product->setScale(cardScale_);
  auto numberHolder = addPicture(*card, "MileStonePopup_NumberHolder.png", {135, 65});
  const engine::Size numberSize = numberHolder->getContentSize();
  // Shows the present level and the next one, so level 3 reads "3>4".
  levelLabels_[i] = screen_parts::addText(numberHolder.get(), strprintf("%d>%d", levels_[i], levels_[i] + 1),
                                          screen_parts::centreOf(*numberHolder),
                                          {.size = 25,
                                           .box = {numberSize.width - 7, numberSize.height - 7},
                                           .colour = {8, 74, 92, 255},
                                           .translate = false,
                                           .allowSystemFont = true});
  levelLabels_[i]->enableBold();
  // The holder and the text labels are children of the same card, so the holder's box can be used
  // directly to place them.
  const float textX = holder->getBoundingBox().maxX() + 3;
  screen_parts::TextStyle line{.size = 20,
                               .box = {140, 30},
                               .colour = {59, 28, 4, 255},
                               .hAlign = engine::TextHAlign::Left,
                               .translate = false,
                               .allowSystemFont = true};
  nameLabels_[i] = screen_parts::addText(card.get(), strprintf("%s", cardNames_[i].c_str()),
                                         {textX, numberHolder->getBoundingBox().minY() - 18}, line);
  nameLabels_[i]->setAnchorPoint({0, 0.5f});
  // The style is reused for the profit line with only the colour changed, so this must stay after
  // the name label is made.
  line.colour = {148, 0, 31, 255};
  auto profit = screen_parts::addText(
      card.get(), strprintf("%s X%d", MultiLanguage("PROFIT SPEED").c_str(), kProfitSpeed),
      {textX, nameLabels_[i]->getBoundingBox().minY() - 10}, line);
  profit->setAnchorPoint({0, 0.5f});
}

// Needs bagLevel_ and the complete levels_. As the bag level is the lowest floor level, the test
// in the loop picks exactly the floors at that minimum, and at least one picture is drawn black:
// with floors at 3, 1 and 2, only the middle one is.
void MilestonePopup::BuildBottomPanel() {
  bottomPanel_ = addPicture(*layer_, "MileStonePopup_HolderDownside.png", {312, 207}, 3);
  bag_ = addPicture(*bottomPanel_, "MileStonePopup_Bag.png", {55, 55});
  auto badge = addPicture(*bag_, "MileStonePopup_BagNumberBG.png", {71, 11});
  const engine::Size badgeSize = badge->getContentSize();
  bagLabel_ = screen_parts::addText(badge.get(), strprintf("%d", bagLevel_), screen_parts::centreOf(*badge),
                                    {.font = "BD_Cartoon_Shout_0.ttf",
                                     .size = badgeSize.width - 10,
                                     .box = {badgeSize.width - 10, badgeSize.height - 10},
                                     .colour = {0, 93, 22, 255},
                                     .translate = false,
                                     .allowSystemFont = true});

  const FactoryLook& look = kLooks[static_cast<std::size_t>(factory_)];
  float x = look.rowFirstX;
  for (int i = 0; i < kFloorCount; ++i) {
    auto picture = addPicture(*bottomPanel_, strprintf("PAStoreImg_%d_%d.png", factory_, i), {x, 87});
    // With the anchor on the left edge, x marks where the picture starts and the next start can be
    // worked out from its right edge.
    picture->setAnchorPoint({0, 0.5f});
    picture->setScale(look.rowScale);
    // The floors that hold the next bag milestone back.
    if (levels_[i] <= bagLevel_) picture->setColor({0, 0, 0});
    bottomRow_[i] = picture;
    // The box includes the scale, so the scale must be set before this. The next start is cut to a
    // whole number: a right edge at 160.5 with a gap of 2 gives 162.
    x = std::trunc(picture->getBoundingBox().maxX() + look.rowGap);
  }
  screen_parts::addText(
      bottomPanel_.get(), strprintf("HAVE %d OF EACH BUSINESS TO GET:", kLevelsPerMilestone), {326, 51},
      {.size = 25, .box = {473, 25}, .colour = {0, 0, 0, 255}, .translate = false, .allowSystemFont = true});
  screen_parts::addText(bottomPanel_.get(), "ALL BUSINESS PROFIT SPEED X 2", {318, 22},
                        {.size = 25,
                         .box = {473, 25},
                         .colour = {148, 0, 31, 255},
                         .translate = false,
                         .allowSystemFont = true});
}

// Copies the tables into members so that single names can be replaced for the lists while the
// floor cards keep those in cardNames_. The two replacements must follow the loop, which would
// otherwise overwrite them.
void MilestonePopup::SETTextData() {
  for (int f = 0; f < kFactoryCount; ++f) {
    for (int i = 0; i < kFloorCount; ++i) {
      listNames_[f][i] = kCardNames[f][i];
      breakthroughNames_[f][i] = kBreakthroughNames[f][i];
    }
  }
  // The lists name these two products as the staff popup does.
  listNames_[1][6] = "3 Star T-Shirt";
  listNames_[2][6] = "Baseball";
}

void MilestonePopup::ShowPopup() {
  using namespace engine;
  backdrop_->setOpacity(0);
  backdrop_->runAction(Sequence::create(FadeIn::create(kBackdropFadeSeconds), DelayTime::create(kBackdropHoldSeconds)));
}

// Setting closing_ first stops onTouchesBegan from starting a second exit during the wait and the
// fade.
void MilestonePopup::HidePopup() {
  using namespace engine;
  closing_ = true;
  backdrop_->runAction(Sequence::create(DelayTime::create(kHideWaitSeconds), FadeOut::create(kHideFadeSeconds),
                                        CallFunc::create([this] {
                                          // The play area is told before the exit effect starts.
                                          // If none is found, the popup still leaves.
                                          if (Playarea* playarea = Playarea::FindFrom(this)) playarea->PopupCloseCallBack();
                                          PopupExitEffect(this);
                                        })));
}

// Returns true on every path, whether or not the touch hit something. The checks run from the
// topmost layer down: opening or closing first, then an open list, then the popup's own controls.
bool MilestonePopup::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  if (closing_ || backdrop_->getNumberOfRunningActions() > 0) return true;
  const Vec2 point = touch.getLocation();
  if (engine::Node* open = list()) {
    // An action is running while the list grows and during its closing delay. Skipping the close
    // button then prevents CloseList from queuing a second removal. Taps on the list's cards
    // arrive through their own button listeners instead.
    if (open->getNumberOfRunningActions() == 0 && isTapped(listClose_.get(), point, false)) CloseList();
    return true;
  }
  if (isTapped(closeButton_.get(), point, false)) {
    TapEffect(closeButton_.get());
    TapSound();
    HidePopup();
    return true;
  }
  if (isTapped(bag_.get(), point, false)) {
    TapEffect(bag_.get());
    TapSound();
    CreateFactoryShopPopupBAG();
    return true;
  }
  // Any picture in the row opens the bag list, not the list of its floor. The loop stops at the
  // first hit, so one touch opens the list once.
  for (const engine::Ref<engine::Sprite>& picture : bottomRow_) {
    if (isTapped(picture.get(), point, false)) {
      PlaySFX("Other button.mp3");
      CreateFactoryShopPopupBAG();
      break;
    }
  }
  return true;
}

void MilestonePopup::ButtonPressed(engine::Widget* sender, TouchType type) {
  // Floor cards act when the touch ends, unlike the close button and the bag, which act as soon as
  // it begins.
  if (type != TouchType::Ended || sender == nullptr) return;
  const int tag = std::abs(sender->getTag());
  // Looks the card up by tag and passes on its array position, so a tag that matches no card does
  // nothing.
  for (int i = 0; i < kFloorCount; ++i) {
    if (cards_[i]->getTag() != tag) continue;
    TapSound();
    TapEffect(cards_[i].get());
    CreateFactoryShopPopup(i);
    return;
  }
}
