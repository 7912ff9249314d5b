// The shop's shell: set-up, the three tabs and their walk-through, touch dispatch and the close.
#include "offers/bdp_shop.h"

#include "engine/actions.h"
#include "engine/store.h"
#include "offers/bdp_shop_layout.h"
#include "playscreen/playarea.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/tp_sprite.h"

namespace {

using screen_parts::addPicture;
using screen_parts::addText;

constexpr float kBackdropStretchX = 1.4f;
constexpr double kWalkThroughDelaySeconds = 0.5;
constexpr double kCloseDelaySeconds = 0.5;
// Above the tabs at depth 2 and the close button at depth 5, so the hint is drawn over both.
constexpr int kWalkThroughDepth = 1000;
// By tab, in the order of BDP_Shop::Tab; the node names are for the runner's selectors.
constexpr const char* kTabNames[] = {"Booster", "Diamond", "Super Card"};
constexpr const char* kTabNodeNames[] = {"BoosterTab", "DiamondTab", "SuperCardTab"};
static_assert(std::size(kTabNames) == BDP_Shop::kTabCount && std::size(kTabNodeNames) == BDP_Shop::kTabCount,
              "one name and one node name per shop tab");

std::size_t indexOf(BDP_Shop::Tab tab) { return static_cast<std::size_t>(tab); }
constexpr engine::Color4B kTabPlainColour{120, 60, 20, 255};
constexpr engine::Color4B kTabSelectedColour{255, 255, 255, 255};

}  // namespace

engine::Ref<BDP_Shop> BDP_Shop::create() { return createScreen<BDP_Shop>(); }

// Builds the shop with the Booster tab marked as selected; the caller then picks the tab to show
// through BDP_WhichShopOpen.
bool BDP_Shop::init() {
  ReportScreen(className());
  InstallKeyBack();
  InstallTouchListener(false);

  const engine::Vec2 centre = screen_parts::windowCentre();
  backdrop_ = addPicture(*this, "PopupBlackscreen.png", centre);
  backdrop_->setScaleX(kBackdropStretchX);
  panel_ = addPicture(*this, "M3PopupBg.png", centre);
  close_ = addPicture(*this, "PopupCloseBTN.png", {600, 985}, 5);
  close_->setName("ShopClose");

  for (int t = 0; t < kTabCount; ++t) {
    // Tab centres lie 180 apart, at x = 110, 290 and 470, with the close button at 600.
    const auto i = static_cast<std::size_t>(t);
    // Narrowed a little, so the close button beside them stays clear of the top panel.
    tabs_[i] = addPicture(*this, "M3UpperTab_0.png", {110.0f + 180.0f * static_cast<float>(t), shop_layout::kTabY}, 2);
    tabs_[i]->setScale(0.9f);
    // The tag records whether a tab is selected; TabTapped reads it, so it has to change together
    // with the picture and the text colour.
    tabs_[i]->setTag(kTabTag);
    tabs_[i]->setName(kTabNodeNames[i]);
    tabLabels_[i] = addText(*tabs_[i], kTabNames[i], screen_parts::centreOf(*tabs_[i]),
                            {.font = "BD_Cartoon_Shout_0.ttf", .size = 40, .box = {190, 60}, .colour = kTabPlainColour});
  }
  // Selected by hand because ResetUpperTab moves the pages, which the build steps below have yet
  // to create.
  tabs_[0]->setTag(kSelectedTabTag);
  TPSprite::setTPTexture(tabs_[0].get(), "M3UpperTab_1.png");
  tabLabels_[0]->setTextColor(kTabSelectedColour);

  // ResetUpperTab and shownTab use the booster page and both free pages without a null check, so
  // these steps must have built them before either is called.
  GetBoosterData();
  CreateBoosterTab();
  CreateDimondTab();
  CreatePrestigeTab();
  CreateVideoPopup();
  return true;
}

void BDP_Shop::BDP_WhichShopOpen(Tab tab) {
  ResetUpperTab(tab);
  engine::Store& store = engine::store();
  // Opening on the Diamond tab leaves the flag unset, so a later opening on another tab can still
  // start the walk-through.
  if (tab == Tab::Diamond || store.getBool(state_keys::kShopWalkThroughDone)) return;
  scheduleOnce([this](float) { StartWalkThrough(); }, kWalkThroughDelaySeconds, "StartWalkThrough");
  // Set when it starts, so an interrupted walk-through is not repeated.
  store.setBool(state_keys::kShopWalkThroughDone, true);
  store.flush();
}

void BDP_Shop::StartWalkThrough() {
  hint_ = WalkThroughHint::create();
  // Without a hint the walk-through is simply left out, and ResetUpperTab skips its hint block.
  if (!hint_) return;
  addChild(hint_, kWalkThroughDepth);
  hint_->ShowBDPPopupHint(this, tabs_[indexOf(Tab::Diamond)].get(), "Get Free Diamonds, Here");
}

// Parks all pages and then moves the chosen one to (0, 0), so one page at most is in view. A tab
// without a free row falls back to Booster for both the page and the highlighted tab.
void BDP_Shop::ResetUpperTab(Tab tab) {
  const std::optional<FreeRowKind> free = freeRowOn(tab);
  const Tab shown = free ? tab : Tab::Booster;
  boosterPage_->setPosition(screen_parts::kParked);
  for (FreeRow& row : freeRows_) row.page->setPosition(screen_parts::kParked);
  for (int t = 0; t < kTabCount; ++t) {
    const auto i = static_cast<std::size_t>(t);
    const bool selected = i == indexOf(shown);
    TPSprite::setTPTexture(tabs_[i].get(), selected ? "M3UpperTab_1.png" : "M3UpperTab_0.png");
    tabs_[i]->setTag(selected ? kSelectedTabTag : kTabTag);
    tabLabels_[i]->setTextColor(selected ? kTabSelectedColour : kTabPlainColour);
  }
  // The step counts tab changes, whichever tab was chosen. With the hint up from the start, the
  // first change points at Super Card, the second at Booster, and the third removes the hint.
  if (hint_) {
    if (walkThroughStep_ == 1) {
      hint_->ShowBDPPopupHint(this, tabs_[indexOf(Tab::SuperCard)].get(), "Shop Some Super Cards, Here");
    } else if (walkThroughStep_ == 2) {
      hint_->ShowBDPPopupHint(this, tabs_[indexOf(Tab::Booster)].get(), "Here, You Will Find Some Awesome Permanent Boosters");
    } else if (walkThroughStep_ > 2) {
      hint_->removeFromParent();
      // Dropping the reference makes later tab changes skip this block.
      hint_.reset();
    }
  }
  engine::Node* page = free ? freeRow(*free).page.get() : boosterPage_.get();
  page->setPosition(0, 0);
}

// The page positions are the only record of the shown tab. The exact comparison works because
// ResetUpperTab sets precisely (0, 0); if neither free page is there, the answer is Booster.
BDP_Shop::Tab BDP_Shop::shownTab() const {
  for (const FreeRowKind kind : kAllFreeRows) {
    if (freeRow(kind).page->getPosition() == engine::Vec2{0, 0}) return tabOf(kind);
  }
  return Tab::Booster;
}

// Tab::Count has index 3, past the three tabs, and so gives null.
engine::Sprite* BDP_Shop::tab(Tab t) const { return indexOf(t) < tabs_.size() ? tabs_[indexOf(t)].get() : nullptr; }

bool BDP_Shop::onTouchesBegan(engine::Touch& touch) {
  ScreenLayer::onTouchesBegan(touch);
  const engine::Vec2 point = touch.getLocation();
  // While the video question is up it takes every touch, so the tabs and the close button beneath
  // do not react.
  if (isVideoPopupShown()) {
    VideoPopupTapped(point);
    return true;
  }
  if (TabTapped(point)) return true;
  if (isTapped(close_.get(), point, false) && close_->getNumberOfRunningActions() == 0) CloseTapped();
  return true;
}

bool BDP_Shop::TabTapped(engine::Vec2 point) {
  for (int t = 0; t < kTabCount; ++t) {
    engine::Sprite* tabSprite = tabs_[static_cast<std::size_t>(t)].get();
    if (!isTapped(tabSprite, point, false)) continue;
    // Tapping the tab already shown makes no sound and does not move the walk-through on; the same
    // goes for a tab still running an action.
    if (tabSprite->getTag() != kSelectedTabTag && tabSprite->getNumberOfRunningActions() == 0) {
      PlaySFX("ui common tap_sub.mp3");
      // Raised before ResetUpperTab, which picks the next hint from the new value.
      ++walkThroughStep_;
      ResetUpperTab(static_cast<Tab>(t));
    }
    // A tab that was hit uses up the tap even if nothing changed, so the close button is not tried
    // as well.
    return true;
  }
  return false;
}

void BDP_Shop::CloseTapped() {
  using namespace engine;
  tapFeedback(close_.get());
  // The wait runs on the shop, not on the button. Afterwards the play screen is told first, while
  // the shop is still attached and can find it as its parent; without a play screen just the exit
  // effect runs.
  runAction(Sequence::create(DelayTime::create(kCloseDelaySeconds), CallFunc::create([this] {
                               if (Playarea* playarea = shop_parts::parentPlayarea(*this)) playarea->PopupCloseCallBack();
                               PopupExitEffect(this);
                             })));
}
