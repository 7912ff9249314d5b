// The Manager and Prestige tabs: ten rows each as a queue with the cheapest row on top, single
// purchases, take-all runs and the refreshes.
#include <cmath>

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "factory/m3_popup.h"
#include "playscreen/playarea.h"
#include "state/achievements.h"
#include "state/currency.h"
#include "state/keys.h"
#include "state/staff.h"
#include "state/write_steps.h"
#include "ui/node_effects.h"
#include "ui/number_format.h"
#include "ui/screen_parts.h"
#include "ui/sounds.h"
#include "ui/texts.h"
#include "ui/tp_sprite.h"

// The saved records of one staff kind, and how it is paid and priced; filled by name, so two
// fields of one type cannot trade places unseen.
struct StaffBook {
  // In these functions f is the factory and i the row slot. A slot stays with its manager or
  // product for good; only its saved y changes as the queue moves.
  double (*price)(int f, int i);
  // Names the price's record for the price guard, which is given the key together with the value.
  std::string (*priceKey)(int f, int i);
  void (*setPrice)(int f, int i, double price);
  int (*level)(int f, int i);
  void (*setLevel)(int f, int i, int level);
  int (*tag)(int f, int i);
  float (*posY)(int f, int i);
  void (*setPosY)(int f, int i, float y);
  // Top and bottom hold slot numbers, not heights. BuyStaff rewrites both after moving the rows,
  // so they follow the saved y values.
  int (*top)(int f);
  void (*setTop)(int f, int slot);
  int (*bottom)(int f);
  void (*setBottom)(int f, int slot);
  // Balance and charge must belong to the same currency, since affordability is judged on one and
  // paid through the other.
  double (*balance)();
  void (*charge)(double amount);
  // A new price is the bottom row's times a draw in [growthLow, growthHigh].
  double growthLow;
  double growthHigh;
};

namespace {

using engine::Color4B;

// Managers are paid in coins. With a bottom price of 1000, the next price falls between about 2000
// and 2200.
constexpr StaffBook kManagerBook{
    .price = getManagerPrize,
    .priceKey = state_keys::managerPrice,
    .setPrice = setManagerPrize,
    .level = getManagerLevel,
    .setLevel = setManagerLevel,
    .tag = getManagerTag,
    .posY = getManagerPosY,
    .setPosY = setManagerPosY,
    .top = getTopManager,
    .setTop = setTopManager,
    .bottom = getBottomManager,
    .setBottom = setBottomManager,
    .balance = getTotalCoin,
    .charge = DECTotalCoin,
    .growthLow = 2.0,
    .growthHigh = 2.2,
};
// Machines are paid in prestige points and grow more slowly: a bottom price of 1000 leads to
// between about 1400 and 1600.
constexpr StaffBook kMachineBook{
    .price = getMachinePrize,
    .priceKey = state_keys::machinePrice,
    .setPrice = setMachinePrize,
    .level = getMachineLevel,
    .setLevel = setMachineLevel,
    .tag = getMachineTag,
    .posY = getMachinePosY,
    .setPosY = setMachinePosY,
    .top = getTopMachine,
    .setTop = setTopMachine,
    .bottom = getBottomMachine,
    .setBottom = setBottomMachine,
    .balance = getTotalCurrentPrestige,
    .charge = DECTotalCurrentPrestige,
    .growthLow = 1.4,
    .growthHigh = 1.6,
};
// In the order of M3Popup::Staff.
constexpr const StaffBook* kBooks[] = {&kManagerBook, &kMachineBook};

// The height a row rises in BuyStaff. Ten rows stacked at this pitch from 112 reach 112 + 9 * 162
// = 1570, which lies within the inner height of 10 * 165 = 1650.
constexpr float kRowPitch = 162;
constexpr float kBottomRowY = 112;
constexpr float kInnerRowHeight = 165;
constexpr engine::Vec2 kPanelPlace{313, 884};
constexpr engine::Vec2 kTakeAllPlace{503, 884};

constexpr Color4B kNameColour{70, 0, 5, 255};
constexpr Color4B kNameColourBuyable{10, 76, 94, 255};
constexpr Color4B kPriceColour{76, 76, 76, 255};
constexpr Color4B kPriceColourBuyable{98, 50, 14, 255};
constexpr Color4B kTakeAllLabelColour{0, 94, 14, 255};
constexpr Color4B kTakeAllOutline{150, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kGreyText{26, 26, 26, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace

// Uses the enum value as the index, so kBooks must keep the order of Staff; the assertion checks
// the count but not the order.
const StaffBook& M3Popup::bookOf(Staff kind) {
  static_assert(std::size(kBooks) == kStaffKinds, "one staff book per staff kind");
  return *kBooks[static_cast<std::size_t>(kind)];
}

// These named methods only fix the staff kind; the shared methods below do the work through the
// matching book.
void M3Popup::CreateManagerTab() { CreateStaffTab(Staff::Manager); }
void M3Popup::CreateMachineTab() { CreateStaffTab(Staff::Machine); }
void M3Popup::ResetManagerPOS() { ResetStaffTab(Staff::Manager); }
void M3Popup::ResetMachinePOS() { ResetStaffTab(Staff::Machine); }
// Goes straight to a step, without the pending-purchase test, the sound and the background hold
// that StartTakeAll adds.
void M3Popup::ManagerTakeAll() { TakeAllStep(Staff::Manager); }
void M3Popup::MachineTakeAll() { TakeAllStep(Staff::Machine); }

void M3Popup::ManagerHolderPressed(engine::Widget* sender, TouchType type) { StaffPressed(Staff::Manager, sender, type); }
void M3Popup::MachineHolderPressed(engine::Widget* sender, TouchType type) { StaffPressed(Staff::Machine, sender, type); }

// Brings a stored slot into the range of the rows arrays: -3 becomes 0 and, with ten rows, 12
// becomes 9. The warning is given once per popup, whichever slot was bad, because the mark checks
// ask again at every interval. The stored value itself is left alone.
int M3Popup::RowSlot(int stored, const char* what) {
  if (stored >= 0 && stored < kRowCount) return stored;
  if (!badSlotReported_) {
    badSlotReported_ = true;
    engine::logWarning("factory", engine::strprintf("stored %s slot %d is outside the %d rows; using the nearest row",
                                                    what, stored, kRowCount));
  }
  return stored < 0 ? 0 : kRowCount - 1;
}

int M3Popup::TopSlot(Staff kind) {
  return RowSlot(bookOf(kind).top(factory_), kind == Staff::Manager ? "top manager" : "top machine");
}

int M3Popup::BottomSlot(Staff kind) {
  return RowSlot(bookOf(kind).bottom(factory_), kind == Staff::Manager ? "bottom manager" : "bottom machine");
}

// The guard is asked first, so a price it rejects is never compared with the balance. A balance
// equal to the price is enough. This reads the current records, not the row's look.
bool M3Popup::isStaffAffordable(Staff kind, int slot) const {
  const StaffBook& book = bookOf(kind);
  const double price = book.price(factory_, slot);
  return priceGuard_.isUsable(price, book.priceKey(factory_, slot)) && book.balance() >= price;
}

// Builds either tab from the same code; the kind chooses the book, the pictures and a few sizes.
// The names must have been loaded already, because the rows take their texts from them.
void M3Popup::CreateStaffTab(Staff kind) {
  using namespace engine;
  const bool managers = kind == Staff::Manager;
  StaffTab& tab = tabOf(kind);
  tab.layer = Layer::create();
  addChild(tab.layer);
  if (!managers) tab.layer->setPosition(screen_parts::kParked);
  tabLayers_[indexOf(managers ? Tab::Manager : Tab::Prestige)] = tab.layer;

  tab.list = CreateList(*tab.layer, kInnerRowHeight * kRowCount);

  tab.panel = TPSprite::create("M3GreenPanel.png");
  tab.panel->setPosition(kPanelPlace);
  tab.layer->addChild(tab.panel);
  tab.takeAllLabel = LabelCreate(tab.panel.get(), "", "BD_Cartoon_Shout_0.ttf", {206, 48}, 40, {360, 65},
                                 Label::Overflow::Shrink, TextHAlign::Left, TextVAlign::Center,
                                 kTakeAllLabelColour, false);
  tab.takeAllButton = TPSprite::create("M3TakeBTN.png");
  tab.takeAllButton->setPosition(kTakeAllPlace);
  tab.layer->addChild(tab.takeAllButton);
  const Size buttonSize = tab.takeAllButton->getContentSize();
  tab.takeAllText = LabelCreate(tab.takeAllButton.get(), MultiLanguage("Take All"), "BD_Cartoon_Shout_0.ttf",
                                screen_parts::centreOf(*tab.takeAllButton), 40,
                                {buttonSize.width - 20, buttonSize.height - 30}, Label::Overflow::Shrink,
                                TextHAlign::Center, TextVAlign::Center, kWhite, false);
  tab.takeAllText->enableOutline(kTakeAllOutline, 2);
  tab.takeAllText->setTag(managers ? kManagerTakeAllTextTag : kPrestigeTakeAllTextTag);

  // Cleared before the loop, because ApplyRowLook adds the price of each buyable row to it.
  tab.takeAllTotal = 0;
  for (int s = 0; s < kRowCount; ++s) {
    StaffRow& row = tab.rows[s];
    row.button = Button::create("M3ManagerPanel.png", "M3ManagerPanel.png", "M3ManagerPanel.png");
    // The height comes from the saved record, so a queue rearranged by earlier purchases reappears
    // in the same order.
    row.button->setPosition(kListWidth / 2, bookOf(kind).posY(factory_, s));
    row.button->setActionTag(kNotBuyable);
    // The handler gets no slot: StaffPressed works it out from the button's tag, which
    // ApplyRowLook sets.
    row.button->addTouchEventListener([this, kind](Widget* sender, TouchType type) {
      if (kind == Staff::Manager) {
        ManagerHolderPressed(sender, type);
      } else {
        MachineHolderPressed(sender, type);
      }
    });
    tab.list->addChild(row.button);
    if (managers) {
      row.picture = TPSprite::create(strprintf("ManagerIMG_%d.png", s));
      row.picture->setPosition(57, 65);
    } else {
      row.picture = TPSprite::create("MachineProductThumb_0.png");
      row.picture->setPosition(57, 65);
      Ref<Sprite> product = TPSprite::create(strprintf("PAStoreImg_%d_%d.png", factory_, s));
      const Size thumb = row.picture->getContentSize();
      product->setPosition(thumb.width / 2, thumb.height / 2);
      row.picture->addChild(product);
    }
    row.button->addChild(row.picture);
    const std::string& name = managers ? managerNames_[s] : productNames_[s];
    row.name = LabelCreate(row.button.get(), MultiLanguage(name), "OtherFontBold.ttf", {127, 100}, 40, {250, 40},
                           Label::Overflow::Shrink, TextHAlign::Left, TextVAlign::Center, kNameColour, false);
    row.name->setAnchorPoint({0, 0.5f});
    row.description = LabelCreate(row.button.get(), DescriptionOf(kind, s), "OtherFontBold.ttf", {127, 42}, 40,
                                  {250, 60}, Label::Overflow::Shrink, TextHAlign::Left, TextVAlign::Center,
                                  kNameColour, false);
    row.description->setAnchorPoint({0, 0.5f});
    row.pricePicture = TPSprite::create("ManagerPrizeBTN_0.png");
    row.pricePicture->setPosition(483, 61);
    row.button->addChild(row.pricePicture);
    if (managers) {
      row.currencyIcon = TPSprite::create("ManagerPrizeDoller_0.png");
      row.currencyIcon->setPosition(38, 49);
    } else {
      row.currencyIcon = TPSprite::create("MachinePrizeDollerNew_0.png");
      row.currencyIcon->setPosition(43, 45);
      row.currencyIcon->setScale(0.9f);
    }
    row.pricePicture->addChild(row.currencyIcon);
    const Size priceSize = row.pricePicture->getContentSize();
    const Size priceBox = managers ? Size{priceSize.width - 80, priceSize.height - 45}
                                   : Size{priceSize.width - 90, priceSize.height - 50};
    row.price = LabelCreate(row.pricePicture.get(), "", "BD_Cartoon_Shout_0.ttf", {127, 45},
                            managers ? 30.0f : 28.0f, priceBox, Label::Overflow::Shrink, TextHAlign::Center,
                            TextVAlign::Center, kPriceColour, false);
    row.price->setString(valueConverter(bookOf(kind).price(factory_, s), false));
    ApplyRowLook(kind, s, true);
  }
  // Has to wait for the whole loop, since the label and the button's look show the finished total.
  ApplyTakeAllLook(kind);
}

// Describes what the next purchase brings, so it must agree with BuyStaff. A manager at level 1
// offers auto collection, and at level 3 it reads "Earnings x3". A machine at level 1 reads "x2",
// because BuyStaff multiplies machines by level + 1.
std::string M3Popup::DescriptionOf(Staff kind, int slot) const {
  const int level = bookOf(kind).level(factory_, slot);
  if (kind == Staff::Manager) {
    const std::string floor = MultiLanguage(floorNames_[slot]);
    if (level == 1) return MultiLanguage(engine::strprintf("Auto Collect For %s", floor.c_str()));
    return MultiLanguage(engine::strprintf("%s Earnings x%d", floor.c_str(), level));
  }
  const std::string product = MultiLanguage(productNames_[slot]);
  return MultiLanguage(engine::strprintf("%s Earnings x%d", product.c_str(), level + 1));
}

// Sets colours, pictures and tag from one affordability result. Pass countTotal as true only after
// clearing the tab's total, or the same prices are added again.
void M3Popup::ApplyRowLook(Staff kind, int slot, bool countTotal) {
  StaffTab& tab = tabOf(kind);
  StaffRow& row = tab.rows[slot];
  const StaffBook& book = bookOf(kind);
  const bool buyable = isStaffAffordable(kind, slot);
  const char* panel = buyable ? "M3ManagerPanel_1.png" : "M3ManagerPanel.png";
  row.button->loadTextures(panel, panel, panel);
  // Only a buyable row carries its own tag. StaffPressed finds the row by it, and TakeAllStep
  // takes kNotBuyable on the top row as the sign to stop.
  row.button->setActionTag(buyable ? book.tag(factory_, slot) : kNotBuyable);
  row.name->setTextColor(buyable ? kNameColourBuyable : kNameColour);
  row.description->setTextColor(buyable ? kNameColourBuyable : kNameColour);
  TPSprite::setTPTexture(row.pricePicture.get(), buyable ? "ManagerPrizeBTN_1.png" : "ManagerPrizeBTN_0.png");
  if (kind == Staff::Manager) {
    TPSprite::setTPTexture(row.currencyIcon.get(), buyable ? "ManagerPrizeDoller_1.png" : "ManagerPrizeDoller_0.png");
  } else {
    TPSprite::setTPTexture(row.currencyIcon.get(),
                           buyable ? "MachinePrizeDollerNew_1.png" : "MachinePrizeDollerNew_0.png");
    TPSprite::setTPTexture(row.picture.get(), buyable ? "MachineProductThumb_1.png" : "MachineProductThumb_0.png");
  }
  row.price->setTextColor(buyable ? kPriceColourBuyable : kPriceColour);
  if (countTotal && buyable) tab.takeAllTotal += book.price(factory_, slot);
}

void M3Popup::ApplyTakeAllLook(Staff kind) {
  StaffTab& tab = tabOf(kind);
  // The same condition that onTouchesBegan asks for, so the button looks ready exactly when the
  // total allows a run.
  const bool ready = tab.takeAllTotal > 0;
  TPSprite::setTPTexture(tab.takeAllButton.get(), ready ? "M3TakeBTN.png" : "M3TakeBTN_1.png");
  tab.takeAllText->setTextColor(ready ? kWhite : kGreyText);
  tab.takeAllText->enableOutline(ready ? kTakeAllOutline : kBlack, 2);
  const char* format = kind == Staff::Manager ? "Use $%s To Purchase All Managers In A Single Tap"
                                              : "Use $%s To Purchase All Upgrades In A Single Tap";
  tab.takeAllLabel->setString(
      MultiLanguage(engine::strprintf(format, valueConverter(tab.takeAllTotal, false).c_str())));
}

// Redraws the tab from the saved records: places, texts, looks and total. BuyStaff changes records
// only, so a purchase becomes fully visible through this call.
void M3Popup::ResetStaffTab(Staff kind) {
  StaffTab& tab = tabOf(kind);
  const StaffBook& book = bookOf(kind);
  tab.takeAllTotal = 0;
  for (int s = 0; s < kRowCount; ++s) {
    StaffRow& row = tab.rows[s];
    row.button->setPosition(kListWidth / 2, book.posY(factory_, s));
    row.description->setString(DescriptionOf(kind, s));
    row.price->setString(valueConverter(book.price(factory_, s), false));
    ApplyRowLook(kind, s, true);
  }
  ApplyTakeAllLook(kind);
}

// Passes false because the total is not cleared here; counting would add the same prices again at
// each tick. Places and texts are left as they are.
void M3Popup::CheckManagerPrize() {
  for (int s = 0; s < kRowCount; ++s) ApplyRowLook(Staff::Manager, s, false);
}

// Recognises the row by its tag, refuses while a purchase is being shown, checks the balance
// again, buys at once and redraws after a hold.
void M3Popup::StaffPressed(Staff kind, engine::Widget* sender, TouchType type) {
  if (type != TouchType::Ended || sender == nullptr) return;
  const StaffBook& book = bookOf(kind);
  int slot = -1;
  for (int s = 0; s < kRowCount && slot < 0; ++s) {
    if (book.tag(factory_, s) == sender->getActionTag()) slot = s;
  }
  // A row that is not buyable carries kNotBuyable instead of its own tag, so the search is
  // expected to leave slot at -1 and the press ends here.
  if (slot < 0 || background_->getNumberOfRunningActions() > 0) return;
  StaffTab& tab = tabOf(kind);
  TapEffect(tab.rows[slot].button.get());
  Playarea* screen = playarea();
  // Without the play screen there is no floor to staff: nothing is charged and nothing bought.
  if (screen == nullptr) return;
  // The look may be older than the balance: the charge is judged on the balance now.
  if (!isStaffAffordable(kind, slot)) {
    ResetStaffTab(kind);
    return;
  }
  if (kind == Staff::Manager) {
    PurchaseButtonParticle(this, tab.rows[slot].pricePicture.get(), PurchaseParticleKind::Coins, true);
  } else {
    PurchaseButtonParticle(this, tab.rows[slot].pricePicture.get(), PurchaseParticleKind::Prestige, false);
  }
  PlaySFX("purchase tap_2.mp3");
  {
    // Spans the achievement count as well as the purchase. BuyStaff opens a unit of its own inside
    // this one. The block ends the outer unit before the hold starts.
    engine::StoreUnit unit(engine::store());
    if (kind == Staff::Manager) AchivmentAddAutoTapInAllTheFloors();
    state_detail::notifyWriteStep("staff:counted");
    BuyStaff(kind, slot, *screen);
  }
  // Only the rows' pictures follow; the purchase is already saved.
  HoldPurchaseLock(kSinglePurchaseSeconds, [this, kind] { ResetStaffTab(kind); });
}

// Expects an affordable slot and makes no test itself; both callers check first. The steps depend
// on their order: charge at the old price, set the new price from the old bottom row, raise the
// level and apply its effect, then move the queue.
void M3Popup::BuyStaff(Staff kind, int slot, Playarea& screen) {
  const StaffBook& book = bookOf(kind);
  const int f = factory_;
  // Needed here as well, because TakeAllStep calls this method without opening a unit.
  engine::StoreUnit unit(engine::store());
  // Must come before setPrice below, which replaces the amount being charged.
  book.charge(book.price(f, slot));
  state_detail::notifyWriteStep("staff:charged");

  // The bottom row is read before this purchase makes slot the bottom row.
  const double bottomPrice = book.price(f, BottomSlot(kind));
  const double draw = static_cast<double>(static_cast<float>(engine::random32()));
  const double span = book.growthHigh - book.growthLow;
  // The new price builds on the bottom row's price, not on the row's own. As growth is above 1,
  // the bought row ends up dearer than the old bottom row and belongs below it. For a machine with
  // a bottom price of 1000 and a draw at half the range, the factor is 1.4 + 0.2 / 2 = 1.5 and the
  // price 1500.
  book.setPrice(f, slot, bottomPrice * (book.growthLow + draw * span / 4294967295.0));

  // The old level is kept, because the choice below depends on the state before the purchase.
  const int level = book.level(f, slot);
  book.setLevel(f, slot, level + 1);
  if (kind == Staff::Manager) {
    // A manager's purchase at level 1 starts auto collection and leaves the profit alone. Later
    // ones multiply by the old level: buying at level 2 stores level 3 and multiplies by 2.
    if (level == 1) {
      screen.AutoCollectCallBack(slot);
      screen.ManagerShow(slot, 1);
    } else {
      screen.ProfitMultiPly(slot, level, false);
      screen.ManagerShow(slot, level);
    }
  } else {
    // Machines multiply by the new level, so even the purchase at level 1 doubles the profit.
    screen.ProfitMultiPly(slot, level + 1, false);
  }
  state_detail::notifyWriteStep("staff:floor");

  // The queue: rows below the bought one rise a place, the bought row goes to the bottom, and the top
  // is whichever row is highest afterwards.
  const float boughtY = book.posY(f, slot);
  // Buying the row at 1570 lifts the nine below it by 162, so the one at 1408 takes its place.
  // Rows above the bought one stay put. The comparison uses the height read before the loop, and
  // the bought row is moved only afterwards.
  for (int s = 0; s < kRowCount; ++s) {
    if (s != slot && book.posY(f, s) < boughtY) book.setPosY(f, s, book.posY(f, s) + kRowPitch);
  }
  book.setPosY(f, slot, kBottomRowY);
  book.setBottom(f, slot);
  // The strict comparison keeps the lower slot if two rows share a height.
  int top = 0;
  for (int s = 1; s < kRowCount; ++s) {
    if (book.posY(f, s) > book.posY(f, top)) top = s;
  }
  book.setTop(f, top);
}

// Starts a run with its first purchase at once; later steps follow by timer.
void M3Popup::StartTakeAll(Staff kind) {
  // A single or mentor purchase still showing its result keeps the rows' tags stale: wait for it.
  if (isPurchasePending()) return;
  StaffTab& tab = tabOf(kind);
  TapEffect(tab.takeAllButton.get());
  PlaySFX("purchase tap_2.mp3");
  // Blocks presses on rows and mentor cards while the run begins. It carries no tag, so
  // isPurchasePending does not report it.
  background_->runAction(engine::DelayTime::create(kTakeAllHoldSeconds));
  TakeAllStep(kind);
}

// Buys the top row, redraws, and schedules itself again. The run ends when the top row cannot be
// bought, when there is no play screen, or at the step limit.
void M3Popup::TakeAllStep(Staff kind) {
  StaffTab& tab = tabOf(kind);
  const int top = TopSlot(kind);
  // Renewed at each step, so onTouchesBegan finds the button busy and does not start a second run
  // on top of this one.
  tab.takeAllButton->runAction(engine::DelayTime::create(kTakeAllBusySeconds));
  Playarea* screen = playarea();
  // The tag shows what the last redraw found; the affordability test then judges the balance as it
  // is now.
  const bool buys = tab.rows[top].button->getActionTag() != kNotBuyable && screen != nullptr &&
                    isStaffAffordable(kind, top);
  if (!buys) {
    // Cleared at both ends of a run, here and at the limit, so the next run starts counting from
    // zero.
    tab.takeAllSteps = 0;
    ResetStaffTab(kind);
    return;
  }
  BuyStaff(kind, top, *screen);
  ++tab.takeAllSteps;
  // Must come before the next step, which reads the tag of the row that has just become the top
  // one.
  ResetStaffTab(kind);
  if (tab.takeAllSteps >= kTakeAllMaxSteps) {
    tab.takeAllSteps = 0;
    return;
  }
  // Each kind has its own timer name, so a Manager run and a Prestige run are scheduled
  // separately.
  const char* key = kind == Staff::Manager ? "ManagerTakeAll" : "MachineTakeAll";
  scheduleOnce([this, kind](float) { TakeAllStep(kind); }, kTakeAllStepSeconds, key);
}
