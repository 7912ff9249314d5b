// The shop, a bottom-panel screen of the play screen: permanent boosters for diamonds on the Booster
// tab, and free diamonds and super cards for rewarded videos on the Diamond and Super Card tabs, on one
// shared 300 s cooldown. Its touches pass through, so the play screen's panels stay usable.
// One header; the members are defined by concern in bdp_shop.cpp (shell, tabs, walk-through, close),
// bdp_shop_boosters.cpp and bdp_shop_free.cpp. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "state/permanent_booster.h"
#include "ui/screen_layer.h"
#include "ui/walk_through_hint.h"

class BDP_ShopProbe;

class BDP_Shop final : public ScreenLayer {
 public:
  using TouchType = engine::Widget::TouchEventType;

  enum class Tab { Booster, Diamond, SuperCard, Count };
  static constexpr int kTabCount = static_cast<int>(Tab::Count);
  static constexpr int kBoosterCount = static_cast<int>(kPermanentBoosterCount);
  // The free rows, by the kind ShowVideoPopup takes; each has a tab of its own, the Booster tab has none.
  enum class FreeRowKind { Diamond, SuperCard, Count };
  static constexpr int kFreeRowCount = static_cast<int>(FreeRowKind::Count);
  // In row order, for the loops over both rows.
  static constexpr std::array kAllFreeRows{FreeRowKind::Diamond, FreeRowKind::SuperCard};
  static_assert(kAllFreeRows.size() == kFreeRowCount);
  static constexpr int kFreeDiamonds = 20;
  static constexpr int kFreeSuperCards = 4;
  static constexpr int kSelectedTabTag = 110;
  static constexpr int kTabTag = 111;
  // Action tag of a booster row the player cannot afford, and of both free rows.
  static constexpr int kUnaffordable = -1;
  static constexpr int kFreeRowActionTag = 100;
  static constexpr int kVideoTimerSlot = 216210;
  static constexpr int kCooldownSeconds = 300;

  // The static factory: construct, set up, share; null when the set-up step fails.
  static engine::Ref<BDP_Shop> create();
  bool init();
  std::string_view className() const override { return "BDP_Shop"; }

  // Selects the first tab (the play screen: 0 from the shop thumb, 1 from the diamond shop road) and,
  // on the first opening on another tab than Diamond, starts the walk-through 0.5 s later.
  void BDP_WhichShopOpen(Tab tab);

  // Polls the reward flag while a free reward is pending.
  void update(float dt) override;
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}


 private:
  // The one way in for tests (tests/offers/bdp_shop_probe.h).
  friend class BDP_ShopProbe;

  // Build steps, in this order, from the set-up step.
  void GetBoosterData();
  void CreateBoosterTab();
  void CreateDimondTab();
  void CreatePrestigeTab();
  void CreateVideoPopup();

  // Shows page t (any value but 1 and 2 shows the Booster page) and moves the walk-through on.
  void ResetUpperTab(Tab tab);
  // Refreshes every booster row's price and affordability from the saved state.
  void ResetBoosterPanel();

  // Row buttons, acting on touch end.
  void BoosterHolderPressed(engine::Widget* sender, TouchType type);
  void DiamondHolderPressed(engine::Widget* sender, TouchType type);
  void PrestigeHolderPressed(engine::Widget* sender, TouchType type);

  // The 4.1 s full-screen show of booster index; the shop's touches are off meanwhile. The booster
  // itself took effect with its purchase.
  void BoosterEffect(PermanentBooster index);
  // The video question of free row kind, and its hiding.
  void ShowVideoPopup(FreeRowKind kind);
  void HideVideoPopup();
  // Both free rows from the shop video timer: usable, or both counting down the same time.
  void UpdateTimerBDP();

  // ---- Views ----
  // The tab whose page is at (0, 0).
  Tab shownTab() const;
  bool isVideoPopupShown() const;
  engine::Sprite* tab(Tab t) const;
  engine::Button* boosterButton(PermanentBooster i) const;
  engine::Label* boosterPriceLabel(PermanentBooster i) const;
  engine::Button* freeButton(FreeRowKind kind) const;
  engine::Label* freeLabel(FreeRowKind kind) const;
  engine::Label* countdownLabel(FreeRowKind kind) const;

  struct BoosterRow {
    std::string name;
    std::string description;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Sprite> picture;
    engine::Ref<engine::Sprite> plate;
    engine::Ref<engine::Sprite> icon;
    engine::Ref<engine::Label> price;
    engine::Ref<engine::Label> descriptionLabel;
    // One log line per row and screen for a price the saved state cannot hold.
    bool badPriceReported = false;
  };
  struct FreeRow {
    engine::Ref<engine::Layer> page;
    engine::Ref<engine::ScrollView> list;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Sprite> plate;
    engine::Ref<engine::Label> freeText;
    engine::Ref<engine::Label> countdown;
  };

  // ---- Shell ----
  bool TabTapped(engine::Vec2 point);
  void CloseTapped();
  void StartWalkThrough();

  // ---- Boosters ----
  // The row's look and action tag from the balance; false when its saved price is unusable.
  void ShowBoosterRow(PermanentBooster i);
  bool isUsablePrice(PermanentBooster i, double price);
  void BuyBooster(PermanentBooster i);

  // ---- Free rows ----
  // The free row on tab t: none on the Booster tab.
  static std::optional<FreeRowKind> freeRowOn(Tab t);
  static Tab tabOf(FreeRowKind kind);
  FreeRow& freeRow(FreeRowKind kind) { return freeRows_[static_cast<std::size_t>(kind)]; }
  const FreeRow& freeRow(FreeRowKind kind) const { return freeRows_[static_cast<std::size_t>(kind)]; }
  FreeRow BuildFreePage(FreeRowKind kind);
  void FreeRowPressed(FreeRowKind kind, engine::Widget* sender, TouchType type);
  bool VideoPopupTapped(engine::Vec2 point);
  void PayFreeReward();
  void ShowFreeRowsReady();
  void ShowFreeRowsCounting();
  void CooldownTick();

  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> panel_;
  engine::Ref<engine::Sprite> close_;
  std::array<engine::Ref<engine::Sprite>, kTabCount> tabs_;
  std::array<engine::Ref<engine::Label>, kTabCount> tabLabels_;
  engine::Ref<engine::Layer> boosterPage_;
  engine::Ref<engine::ScrollView> boosterList_;
  std::array<BoosterRow, kBoosterCount> boosters_;
  std::array<FreeRow, kFreeRowCount> freeRows_;

  engine::Ref<engine::Sprite> videoBackdrop_;
  engine::Ref<engine::Layer> videoPopup_;
  engine::Ref<engine::Label> videoTitle_;
  engine::Ref<engine::Label> videoMessage_;
  engine::Ref<engine::Sprite> videoPicture_;
  engine::Ref<engine::Sprite> watch_;
  engine::Ref<engine::Sprite> notNow_;
  // The free row whose question is shown.
  FreeRowKind videoKind_ = FreeRowKind::Diamond;
  // The free row whose video was requested, the row it pays.
  std::optional<FreeRowKind> pendingReward_;

  engine::Ref<WalkThroughHint> hint_;
  int walkThroughStep_ = 0;
  int timerMinutes_ = 0;
  int timerSeconds_ = 0;
};
