// The daily bonus: one box per day of the streak in a grid of three columns; today's box pays diamonds
// (odd days) or coins (even days) once. The play-screen menu opens it. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class DailyBonusPopupProbe;

class DailyBonusPopup final : public ScreenLayer {
 public:
  // Where the opener puts it: the play screen, at this depth with tag TAGPopup.
  static constexpr int kDepth = 1001;
  static constexpr int kColumns = 3;
  // The grid shows whole pages of this many boxes.
  static constexpr int kBoxesPerPage = 9;

  // Decides today's streak day (advancing, keeping or restarting it in the saved state), builds the grid
  // and runs the entry. The caller adds the popup (see kDepth). Null when the set-up step fails.
  static engine::Ref<DailyBonusPopup> create();

  bool init();
  std::string_view className() const override { return "DailyBonusPopup"; }

  // A day box released: collects it when it is today's and still uncollected.
  void ButtonPressed(engine::Widget* sender, engine::Widget::TouchEventType type);
  // The close button.
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/daily_bonus_popup_probe.h).
  friend class DailyBonusPopupProbe;

  static constexpr int kTickTag = 7001;

  // Boxes for streak day n: at least one page, rounded up to whole pages.
  static int boxCountFor(int day);
  // The amount of each of the first `boxes` boxes: diamonds on even boxes, coins on odd ones, from the
  // fourteen-entry table that grows each time an entry is used again.
  static std::vector<double> boxAmounts(int boxes);
  // The entry: touches swallowed, backdrop fades in over 0.1 s, then waits 0.2 s.
  void ShowPopup();
  // The close: 0.1 s wait, 0.1 s fade-out, then touches are let through and the popup removes itself.
  void HidePopup();
  void AddBox(int b);
  void ShowCollected(int b, bool withEffect);
  void ShowLocked(int b);

  int day_ = 1;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Layer> inner_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::ScrollView> list_;
  std::vector<engine::Ref<engine::Button>> boxes_;
  std::vector<double> amounts_;
  bool closing_ = false;
};
