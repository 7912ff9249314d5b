// The achievements list: every achievement with its progress ring, percentage and diamond reward; a
// complete one is claimed once, which pays its diamonds at the claim. The play-screen menu opens it.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class AchievementPopupProbe;

class AchievementPopup final : public ScreenLayer {
 public:
  // Where the opener puts it: the play screen, at this depth with tag TAGPopup.
  static constexpr int kDepth = 1001;
  // Claim button of row i: tag kClaimTagBase + i.
  static constexpr int kClaimTagBase = 10000;
  static constexpr float kRowHeight = 186;
  // A claimed row takes its claimed look this long after the press; taps are ignored for kClaimBusySeconds.
  static constexpr float kClaimLookDelaySeconds = 0.3f;
  static constexpr float kClaimBusySeconds = 0.4f;
  // The close button removes the popup this long after the tap.
  static constexpr float kCloseDelaySeconds = 0.4f;

  // One achievement as the list shows it.
  struct Entry {
    std::string name;
    std::string description;
    int diamonds = 0;
  };
  // Builds the list and shows it at once; the caller adds the popup (see kDepth). Null on failure.
  static engine::Ref<AchievementPopup> create() { return createScreen<AchievementPopup>(); }

  bool init();
  std::string_view className() const override { return "AchievementPopup"; }

  // The claim buttons: on release, claims the row when it shows its button and the popup is not busy.
  void PurchaseButtonPressed(engine::Widget* sender, engine::Widget::TouchEventType type);
  // The close button.
  bool onTouchesBegan(engine::Touch& touch) override;
  // The Back key does nothing.
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/achievement_popup_probe.h).
  friend class AchievementPopupProbe;

  struct Row {
    engine::Ref<engine::Sprite> background;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Sprite> ringBack;
    engine::Ref<engine::ProgressTimer> ring;
    engine::Ref<engine::Label> percent;
    engine::Ref<engine::Button> claim;
    engine::Ref<engine::Label> claimLabel;
    engine::Ref<engine::Sprite> tick;
    engine::Ref<engine::Sprite> diamond;
    engine::Ref<engine::Label> reward;
  };

  // The rows in list order: the fixed ones, then one per coin goal ("setAchieventCoinProgressValue%d",
  // read now), whose description names the goal in its short form.
  static std::vector<Entry> Entries();

  // Builds the rows (sized by the entries) and ends with AchievementDoneAction.
  void Create_PlayArea();
  // Gives every complete row its look: claimed, or ready with its claim button shown.
  void AchievementDoneAction();
  // Kept for the screen pattern; nothing calls it.
  void ShowPopup() {}

  const Row& at(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  const Entry& entry(int row) const { return entries_.at(static_cast<std::size_t>(row)); }
  engine::ProgressTimer* ring(int row) const { return at(row).ring.get(); }
  // Whether taps are ignored now (the backdrop runs its wait).
  bool isBusy() const;

  void AddRow(int i);
  // The claimed look; the tick grows in when animated, else shows at once.
  void ShowClaimed(int i, bool animated);
  void Claim(int i);

  std::vector<Entry> entries_;
  std::vector<Row> rows_;
  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Sprite> panel_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::ScrollView> list_;
};
