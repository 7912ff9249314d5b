// The achievements list: its rows, their complete and claimed looks, and the claim that pays at once.
#include "goals/achievement_popup.h"

#include <array>

#include "engine/actions.h"
#include "engine/clipping_node.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "goals/contest_rounds.h"
#include "state/achievements.h"
#include "state/keys.h"
#include "state/value_converter.h"
#include "ui/currency_effects.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

using screen_parts::addPicture;
using screen_parts::addText;

namespace {

// Builds the achievements list from two tables, shows the progress of each row and pays a reward
// when a claim button is released. The row index ties it together: it is the position in the
// joined tables, the number handed to the achievement state and the offset in the claim button's
// tag. init builds the panel and the list, Create_PlayArea fills it, and AchievementDoneAction
// then changes the look of finished rows. A claim runs from PurchaseButtonPressed to Claim, which
// pays and has ShowClaimed run shortly after. A running action on the backdrop is the lock that
// holds off taps meanwhile.
struct FixedRow {
  const char* name;
  const char* description;
  int diamonds;
};

// The position here is the achievement's number, used for its progress and its claim: row 0 is
// Cloth Factory, row 22 Prestige King. Moving a line would put its name and reward on another
// achievement's progress, and inserting one would also shift every coin row behind it.
constexpr std::array<FixedRow, 23> kFixedRows{{
    {"Cloth Factory", "Unlock Cloth Factory", 3},
    {"Toy Factory", "Unlock Toy Factory", 3},
    {"Candy Factory", "Unlock Candy Factory", 3},
    {"Ball Factory", "Unlock Ball Factory", 3},
    {"1st Floor", "Open 1st Floor Of Factory", 4},
    {"5th Floor", "Open 5th Floor Of Factory", 4},
    {"10th Floor", "Open 10th Floor Of Factory", 7},
    {"Prestige Welcome", "Rise Prestige For 1st Time", 10},
    {"Prestigious", "Rise Prestige For 5 Times", 13},
    {"Above All", "Rise Prestige For 10 Times", 13},
    {"Breaking Through", "Get 50 Breakthroughs", 12},
    {"Miles Away", "Get 100 Breakthroughs", 8},
    {"Upgrade Upgrade", "Get 150 Breakthroughs", 10},
    {"Super Breakthrough", "Get 250 Breakthroughs", 7},
    {"No Drainers", "Remove 5 Drainers", 11},
    {"Hate Drainers", "Remove 50 Drainers", 8},
    {"Forever", "Buy 1 Permanent Power-Up", 11},
    {"Trying All", "Use 5 Temporary Power-Ups", 9},
    {"Auto Tap", "Auto Tap In All The Floors", 10},
    {"Beginner", "Gain 500 Prestige Points", 7},
    {"Recognition", "Gain 1K Prestige Points", 9},
    {"Prestige Star", "Gain 1M Prestige Points", 9},
    {"Prestige King", "Gain 1B Prestige Points", 14},
}};

// Holds no goal amount: Entries reads that from the store and sets it into the format.
struct CoinRow {
  const char* name;
  int diamonds;
  // The description's format: its blanks differ from row to row.
  const char* format;
};

// Each of the four formats takes the verb, the goal and the noun. With "X" as the goal, kPlain
// gives "Make X Money"; the others add a blank at the end, a second one after "Make", or both.
constexpr const char* kPlain = "%s %s %s";
constexpr const char* kTrailing = "%s %s %s ";
constexpr const char* kWideTrailing = "%s  %s %s ";
constexpr const char* kWide = "%s  %s %s";

// Line s reads coin threshold s and becomes list row 23 + s, so "Let's Start" is row 23 and "Money
// Crush" row 43.
constexpr std::array<CoinRow, 21> kCoinRows{{
    {"Let's Start", 7, kPlain},        {"More Money", 8, kTrailing},         {"I need Money", 10, kTrailing},
    {"6 - Digit Money", 9, kTrailing}, {"Double Trouble", 12, kTrailing},    {"Millionaire", 11, kTrailing},
    {"Bike & Money", 10, kTrailing},   {"Racing Tracks", 13, kTrailing},     {"Middle Class", 10, kTrailing},
    {"Clinking Money", 8, kTrailing},  {"Trillionaire", 15, kWideTrailing},  {"Stable Profit", 10, kWideTrailing},
    {"Speed Dependent", 11, kWide},    {"Money Solvency", 12, kPlain},       {"Upper Middle Class", 12, kPlain},
    {"Increasing Digits", 12, kPlain}, {"Money Love", 15, kPlain},           {"The Gift Coins", 12, kPlain},
    {"Money Man", 13, kPlain},         {"I Got Some", 15, kPlain},           {"Money Crush", 17, kPlain},
}};

// 23 fixed and 21 coin rows make 44. A row added to one table stops the build until the state's
// count agrees.
static_assert(kFixedRows.size() + kCoinRows.size() == kAchievementCount);

// Rows from here on show a sliver of ring even at no progress.
constexpr int kFirstSliverRow = 31;
// In percent, so this is a hundredth of one percent. Only the ring gets it; the printed percentage
// keeps the real value.
constexpr float kSliverPercent = 0.01f;
constexpr float kComplete = 100;
constexpr engine::Color4B kRowText{71, 0, 8, 255};
constexpr engine::Color4B kClaimedText{0, 73, 89, 255};
constexpr float kCloseBusySeconds = 10;

// The row texts share this so that a long text shrinks into its box instead of running over its
// neighbours.
engine::Ref<engine::Label> RowLabel(engine::Node& parent, std::string_view text, float size, engine::Size box,
                                    engine::TextHAlign align) {
  auto label = addText(parent, text, {},
                       {.size = size,
                        .box = box,
                        .colour = kRowText,
                        .hAlign = align,
                        .overflow = engine::Label::Overflow::Shrink,
                        .allowSystemFont = true});
  label->enableBold();
  return label;
}

}  // namespace

std::vector<AchievementPopup::Entry> AchievementPopup::Entries() {
  std::vector<Entry> entries;
  entries.reserve(kFixedRows.size() + kCoinRows.size());
  for (const FixedRow& row : kFixedRows) entries.push_back({row.name, row.description, row.diamonds});
  for (std::size_t s = 0; s < kCoinRows.size(); ++s) {
    // Read at each build, so a goal that changes while the popup is open does not alter the text
    // already shown.
    const double goal = engine::store().getDouble(state_keys::coinAchievementThreshold(static_cast<int>(s)));
    const std::string description =
        engine::strprintf(kCoinRows[s].format, "Make", valueConverter(goal, false).c_str(), "Money");
    entries.push_back({kCoinRows[s].name, description, kCoinRows[s].diamonds});
  }
  return entries;
}

bool AchievementPopup::init() {
  SetUpScreen({.className = "AchievementPopup", .swallowTouches = true, .startVocal = false});
  backdrop_ = screen_parts::addBackdrop(*this, "Complete_PopupBg.png");
  const engine::Vec2 centre = screen_parts::windowCentre();
  const engine::Vec2 panelAt{centre.x, centre.y + 20};
  panel_ = addPicture(*this, "Achievement_popup.png", panelAt);
  // The list shows only inside the panel's opaque area.
  auto stencil = TPSprite::create("Achievement_popup.png");
  stencil->setPosition(panelAt);
  // The stencil is a child of the popup as well as the clip's mask; opacity 0 keeps it from being
  // drawn over the panel.
  stencil->setOpacity(0);
  addChild(stencil);
  auto clip = engine::ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.2f);
  clip->setName("AchievementClip");
  addChild(clip);
  close_ = addPicture(*this, "Achievement_CloseBtn.png", {600, 1050}, 100);
  close_->setName("AchievementClose");
  const engine::Size panel = panel_->getContentSize();
  addText(*panel_, "ACHIEVEMENT", {panel.width / 2, 867},
          {.font = "BD_Cartoon_Shout_0.ttf",
           .size = 65,
           .box = {360, 65},
           .colour = {118, 63, 18, 255},
           .outlineWidth = 3,
           .outline = {255, 229, 114, 255},
           .allowSystemFont = true});
  list_ = engine::ScrollView::create();
  list_->setDirection(engine::ScrollView::Direction::Vertical);
  list_->setContentSize({579, 795});
  list_->setPosition(33, 143);
  list_->setBounceEnabled(true);
  list_->setName("AchievementList");
  clip->addChild(list_);
  // Must come last: the rows are placed by the list's size, and the inner container takes its
  // width from the panel.
  Create_PlayArea();
  return true;
}

void AchievementPopup::Create_PlayArea() {
  entries_ = Entries();
  rows_.clear();
  // The rows get their full number before the first AddRow. AddRow counts positions down from
  // rowCount() and holds a reference into rows_, which growing the vector could invalidate.
  rows_.resize(entries_.size());
  for (int i = 0; i < rowCount(); ++i) AddRow(i);
  // One row height for each row: 44 rows of 186 give 8184, the same height from which AddRow
  // places its rows.
  list_->setInnerContainerSize({panel_->getContentSize().width - 20, static_cast<float>(rowCount()) * kRowHeight});
  list_->jumpToTop();
  AchievementDoneAction();
}

void AchievementPopup::AddRow(int i) {
  Row& row = rows_[static_cast<std::size_t>(i)];
  const Entry& entry = entries_[static_cast<std::size_t>(i)];
  row.background = TPSprite::create("Achievement_Tab1.png");
  // The container's y runs upwards, so the first row gets the highest place: with 44 rows, row 0
  // lies at 8184 - 96 = 8088 and row 43 at 186 - 96 = 90.
  row.background->setPosition(list_->getContentSize().width / 2,
                              static_cast<float>(rowCount() - i) * kRowHeight - 96);
  row.background->setName(engine::strprintf("AchievementRow%d", i));
  list_->addChild(row.background);
  engine::Sprite& back = *row.background;
  const float middle = back.getContentSize().height / 2;
  addPicture(back, "Achievement_icon.png", {64, middle});

  row.name = RowLabel(back, entry.name, 35, {225, 65}, engine::TextHAlign::Left);
  row.name->setAnchorPoint({0, 0.5f});
  row.name->setPosition(122, 102);
  row.description = RowLabel(back, entry.description + " ", 30, {225, 85}, engine::TextHAlign::Left);
  row.description->setAnchorPoint({0, 0.5f});
  row.description->setPosition(122, 41);

  const float progress = getAchivementProgress(i);
  row.ringBack = addPicture(back, "AchievementProgressBack.png", {496, middle});
  const engine::Size ringSize = row.ringBack->getContentSize();
  row.ring = engine::ProgressTimer::create("AchievementProgressFront.png");
  row.ring->setType(engine::ProgressTimer::Type::Radial);
  row.ring->setPosition(ringSize.width / 2, ringSize.height / 2);
  // At progress 0, row 30 keeps an empty ring while row 31 is drawn at 0.01. The raised value
  // stays far below kComplete, so it cannot make a row claimable.
  row.ring->setPercentage(i >= kFirstSliverRow && progress < kSliverPercent ? kSliverPercent : progress);
  row.ringBack->addChild(row.ring);
  engine::logInfo("goals", engine::strprintf("PErcentage=%d=%f", i, progress));
  row.percent = RowLabel(*row.ringBack, engine::strprintf("%.2f%%", progress), 40, {83, 65},
                         engine::TextHAlign::Center);
  row.percent->setPosition(ringSize.width / 2, ringSize.height / 2 - 5);

  row.claim = engine::Button::create("AchievementClaimBtn.png", "AchievementClaimBtn.png", "AchievementClaimBtn.png");
  row.claim->setPosition(495, 77);
  row.claim->setTag(kClaimTagBase + i);
  // Opacity doubles as the "may be claimed" mark: PurchaseButtonPressed accepts 255 only, so a row
  // that AchievementDoneAction leaves alone cannot be claimed through its invisible button.
  row.claim->setOpacity(0);
  row.claim->addTouchEventListener(
      [this](engine::Widget* sender, engine::Widget::TouchEventType type) { PurchaseButtonPressed(sender, type); });
  back.addChild(row.claim);
  const engine::Size button = row.claim->getContentSize();
  row.claimLabel = addText(*row.claim, "Claim", screen_parts::centreOf(*row.claim),
                           {.size = 40,
                            .box = {button.width - 10, button.height - 10},
                            .colour = {0, 0, 0, 255},
                            .overflow = engine::Label::Overflow::None,
                            .allowSystemFont = true});
  row.claimLabel->setOpacity(0);

  row.tick = addPicture(back, "Achevementright.png", {500, middle - 20});
  // Scale 0 hides the tick until ShowClaimed grows it or sets it to full size.
  row.tick->setScale(0);
  row.diamond = addPicture(back, "AchivementDiamondDeSelected.png", {385, 96.59f});
  row.reward = RowLabel(*row.diamond, engine::strprintf("X%d", entry.diamonds), 30, {100, 100},
                        engine::TextHAlign::Left);
  row.reward->setAnchorPoint({0, 0.5f});
  row.reward->setPosition(5.44f, -23.36f);
}

// Expects rows fresh from AddRow. It reads completeness from the ring's percentage, not from the
// state again, so the ring must be set first. Incomplete rows keep the look AddRow gave them.
void AchievementPopup::AchievementDoneAction() {
  for (int i = 0; i < rowCount(); ++i) {
    if (ring(i)->getPercentage() < kComplete) continue;
    if (isAchievementClaimed(i)) {
      ShowClaimed(i, false);
      continue;
    }
    const Row& row = at(i);
    row.claim->setOpacity(255);
    row.claimLabel->setOpacity(255);
    TPSprite::setTPTexture(row.diamond.get(), "AchivementDiamondSelected.png");
    row.diamond->setOpacity(255);
    // The ring and the claim button share one place in the row, at x 496 and 495, so the ring is
    // moved away when the button shows.
    row.ringBack->setPosition(screen_parts::kParked);
  }
}

// Used both for rows claimed before the popup opened and for a fresh claim. It changes only the
// look; the claim itself must already be recorded.
void AchievementPopup::ShowClaimed(int i, bool animated) {
  const Row& row = at(i);
  // Moving the button away also ends its use, since its opacity may still be 255 from the time it
  // was claimable.
  row.claim->setPosition(screen_parts::kParked);
  row.ringBack->setPosition(screen_parts::kParked);
  if (animated) {
    row.tick->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3, 1)));
  } else {
    row.tick->setScale(1);
  }
  TPSprite::setTPTexture(row.diamond.get(), "AchivementDiamondSelected.png");
  row.diamond->setOpacity(0);
  // The label is the picture's child and keeps its own opacity, so it stays readable.
  row.reward->setString(MultiLanguage("Claimed"));
  row.reward->setDimensions(150, 150);
  row.reward->setTextColor(kClaimedText);
  row.reward->setPosition(3, 12);
  TPSprite::setTPTexture(row.background.get(), "Achievement_Tab2.png");
}

// The backdrop's actions are the lock, so an action put on it for any other purpose, such as a
// fade, would block taps too.
bool AchievementPopup::isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

void AchievementPopup::PurchaseButtonPressed(engine::Widget* sender, engine::Widget::TouchEventType type) {
  if (type != engine::Widget::TouchEventType::Ended || sender == nullptr) return;
  // Undoes the tag given in AddRow: 10005 gives row 5. The range test has to come before at(i),
  // which throws for an index outside the rows, and the pointer test turns away another widget
  // that carries a matching tag.
  const int i = sender->getTag() - kClaimTagBase;
  if (i < 0 || i >= rowCount() || sender != at(i).claim.get()) return;
  // A just claimed button stays at 255 until its look changes, so the busy test is what stops a
  // second claim in that gap.
  if (isBusy() || sender->getOpacity() != 255) return;
  Claim(i);
}

void AchievementPopup::Claim(int i) {
  const Row& row = at(i);
  PurchaseButtonSound();
  // Sound and effect come before the claim is tried, so a refused claim is heard as well. It then
  // returns with the row unchanged and no wait started, and the button can be pressed again.
  TapEffect(row.claim.get());
  // The diamonds are paid here with the claim flag; the flying icons only show where they went.
  if (!ClaimAchievement(i, entry(i).diamonds)) {
    engine::logWarning("goals", engine::strprintf("achievement %d cannot be claimed; nothing paid", i));
    return;
  }
  ItemGotoPanelEffect(this, CurrencyKind::Diamonds, 0, convertToNodeSpace(row.diamond->convertToWorldSpaceAR({})));
  // The look changes after 0.3 s and the lock lasts 0.4 s, so the button is gone before taps count
  // again. The action runs on the popup itself, so it does not outlive the object it captures.
  runAction(engine::Sequence::create(engine::DelayTime::create(kClaimLookDelaySeconds),
                                     engine::CallFunc::create([this, i] { ShowClaimed(i, true); })));
  // Clearing first leaves exactly one wait, so the lock ends 0.4 s after this claim.
  backdrop_->stopAllActions();
  backdrop_->runAction(engine::DelayTime::create(kClaimBusySeconds));
}

bool AchievementPopup::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  // Returns true in every case, also when busy or when the tap misses the close button.
  if (isBusy() || !isTapped(close_.get(), touch.getLocation(), false)) return true;
  TapEffect(close_.get());
  TapSound();
  // The 10 s wait is far longer than the 0.4 s until removal, so neither a second close nor a
  // claim can start in between.
  backdrop_->runAction(engine::DelayTime::create(kCloseBusySeconds));
  runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelaySeconds), engine::RemoveSelf::create()));
  return true;
}
