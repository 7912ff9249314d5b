// The staff popup's frame: set-up, name tables, tab bar with its marks, touch routing, closing and the
// first-opening walk-through.
#include <utility>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "factory/m3_popup.h"
#include "playscreen/playarea.h"
#include "state/factories.h"
#include "state/keys.h"
#include "ui/node_effects.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"
#include "ui/walk_through_hint.h"

namespace {

using engine::Color4B;

// Indexed by row slot, like the floor names below. A list that is too short would still compile
// and leave empty names at its end.
constexpr std::array<std::string_view, M3Popup::kRowCount> kManagerNames = {
    "Assembler",  "Operator",   "Fabricator",  "Machinist",  "Controller",
    "Technician", "Electrician", "Supervisor", "Quality Manager", "Plant Manager"};
constexpr std::array<std::string_view, M3Popup::kRowCount> kFloorNames = {
    "1st Floor", "2nd Floor", "3rd Floor", "4th Floor", "5th Floor",
    "6th Floor", "7th Floor", "8th Floor", "9th Floor", "10th Floor"};
// The first index of the product table is factory_, the second the row slot.
constexpr int kFactoryCount = 5;
// This popup's own list: factory 1 slot 6 and factory 2 slot 6 read differently on the play screen.
constexpr std::array<std::array<std::string_view, M3Popup::kRowCount>, kFactoryCount> kProductNames = {{
    {"Family Car", "Taxi Car", "Police Car", "Loading Car", "Rickshaw", "Towing Car", "Mini Truck", "JCB",
     "Fire Fighter Truck", "Bullet Train"},
    {"Blue T-Shirt", "Red T-Shirt", "Pocket T-Shirt", "Yellow T-Shirt", "Star T-Shirt", "Casual T-Shirt",
     "3 Star T-Shirt", "Blue Shirt", "Green T-Shirt", "Pink T-Shirt"},
    {"Tennis Ball", "Basket Ball", "Beach Ball", "Volley Ball", "Foot Ball", "Bowling Ball", "Baseball",
     "Kids Ball", "Cricket Ball", "Play Ball"},
    {"Orange Candy", "Blue Candy", "Strawberry Candy", "Blueberry Candy", "Candy Ball", "Lolipop", "Star Candy",
     "Candy Ring", "Triangle Candy", "Heart Candy"},
    {"Doll", "Dragon", "Duck", "Gun", "Skate Board", "Drum Rattle", "Teddy Bear", "Rocking Horse", "Train",
     "Stuffed Toy"},
}};

// By tab, in the order of M3Popup::Tab.
constexpr std::string_view kTabNames[] = {"Manager", "Prestige", "Mentor"};
constexpr engine::Vec2 kTabPlaces[] = {{103, 997}, {293, 997}, {481, 997}};
// The two arrays take their length from their initialisers, so a tab added to the enum without a
// name or a place is caught here.
static_assert(std::size(kTabNames) == M3Popup::kTabCount && std::size(kTabPlaces) == M3Popup::kTabCount,
              "one name and one place per staff tab");
constexpr Color4B kTabTextColour{118, 63, 17, 255};
constexpr Color4B kTabOutlineColour{89, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
// Measured from the tab's centre: the first tab at (103, 997) gets its mark at (173, 1012).
constexpr engine::Vec2 kMarkOffset{70, 15};
constexpr float kMarkPulseSeconds = 0.3f;
constexpr float kMarkPulseScale = 0.9f;
constexpr float kCloseTailSeconds = 0.1f;
// Marks the action that HoldPurchaseLock puts on background_, so isPurchasePending can tell it
// from the untagged delay a take-all run puts on the same node.
constexpr int kPendingPurchaseTag = 7201;

// Shown in this order, pointing at the Prestige, Mentor and Manager tabs in turn.
constexpr std::string_view kWalkThroughFirst = "Upgrade The Floor For More Profit Using Prestige Points";
constexpr std::string_view kWalkThroughSecond = "Hire A Mentor To Multiply The Profit";
constexpr std::string_view kWalkThroughThird =
    "Put The Manager In Each Floor For Automatic Manufacturing & Profit Increase";

// The tag set here is the record of which tab is selected; onTouchesBegan reads it to ignore taps
// on the open tab. Picture, tag and text colour must therefore change together.
void ShowTabSelected(engine::Sprite& tab, engine::Label& label, bool selected) {
  TPSprite::setTPTexture(&tab, selected ? "M3UpperTab_1.png" : "M3UpperTab_0.png");
  tab.setTag(selected ? M3Popup::kSelectedTabTag : M3Popup::kUnselectedTabTag);
  if (selected) {
    label.setTextColor(kWhite);
    label.enableOutline(kTabOutlineColour, 1);
  } else {
    label.setTextColor(kTabTextColour);
    // A tab selected once keeps its outline width.
    if (label.outline().enabled) label.enableOutline(kTabOutlineColour);
  }
}

}  // namespace

// The order of the calls matters: the name tables need factory_, the tabs need the names, and the
// checks need the marks, the carriers and the finished rows and cards.
bool M3Popup::init() {
  using namespace engine;
  SetUpScreen({.className = "M3Popup", .swallowTouches = false, .switchInputOn = true});

  backdrop_ = screen_parts::addBackdrop(*this, "PopupBlackscreen.png");
  backdrop_->setScaleX(1.4f);
  background_ = TPSprite::create("M3PopupBg.png");
  background_->setPosition(319, 487);
  addChild(background_);
  closeButton_ = TPSprite::create("PopupCloseBTN.png");
  closeButton_->setPosition(612, 963);
  addChild(closeButton_);

  BuildTabBar();
  // Saved records, product names and pictures are looked up with this number, so it has to be set
  // before the calls that follow.
  factory_ = getWhichFactory();
  getManagerData();
  getMachineData();
  CreateManagerTab();
  CreateMachineTab();
  CreateMentorTab();
  StartTabChecks();

  Store& store = engine::store();
  if (!store.getBool(state_keys::kM3WalkThroughDone)) {
    walkThroughTaps_ = 0;
    // The flag is stored now although the first hint appears only after the delay.
    scheduleOnce([this](float) { WalkThroughStart(); }, kWalkThroughDelaySeconds, "WalkThroughStart");
    // Written at once: a popup closed before the walk-through ends never shows it again.
    store.setBool(state_keys::kM3WalkThroughDone, true);
    store.flush();
  }
  // Keeps the Manager rows in step with the coin balance while the popup is open. The mentor cards
  // have their own refresh in CheckMentorExlmation.
  schedule([this](float) { CheckManagerPrize(); }, kCheckSeconds, "CheckManagerPrize");
  return true;
}

void M3Popup::getManagerData() {
  for (int s = 0; s < kRowCount; ++s) {
    managerNames_[s] = std::string(kManagerNames[s]);
    floorNames_[s] = std::string(kFloorNames[s]);
  }
}

// Must follow the assignment of factory_, which selects the product row. The Prestige rows and the
// mentor cards both use these names.
void M3Popup::getMachineData() {
  // getWhichFactory keeps its value within 0..4.
  const auto& names = kProductNames[static_cast<std::size_t>(factory_)];
  for (int s = 0; s < kRowCount; ++s) productNames_[s] = std::string(names[s]);
}

// Gives each tab three nodes: the tab itself, its exclamation mark, and an unseen carrier for the
// tab's repeating check.
void M3Popup::BuildTabBar() {
  using namespace engine;
  for (int i = 0; i < kTabCount; ++i) {
    const Vec2 place = kTabPlaces[i];
    Ref<Sprite> tab = TPSprite::create("M3UpperTab_0.png");
    tab->setPosition(place);
    tab->setTag(kUnselectedTabTag);
    addChild(tab);
    const Size size = tab->getContentSize();
    tabLabels_[i] = LabelCreate(tab.get(), MultiLanguage(std::string(kTabNames[i])), "BD_Cartoon_Shout_0.ttf",
                                {size.width / 2, size.height / 2 - 5}, 40, {size.width - 5, size.height - 10},
                                Label::Overflow::Shrink, TextHAlign::Center, TextVAlign::Center, kTabTextColour,
                                false);
    tabs_[i] = tab;

    Ref<Sprite> mark = TPSprite::create("TP_ExclamationMark.png");
    mark->setPosition(place.x + kMarkOffset.x, place.y + kMarkOffset.y);
    mark->setVisible(false);
    // Shrinks to 0.9 and grows back, 0.3 s each way. It keeps running while the mark is hidden, so
    // SetMark only has to change the visibility.
    mark->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kMarkPulseSeconds, kMarkPulseScale),
                                                           ScaleTo::create(kMarkPulseSeconds, 1.0f))));
    addChild(mark);
    marks_[i] = mark;

    // Holds the repeating check that StartTabChecks starts. Run on the tab itself, that endless
    // action would keep the tab from ever counting as idle, and onTouchesBegan would ignore its
    // taps.
    Ref<Sprite> carrier = TPSprite::create("TP_ExclamationMark.png");
    carrier->setVisible(false);
    carrier->setPosition(Vec2{100000, 100000});
    addChild(carrier);
    carriers_[i] = carrier;
  }
  // Matches CreateStaffTab, which leaves the Manager layer in place and parks the Prestige one.
  ShowTabSelected(*tabs_[indexOf(Tab::Manager)], *tabLabels_[indexOf(Tab::Manager)], true);
}

void M3Popup::StartTabChecks() {
  using namespace engine;
  // Listed in the order of Tab, since check i runs on carrier i.
  const std::array<std::function<void()>, kTabCount> checks = {[this] { CheckManagerExlmation(); },
                                                               [this] { CheckMachineExlmation(); },
                                                               [this] { CheckMentorExlmation(); }};
  // Each chain calls its check first and waits afterwards, so the marks are judged when the popup
  // opens and not one interval later.
  for (int i = 0; i < kTabCount; ++i) {
    // The carrier belongs to this popup, so its chain never outlives what it captured.
    carriers_[i]->runAction(
        RepeatForever::create(Sequence::create(CallFunc::create(checks[i]), DelayTime::create(kCheckSeconds))));
  }
}

void M3Popup::SetMark(Tab tab, bool shown) { marks_[indexOf(tab)]->setVisible(shown); }

// Only the top row is tested: the queue is meant to hold the cheapest row there, so if that one is
// out of reach, the others are too.
bool M3Popup::CheckManagerExlmation() {
  const bool shown = isStaffAffordable(Staff::Manager, TopSlot(Staff::Manager));
  SetMark(Tab::Manager, shown);
  return shown;
}

bool M3Popup::CheckMachineExlmation() {
  const bool shown = isStaffAffordable(Staff::Machine, TopSlot(Staff::Machine));
  SetMark(Tab::Prestige, shown);
  return shown;
}

// Mentor prices grow separately and the cards have no queue, so the cards are searched until an
// affordable one turns up.
bool M3Popup::CheckMentorExlmation() {
  // The cards follow the balance with the mark, so coupons from the exchange show on them at once.
  ResetMentorValue();
  bool shown = false;
  for (int card = 0; card < kRowCount && !shown; ++card) shown = isMentorAffordable(card);
  SetMark(Tab::Mentor, shown);
  return shown;
}

// The button tests form one chain, so a touch sets off at most one of them; the tabs are tested
// separately afterwards. Requiring an idle node makes a button ignore touches while an action,
// such as a delay, still runs on it.
bool M3Popup::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  const engine::Vec2 point = touch.getLocation();
  const auto idle = [](const engine::Node* node) { return node->getNumberOfRunningActions() == 0; };
  const auto takeAllReady = [&](Staff kind) {
    // The two take-all buttons have the same place within their layers, and parking the unselected
    // layer is what keeps them apart. The total dates from the last full redraw of the tab.
    const StaffTab& tab = tabOf(kind);
    return isTapped(tab.takeAllButton.get(), point, false) && idle(tab.takeAllButton.get()) &&
           tab.takeAllTotal > 0;
  };
  if (takeAllReady(Staff::Manager)) {
    StartTakeAll(Staff::Manager);
  } else if (takeAllReady(Staff::Machine)) {
    StartTakeAll(Staff::Machine);
  } else if (isTapped(couponButton_.get(), point, false) && idle(couponButton_.get())) {
    TapEffect(couponButton_.get());
    TapSound();
    OpenCouponExchange();
  } else if (isTapped(closeButton_.get(), point, false) && idle(closeButton_.get())) {
    TapEffect(closeButton_.get());
    TapSound();
    // Without a play screen this step is skipped and the popup still closes.
    if (Playarea* screen = playarea()) screen->BuyNextValueChange();
    runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelaySeconds),
                                       engine::CallFunc::create([this] { CloseStep(); }),
                                       engine::DelayTime::create(kCloseTailSeconds)));
  }
  for (int i = 0; i < kTabCount; ++i) {
    engine::Sprite* tab = tabs_[i].get();
    if (!isTapped(tab, point, false) || tab->getTag() == kSelectedTabTag || !idle(tab)) continue;
    PlaySFX("ui common tap_sub.mp3");
    // Counts tab changes, not touches: taps on the selected or a busy tab have been skipped above.
    // ResetUpperTab reads the count, so it must be raised first.
    ++walkThroughTaps_;
    ResetUpperTab(static_cast<Tab>(i));
  }
  return true;
}

void M3Popup::onTouchesMoved(engine::Touch& touch) { recordTouch(touch); }

void M3Popup::onTouchesEnded(engine::Touch& touch) { recordTouch(touch); }

void M3Popup::ResetUpperTab(Tab t) {
  const std::size_t selected = indexOf(t);
  // Stops Tab::Count or a larger value before it is used as an index; the present tab then stays
  // open.
  if (selected >= indexOf(Tab::Count)) {
    engine::logWarning("factory", engine::strprintf("staff tab %d does not exist; the tabs stay as they are",
                                                    static_cast<int>(t)));
    return;
  }
  // Layers are moved away rather than destroyed, so the timed refreshes can go on writing to their
  // labels. Clearing every tab first and then selecting one leaves exactly one tab selected.
  for (const engine::Ref<engine::Layer>& layer : tabLayers_) layer->setPosition(screen_parts::kParked);
  for (int i = 0; i < kTabCount; ++i) ShowTabSelected(*tabs_[i], *tabLabels_[i], false);
  ShowTabSelected(*tabs_[selected], *tabLabels_[selected], true);
  // Null before the first hint and after the last. The number of tab changes moves the
  // walk-through on, whichever tab was chosen: the first change shows the Mentor hint, the second
  // the Manager hint, and the third ends it.
  if (walkThrough_) {
    if (walkThroughTaps_ == 1) {
      walkThrough_->ShowM3PopupHint(this, tabs_[indexOf(Tab::Mentor)].get(), kWalkThroughSecond);
    } else if (walkThroughTaps_ == 2) {
      walkThrough_->ShowM3PopupHint(this, tabs_[indexOf(Tab::Manager)].get(), kWalkThroughThird);
    } else if (walkThroughTaps_ >= 3) {
      walkThrough_->removeFromParent();
      // Taking the node off the popup does not clear this reference, and the test above depends on
      // it being null.
      walkThrough_.reset();
    }
  }
  tabLayers_[selected]->setPosition(engine::Vec2{0, 0});
}

void M3Popup::WalkThroughStart() {
  walkThrough_ = WalkThroughHint::create();
  // If creation fails, walkThrough_ stays null and ResetUpperTab passes over the hints.
  if (!walkThrough_) return;
  addChild(walkThrough_);
  walkThrough_->ShowM3PopupHint(this, tabs_[indexOf(Tab::Prestige)].get(), kWalkThroughFirst);
}

// The play screen is found by starting from this popup, so it is told before the exit effect
// begins.
void M3Popup::CloseStep() {
  if (Playarea* screen = playarea()) screen->PopupCloseCallBack();
  PopupExitEffect(this);
}

Playarea* M3Popup::playarea() const { return Playarea::FindFrom(this); }

// Looks for the tagged hold alone, so the plain delay of a take-all run does not count as pending.
bool M3Popup::isPurchasePending() const { return background_->getActionByTag(kPendingPurchaseTag) != nullptr; }

// Puts a delay followed by the callback on background_. Both press handlers refuse to buy while
// that node has a running action, so the hold doubles as the lock, which ends by itself after the
// given seconds.
void M3Popup::HoldPurchaseLock(float seconds, std::function<void()> after) {
  auto hold = engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(after)));
  hold->setTag(kPendingPurchaseTag);
  background_->runAction(hold);
}

// The visible window has a fixed size; innerHeight sets how far it scrolls. The staff tabs know it
// in advance, while the mentor tab passes the window height and corrects it once its cards are
// measured.
engine::Ref<engine::ScrollView> M3Popup::CreateList(engine::Layer& layer, float innerHeight) {
  engine::Ref<engine::ScrollView> list = engine::ScrollView::create();
  list->setContentSize({kListWidth, kListHeight});
  list->setPosition(13, 102);
  list->setDirection(engine::ScrollView::Direction::Vertical);
  list->setBounceEnabled(true);
  list->setScrollBarEnabled(false);
  list->setInnerContainerSize({kListWidth, innerHeight});
  layer.addChild(list);
  return list;
}
