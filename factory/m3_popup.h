// The staff popup: managers (coins), machines (held prestige) and mentors (coupons) of the current
// factory, on three tabs, with exclamation marks, take-all runs and a walk-through on the first opening.
// One header; the members are defined by concern in m3_popup_shell.cpp (frame, tabs, touches, closing,
// walk-through), m3_popup_staff.cpp (manager and machine rows) and m3_popup_mentors.cpp (mentor cards).
// A bottom-panel screen of the play screen. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "state/floors.h"
#include "factory/factory_parts.h"
#include "ui/screen_layer.h"

class Playarea;
struct StaffBook;
class WalkThroughHint;

class M3Popup final : public ScreenLayer {
 public:
  using TouchType = engine::Widget::TouchEventType;

  enum class Tab { Manager, Prestige, Mentor, Count };
  static constexpr int kTabCount = static_cast<int>(Tab::Count);
  // Rows per staff tab and mentor cards: one per floor.
  static constexpr int kRowCount = kFloorCount;
  // Tab pictures carry their state in their tag.
  static constexpr int kSelectedTabTag = 110;
  static constexpr int kUnselectedTabTag = 111;
  // Tags of the take-all text labels on their buttons.
  static constexpr int kManagerTakeAllTextTag = 94295;
  static constexpr int kPrestigeTakeAllTextTag = 12;
  // A row or card button's action tag while it is not buyable.
  static constexpr int kNotBuyable = -1;
  static constexpr int kTakeAllMaxSteps = 10;
  static constexpr float kSinglePurchaseSeconds = 0.2f;
  static constexpr float kMentorPurchaseSeconds = 1.0f;
  static constexpr float kTakeAllHoldSeconds = 7.0f;
  static constexpr float kTakeAllBusySeconds = 0.5f;
  static constexpr float kTakeAllStepSeconds = 0.1f;
  static constexpr float kCheckSeconds = 2.0f;
  static constexpr float kWalkThroughDelaySeconds = 0.5f;
  static constexpr float kCloseDelaySeconds = 0.4f;
  // Depth of the coupon exchange stacked on this popup (without a tag).
  static constexpr int kExchangeDepth = 100;

  // The static factory: construct, set up, share; null when the set-up step fails.
  static engine::Ref<M3Popup> create() { return createScreen<M3Popup>(); }
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<M3Popup>(); }
  std::string_view className() const override { return "M3Popup"; }

  // The set-up step: listeners, backdrop, background, close button, tab bar, the three tabs, the tab
  // checks, the walk-through on the first opening and the manager refresh.
  bool init();
  // Take-all buttons, the coupon button, the close button, then the tabs; always claims the touch.
  bool onTouchesBegan(engine::Touch& touch) override;
  void onTouchesMoved(engine::Touch& touch) override;
  void onTouchesEnded(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/factory/m3_popup_probe.h).
  friend class M3PopupProbe;

  // ================================================================ Shell, tabs, walk-through
  // Selects tab t: the other layers parked, the tab pictures and labels, the walk-through step.
  void ResetUpperTab(Tab t);
  // Tab checks (every 2 s on their carriers): whether the tab's mark shows; each sets its mark.
  bool CheckManagerExlmation();
  bool CheckMachineExlmation();
  bool CheckMentorExlmation();
  // Rewrites the Mentor tab's coupon balance.
  void CheckCoupnValue();
  // The name tables (index = slot = floor) for the current factory.
  void getManagerData();
  void getMachineData();

  // ================================================================ Managers and machines
  void CreateManagerTab();
  void CreateMachineTab();
  // Full refresh of a tab: positions, texts, looks, take-all total and look.
  void ResetManagerPOS();
  void ResetMachinePOS();
  // Looks and action tags of the manager rows only (every 2 s).
  void CheckManagerPrize();
  // Row button handlers; act on touch end.
  void ManagerHolderPressed(engine::Widget* sender, TouchType type);
  void MachineHolderPressed(engine::Widget* sender, TouchType type);
  // One take-all step of the tab.
  void ManagerTakeAll();
  void MachineTakeAll();

  // ================================================================ Mentors
  // The Mentor tab: its header (coupon balance and exchange button) and the ten cards.
  void CreateMentorTab();
  void MentorHolderPressed(engine::Widget* sender, TouchType type);
  // Texts and looks of every card.
  void ResetMentorValue();

  enum class Staff { Manager, Machine, Count };
  static constexpr int kStaffKinds = static_cast<int>(Staff::Count);

  struct StaffRow {
    engine::Ref<engine::Button> button;
    // The manager picture, or the machine thumbnail (with the product picture on it).
    engine::Ref<engine::Sprite> picture;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Sprite> pricePicture;
    engine::Ref<engine::Sprite> currencyIcon;
    engine::Ref<engine::Label> price;
  };
  struct StaffTab {
    engine::Ref<engine::Layer> layer;
    engine::Ref<engine::ScrollView> list;
    std::array<StaffRow, kRowCount> rows;
    engine::Ref<engine::Sprite> panel;
    engine::Ref<engine::Label> takeAllLabel;
    engine::Ref<engine::Sprite> takeAllButton;
    engine::Ref<engine::Label> takeAllText;
    double takeAllTotal = 0;
    int takeAllSteps = 0;
  };
  struct MentorCard {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Sprite> thumbnail;
    engine::Ref<engine::Sprite> product;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Sprite> pricePicture;
    engine::Ref<engine::Sprite> couponIcon;
    engine::Ref<engine::Label> price;
    engine::Ref<engine::Sprite> character;
    engine::Ref<engine::Label> level;
    engine::Ref<engine::Sprite> boostPicture;
    engine::Ref<engine::Label> boost;
  };

  // ---- Shell helpers ----
  // The lists of the three tabs: 600 x 730 at (13, 102), vertical, bouncing, no scroll bar.
  static constexpr float kListWidth = 600;
  static constexpr float kListHeight = 730;
  // Adds a list with that inner height to layer.
  static engine::Ref<engine::ScrollView> CreateList(engine::Layer& layer, float innerHeight);
  void BuildTabBar();
  void StartTabChecks();
  void SetMark(Tab tab, bool shown);
  static constexpr std::size_t indexOf(Tab tab) { return static_cast<std::size_t>(tab); }
  void WalkThroughStart();
  void CloseStep();
  // The play screen this popup hangs on, or null.
  Playarea* playarea() const;
  // A purchase is pending on the lock (a single or mentor purchase, not a take-all's hold).
  bool isPurchasePending() const;
  // Starts the lock's delay of a single or mentor purchase, then `after`.
  void HoldPurchaseLock(float seconds, std::function<void()> after);

  // ---- Staff helpers ----
  StaffTab& tabOf(Staff kind) { return staff_[static_cast<std::size_t>(kind)]; }
  // The saved records and the payment of the kind's rows.
  static const StaffBook& bookOf(Staff kind);
  void CreateStaffTab(Staff kind);
  void ResetStaffTab(Staff kind);
  // Row look by the live balance; adds a buyable row's price to the total when counting.
  void ApplyRowLook(Staff kind, int slot, bool countTotal);
  void ApplyTakeAllLook(Staff kind);
  std::string DescriptionOf(Staff kind, int slot) const;
  void StaffPressed(Staff kind, engine::Widget* sender, TouchType type);
  // The stored top / bottom slot of the tab, within the rows (a value outside them logs once and reads as
  // the nearest row).
  int TopSlot(Staff kind);
  int BottomSlot(Staff kind);
  int RowSlot(int stored, const char* what);
  // Whether the live balance covers slot's price now.
  bool isStaffAffordable(Staff kind, int slot) const;
  // Charge and purchase of slot in one store unit: new price, level, the floor's effect on the play
  // screen, the queue moved. Only with the play screen.
  void BuyStaff(Staff kind, int slot, Playarea& screen);
  void StartTakeAll(Staff kind);
  void TakeAllStep(Staff kind);

  // ---- Mentor helpers ----
  void CreateMentorHeader();
  void CreateMentorCards();
  void ApplyCardLook(int card);
  bool isMentorAffordable(int card) const;
  void BuyMentor(int card, Playarea& screen);
  // Adds the coupon exchange over this popup (depth 100, no tag).
  void OpenCouponExchange();

  // ---- Shell members ----
  engine::Ref<engine::Sprite> backdrop_;
  // Also the purchase lock: purchases wait while it runs an action.
  engine::Ref<engine::Sprite> background_;
  engine::Ref<engine::Sprite> closeButton_;
  std::array<engine::Ref<engine::Sprite>, kTabCount> tabs_;
  std::array<engine::Ref<engine::Label>, kTabCount> tabLabels_;
  std::array<engine::Ref<engine::Sprite>, kTabCount> marks_;
  std::array<engine::Ref<engine::Sprite>, kTabCount> carriers_;
  std::array<engine::Ref<engine::Layer>, kTabCount> tabLayers_;
  engine::Ref<WalkThroughHint> walkThrough_;
  int walkThroughTaps_ = 0;
  // One log line per popup for a stored top or bottom slot outside the rows.
  bool badSlotReported_ = false;
  factory_parts::PriceGuard priceGuard_;
  // The current factory and the name tables for it.
  int factory_ = 0;
  std::array<std::string, kRowCount> managerNames_;
  std::array<std::string, kRowCount> floorNames_;
  std::array<std::string, kRowCount> productNames_;

  // ---- Staff members ----
  std::array<StaffTab, kStaffKinds> staff_;

  // ---- Mentor members ----
  engine::Ref<engine::ScrollView> mentorList_;
  engine::Ref<engine::Sprite> mentorPanel_;
  engine::Ref<engine::Sprite> couponButton_;
  engine::Ref<engine::Label> couponBalance_;
  std::array<MentorCard, kRowCount> cards_;
};
