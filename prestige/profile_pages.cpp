// The profile screen's two pages, the factory progress bar and the two info popups.
#include <string>

#include "engine/actions.h"
#include "engine/text.h"
#include "prestige/prestige_parts.h"
#include "prestige/profile.h"
#include "state/achievements.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/factories.h"
#include "state/value_converter.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

namespace {

constexpr engine::Color4B kStatInk{71, 0, 8, 255};
constexpr engine::Color4B kPageInk{68, 0, 0, 255};
constexpr engine::Color4B kInfoInk{60, 0, 0, 255};
constexpr float kInfoBackdropScale = 1.58f;
// Must equal the size of Profile::kFactoryStops, which is indexed with 0 to kFactoryCount - 1
// below.
constexpr int kFactoryCount = 5;
// The visible window of the bar. The bar picture sets the scrollable width, while this height also
// serves as the height of the inner container.
constexpr engine::Size kBarView{568, 158};

// One plate on the statistics page. The upper flag picks the plate picture, the caption's offset
// and its font size: 30 for the five wide rows, 20 for the four small ones.
struct StatisticRow {
  const char* caption;
  bool upper;
  engine::Vec2 at;
};

// "Total Game\u00a0Diamond" keeps its no-break space.
constexpr std::array<StatisticRow, 9> kRows{{
    {"Available Cash", true, {317, 600}},
    {"Total Game\u00a0Diamond", true, {317, 522}},
    {"Achievement Completed", true, {317, 444}},
    {"Contracts Signed", true, {317, 366}},
    {"Profit Of This Agreement", true, {317, 288}},
    {"Total Prestige Points", false, {134, 209}},
    {"Received Prestige Points", false, {134, 139}},
    {"Total Super Card", false, {430, 209}},
    {"Total Game Time", false, {430, 139}},
}};

// Captions are fixed texts (translated), values are not; both shrink into box.
engine::Ref<engine::Label> addPageLabel(engine::Node& page, std::string_view text, engine::Vec2 at,
                                        float size, engine::Vec2 anchor, engine::Size box, bool translate) {
  // Alignment follows the anchor so that the text touches the given point whatever its length.
  // With anchor x 1 at 370, a short caption in a 320 wide box still ends at 370; left-aligned, it
  // would begin at 50 and leave a gap before its value. The exact comparisons work because callers
  // pass the literals 0, 0.5 and 1.
  const engine::TextHAlign align = anchor.x == 0   ? engine::TextHAlign::Left
                                   : anchor.x == 1 ? engine::TextHAlign::Right
                                                   : engine::TextHAlign::Center;
  const screen_parts::TextStyle style{
      .size = size, .box = box, .colour = kPageInk, .hAlign = align, .translate = translate};
  auto label = screen_parts::addText(page, text, at, style);
  label->setAnchorPoint(anchor);
  label->enableBold();
  return label;
}

// Sets the order on the node and on everything below it at the time of the call. Children added
// afterwards are not reached, so call it once the subtree is complete.
void setGlobalZ(engine::Node& node, float z) {
  node.setGlobalZOrder(z);
  for (const engine::Ref<engine::Node>& child : node.getChildren()) setGlobalZ(*child, z);
}

}  // namespace

void Profile::CreateSantaProfile() {
  using screen_parts::addPicture;
  using screen_parts::addText;
  statisticsPage_ = engine::Layer::create();
  // Out of view until ResetLayer moves it to the origin for the Profile tab.
  statisticsPage_->setPosition(screen_parts::kParked);
  addChild(statisticsPage_);
  engine::Layer& page = *statisticsPage_;
  addPicture(page, "Profile_PopupBG.png", {320, 485});
  addPicture(page, "Profile_SantaIMG.png", {311, 837});
  auto header = addPicture(page, "Profile_FirstPanel.png", {317, 696});
  auto me = addPicture(*header, "Profile_ME_BG.png", {85, 46});
  auto description = addPicture(*header, "Profile_ME_DESC.png", {434, 47});
  // Places header text 5 units under the middle of its plate; plateBox below leaves 10 units of
  // the plate's width and height free around it.
  const auto centreBelow = [](const engine::Node& plate) {
    const engine::Vec2 middle = screen_parts::centreOf(plate);
    return engine::Vec2{middle.x, middle.y - 5};
  };
  const auto plateBox = [](const engine::Node& plate) {
    const engine::Size size = plate.getContentSize();
    return engine::Size{size.width - 10, size.height - 10};
  };
  addText(*me, "ME", centreBelow(*me),
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 40, .box = plateBox(*me), .colour = kStatInk});
  addText(*description, "The Prestigious Santa", centreBelow(*description),
          {.font = "BD_Cartoon_Shout_0.ttf", .size = 37, .box = plateBox(*description), .colour = kStatInk});
  BuildStatisticRows(page);
}

// Fills statistics_ in the order of kRows. The later refresh touches only cash, received prestige
// and game time, so the other six figures stay as they were when the screen was built.
void Profile::BuildStatisticRows(engine::Node& page) {
  // Entry i belongs to kRows[i]; the two lists must be reordered together, along with the fixed
  // indices in CheckValue. The last entry only holds the place until the call at the end of this
  // method.
  const std::array<std::string, 9> values{
      valueConverter(getTotalCoin(), false),
      valueConverter(getTotalDiamond(), false),
      valueConverter(getTotalAchievementCompleted(), false),
      valueConverter(getContractSignNumber(), false),
      valueConverter(getProfit(), true),
      valueConverter(getTotalCurrentPrestige(), false),
      valueConverter(getTotalReceivePrestige(), false),
      valueConverter(getTotalCupan(), false),
      "00:00:00",
  };
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const StatisticRow& row = kRows[i];
    auto plate = screen_parts::addPicture(
        page, row.upper ? "Profile_SecondPanel.png" : "Profile_ThirdPanel.png", row.at);
    const engine::Size size = plate->getContentSize();
    // With the caption's anchor at its lower left corner, this is where its bottom edge goes: 6
    // units below the top of a wide plate, so most of a size 30 caption stands above the plate,
    // and 18 below the top of a small one.
    const engine::Vec2 captionAt =
        row.upper ? engine::Vec2{20, size.height - 6} : engine::Vec2{10, size.height - 18};
    auto caption = screen_parts::addText(
        *plate, row.caption, captionAt,
        {.size = row.upper ? 30.0f : 20.0f, .colour = kStatInk, .hAlign = engine::TextHAlign::Left});
    caption->setAnchorPoint({0, 0});
    statistics_[i] = screen_parts::addText(
        *plate, values[i], {20, size.height / 2},
        {.size = 30, .colour = kStatInk, .hAlign = engine::TextHAlign::Left, .translate = false});
    statistics_[i]->setAnchorPoint({0, 0.5f});
  }
  // Puts the real game time in place of the zeros at once instead of after the first one-second
  // tick.
  CheckValue();
}

// The page is not parked, since it is the one shown first. The info popups come last and hang on
// the screen itself, not on the page. Init adds the close button and the tabs after them, so the
// popups rely on kInfoGlobalZ, not on the order of adding, to be drawn on top.
void Profile::CreateRevolutionPopup() {
  revolutionPage_ = engine::Layer::create();
  addChild(revolutionPage_);
  engine::Layer& page = *revolutionPage_;
  screen_parts::addPicture(page, "RevolutionPopupBG.png", {320, 490});
  auto intro = screen_parts::addText(
      page,
      "First Of All, The Prestige Is The Most Powerful In This Santa Parcelworks. If You "
      "Have More Prestige Then You'll Definitely Gain More Cash.",
      {305, 886}, {.size = 40, .box = {542, 130}, .colour = kPageInk});
  intro->setLineSpacing(3);
  intro->enableBold();
  BuildPrestigeLines(page);

  rise_ = screen_parts::addPicture(page, "RV_RiseYourPrestigeBTN.png", {482, 366});
  rise_->setName("RiseYourPrestige");
  auto riseText =
      screen_parts::addText(*rise_, "Rise your prestige", screen_parts::centreOf(*rise_),
                            {.font = "BD_Cartoon_Shout_0.ttf", .size = 40, .box = rise_->getContentSize()});
  riseText->enableShadow({0, 0, 0, 255}, {2, -2});

  BuildProgressBar(page);

  pageSanta_ = engine::SkeletonAnimation::createWithJsonFile("PopupSanta.json", "PopupSanta.atlas");
  pageSanta_->setPosition(167, 313);
  pageSanta_->setScale(0.7f);
  pageSanta_->setAnimation(0, "Idle_EB", true);
  page.addChild(pageSanta_);
  // The two question marks work differently. This one is a plain picture that onTouchesBegan
  // hit-tests; the building one is a button with its own listener, which recognises it by its
  // action tag.
  santaQuestion_ = screen_parts::addPicture(page, "RV_QuestionMark.png", {68, 598});
  buildingQuestion_ =
      engine::Button::create("RV_QuestionMark.png", "RV_QuestionMark.png", "RV_QuestionMark.png");
  buildingQuestion_->setPosition(59, 255);
  buildingQuestion_->setActionTag(kQuestionMarkActionTag);
  buildingQuestion_->addTouchEventListener(
      [this](engine::Widget* sender, engine::Widget::TouchEventType type) {
        QuestionMarkPressed(sender, type);
      });
  page.addChild(buildingQuestion_);

  CreateSantaPopup();
  CreateBuildingPopup();
}

// Captions end at x = 370 and their values start from there. Held prestige and its advantage are
// written once, here; only the value under "You'll receive" is renewed by CheckValue.
void Profile::BuildPrestigeLines(engine::Node& page) {
  const double held = getTotalCurrentPrestige();
  constexpr float kCaptionEnd = 370;
  constexpr engine::Size kCaption{320, 45};
  constexpr engine::Size kValue{170, 60};
  addPageLabel(page, "Current Prestige : ", {kCaptionEnd, 782}, 40, {1, 0.5f}, kCaption, true);
  auto icon = TPSprite::create("RV_SmallPrestige.png");
  // Half the icon's width past the caption's end, so the centred icon begins where the caption
  // stops. A 60 wide icon would stand at 400 and cover 370 to 430, with the value starting at 405,
  // over its right half.
  const float iconX = kCaptionEnd + icon->getContentSize().width / 2;
  icon->setPosition(iconX, 785);
  page.addChild(icon);
  heldValue_ =
      addPageLabel(page, valueConverter(held, false), {iconX + 5, 787}, 55, {0, 0.5f}, kValue, false);

  addPageLabel(page, "Advantage Per Prestige : ", {kCaptionEnd, 730}, 40, {1, 0.5f}, kCaption, true);
  addPageLabel(page, "2%", {kCaptionEnd, 735}, 55, {0, 0.5f}, kValue, false);
  addPageLabel(page, "Current Prestige Advantage : ", {kCaptionEnd, 680}, 40, {1, 0.5f}, kCaption, true);
  // Held prestige times the 2 percent per point stated in the line above: 150 held gives 300. The
  // fixed "2%" text and this factor must change together.
  advantageValue_ =
      addPageLabel(page, valueConverter(held * 2, false), {400, 685}, 55, {0, 0.5f}, kValue, false);

  addPageLabel(page, "You'll receive", {478, 592}, 40, {0.5f, 0.5f}, {260, 45}, true);
  screen_parts::addPicture(page, "RV_BigPrestige.png", {472, 517});
  receiveValue_ = addPageLabel(page, valueConverter(getTotalReceivePrestige(), false), {484, 457}, 65,
                               {0.5f, 0.5f}, {260, 70}, false);
}

void Profile::BuildProgressBar(engine::Node& page) {
  progressView_ = engine::ScrollView::create();
  progressView_->setContentSize(kBarView);
  progressView_->setPosition(32, 122);
  progressView_->setDirection(engine::ScrollView::Direction::Horizontal);
  progressView_->setBounceEnabled(false);
  progressView_->setScrollBarEnabled(false);
  progressView_->addTouchEventListener(
      [this](engine::Widget* sender, engine::Widget::TouchEventType type) { ScrollTap(sender, type); });
  page.addChild(progressView_);

  auto back = TPSprite::create("RV_ProgressBack.png");
  const engine::Size backSize = back->getContentSize();
  // The inner width is the bar picture's own width, so the view scrolls by whatever exceeds its
  // 568 units and the last factory can be brought into sight.
  progressView_->setInnerContainerSize({backSize.width, kBarView.height});
  back->setPosition(backSize.width / 2, kBarView.height / 2 - 15);
  progressView_->addChild(back);

  progressFill_ = engine::ProgressTimer::create("RV_ProgressFill.png");
  progressFill_->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 with a change rate of {1, 0} makes the fill grow from the left edge and only in
  // width. Centred, the percentages would not end at the buildings.
  progressFill_->setMidpoint({0, 0.5f});
  progressFill_->setBarChangeRate({1, 0});
  progressFill_->setPosition(backSize.width / 2, backSize.height / 2);
  back->addChild(progressFill_);
  // The highest of factories 4..1 that is open; factory 0's own flag is not read.
  float stop = kFactoryStops[0];
  // Searches from the top down and stops at the first open factory. With 1 and 3 open, 4 fails and
  // 3 sets the stop to 76; with none of the four open it stays at 10. The bar is set only here, so
  // a factory opened later does not move it while this screen lives.
  for (int f = kFactoryCount - 1; f >= 1; --f) {
    if (getFactoryStatus(f)) {
      stop = kFactoryStops[f];
      break;
    }
  }
  progressFill_->setPercentage(stop);

  for (int f = 0; f < kFactoryCount; ++f) {
    const bool last = f == kFactoryCount - 1;
    // The same percentages place the buildings and the fill, so the fill ends exactly at its
    // factory. On a bar 1000 wide, factory 1 stands at 320 and factory 4 at 1000. That last x is
    // the picture's right edge, which is why the last building and price are anchored by their
    // right side: centred, half of each would lie outside the bar.
    const float x = backSize.width * kFactoryStops[f] / 100;
    auto building = screen_parts::addPicture(*back, engine::strprintf("RV_Bilding_%d.png", f),
                                             {x, backSize.height / 2}, -1);
    building->setAnchorPoint({last ? 1.0f : 0.5f, 0.18f});
    auto price = screen_parts::addText(*back, dollarText(getfactoryPrize(f), false), {x, -5},
                                       {.size = 20, .colour = kPageInk, .translate = false});
    price->setAnchorPoint({last ? 1.0f : 0.5f, 1});
  }
}

// Builds the closed state that HideInfo later restores: clear backdrop, bubble at scale 0 and
// invisible. The santa member stays empty unless the caller fills it, and the caller also raises
// the bubble's global order after adding its content.
Profile::InfoPopup Profile::BuildInfoPopup(std::string_view bubblePicture, engine::Vec2 bubbleAt) {
  InfoPopup info;
  info.backdrop = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  info.backdrop->setScale(kInfoBackdropScale);
  info.backdrop->setOpacity(0);
  info.backdrop->setGlobalZOrder(kInfoGlobalZ);
  info.bubble = screen_parts::addPicture(*this, bubblePicture, bubbleAt);
  // The bubble is pinned at a point on its bottom edge, about a quarter in from the left, so it
  // grows up and out from bubbleAt when it is scaled.
  info.bubble->setAnchorPoint({0.24f, 0});
  info.bubble->setScale(0);
  info.bubble->setVisible(false);
  return info;
}

void Profile::CreateSantaPopup() {
  santaInfo_ = BuildInfoPopup("SantaPopupBg.png", {173, 615});
  // Same spot, scale and animation as the page's own Santa. The backdrop covers that one when it
  // fades in, and this copy, raised to kInfoGlobalZ, appears in its place.
  santaInfo_.santa = engine::SkeletonAnimation::createWithJsonFile("PopupSanta.json", "PopupSanta.atlas");
  santaInfo_.santa->setPosition(167, 313);
  santaInfo_.santa->setScale(0.7f);
  santaInfo_.santa->setAnimation(0, "Idle_EB", true);
  santaInfo_.santa->setVisible(false);
  santaInfo_.santa->setGlobalZOrder(kInfoGlobalZ);
  addChild(santaInfo_.santa);
  engine::Sprite& bubble = *santaInfo_.bubble;
  const engine::Size size = bubble.getContentSize();
  screen_parts::addPicture(bubble, "RV_SantaCoinIMG.png", {289, 262});
  screen_parts::addText(
      bubble, "Prestige Gives You More Speed & Coins. \nSo You  Should Work On Your \nPrestige, Too.",
      {276, 126}, {.size = 40, .box = {size.width - 20, size.height / 3}, .colour = kInfoInk});
  // Has to come after the picture and the text are added, or they would keep the default order and
  // not rise with the bubble.
  setGlobalZ(bubble, kInfoGlobalZ);
}

void Profile::CreateBuildingPopup() {
  buildingInfo_ = BuildInfoPopup("RV_BuildingPopupBG.png", {108, 266});
  engine::Sprite& bubble = *buildingInfo_.bubble;
  const engine::Size size = bubble.getContentSize();
  screen_parts::addText(
      bubble,
      "It's Okay To Start Again!! Because It's Better To Gain More Coins With Same Product. You Might "
      "Get A New Factory, Too.",
      {193, 147}, {.size = 40, .box = {size.width - 10, size.height - 50}, .colour = kInfoInk});
  setGlobalZ(bubble, kInfoGlobalZ);
}

// The bubble's visibility alone decides; the backdrop is only made transparent and never hidden.
// Both bubbles must have been built by CreateRevolutionPopup.
bool Profile::isInfoOpen() const {
  return santaInfo_.bubble->isVisible() || buildingInfo_.bubble->isVisible();
}

// The question marks are hidden so that no second popup can be asked for while this one is open.
// The bubble overshoots to 1.1 and settles at 1.0. Nothing follows the final 2 s pause, so the
// popup stays until a touch hides it.
void Profile::ShowInfo(InfoPopup& info) {
  santaQuestion_->setVisible(false);
  buildingQuestion_->setVisible(false);
  info.bubble->setVisible(true);
  if (info.santa) info.santa->setVisible(true);
  info.backdrop->runAction(engine::FadeTo::create(0.1, 255));
  info.bubble->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15, 1.1f),
                                                  engine::ScaleTo::create(0.15, 1.0f),
                                                  engine::DelayTime::create(2.0)));
}

// May be called on a popup that is already closed. Running actions have to be stopped, since a
// fade or scale still under way would go on changing the opacity or size after the reset. It also
// brings back both question marks, whichever popup is being hidden.
void Profile::HideInfo(InfoPopup& info) {
  santaQuestion_->setVisible(true);
  buildingQuestion_->setVisible(true);
  if (info.santa) info.santa->setVisible(false);
  info.backdrop->stopAllActions();
  info.backdrop->setOpacity(0);
  info.bubble->stopAllActions();
  info.bubble->setScale(0);
  info.bubble->setVisible(false);
}

// Hiding first puts the bubble back to scale 0, so a repeated request replays the opening. The
// order matters: hiding also shows the question marks, which ShowInfo must then hide.
void Profile::ShowSantaPopup() {
  HideSantaPopup();
  ShowInfo(santaInfo_);
}

void Profile::HideSantaPopup() { HideInfo(santaInfo_); }

void Profile::ShowBuildingPopup() {
  HideBuildingPopup();
  ShowInfo(buildingInfo_);
}

void Profile::HideBuildingPopup() { HideInfo(buildingInfo_); }

// Lets a touch that starts on the bar close an open info popup too, with the same delay and key as
// in onTouchesBegan. Moves and releases are ignored, so one drag asks for one hide at most.
void Profile::ScrollTap(engine::Widget*, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Began || !isInfoOpen()) return;
  scheduleOnce(
      [this](float) {
        HideSantaPopup();
        HideBuildingPopup();
      },
      0.05f, "HideInfo");
}

// Acts on release, so a press that is cancelled opens nothing. The visibility test turns away a
// release that arrives once the mark is hidden, as it is while a popup is open or the statistics
// page is shown.
void Profile::QuestionMarkPressed(engine::Widget* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  if (sender->getActionTag() != kQuestionMarkActionTag || !sender->isVisible()) return;
  TapEffect(sender);
  TapSound();
  scheduleOnce([this](float) { ShowBuildingPopup(); }, 0.1f, "ShowBuildingPopup");
}
