// The contest tab of the play screen's bottom panel: the prize of round 1, three entries a day, then a
// one-hour cool-down with a video entry; a rules page and a first-time walk-through onto the rules.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class ContestEntryProbe;
class WalkThroughHint;

class ContestEntry final : public ScreenLayer {
 public:
  // Length of the cool-down after the last entry of a day's three.
  static constexpr int kCooldownSeconds = 3600;
  // Taps on the buttons act this much later.
  static constexpr double kTapDelaySeconds = 0.4;

  static engine::Ref<ContestEntry> create() { return createScreen<ContestEntry>(); }
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<ContestEntry>(); }

  // The set-up step: round 1 and its prizes, the popup, the rules and, the first time, the walk-through.
  bool init();
  std::string_view className() const override { return "ContestEntry"; }

  // Rules, close area, video and Enter buttons; while the rules show, "Got It!" and the walk-through.
  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/goals/contest_entry_probe.h).
  friend class ContestEntryProbe;

  void CreateEntryPopup();
  void ContestRulePopup();
  // Shows the buttons the cool-down calls for and keeps the countdown going while it runs.
  void UpdateEntryTimer();
  // One countdown step, recomputed from the timer slot (so time in the background and a clock moved
  // back are accounted for); ends the cool-down at 0.
  void CountdownTick();
  void EndCooldown();
  void ShowCooldown(bool running);
  void ShowRule();
  void HideRule();
  // Polled every frame after the video request: a reward opens the contest once.
  void VideoCallBack();
  void RequestVideo();
  // Enter: uses an entry (starting the cool-down after the last one) and opens the contest.
  void EnterContest();
  void EnterPressed();
  // Adds a contest to this popup's parent and removes the popup.
  void OpenContest();
  void Close();
  void TapButton(engine::Sprite& button);

  engine::Ref<engine::Sprite> busy_;
  engine::Ref<engine::Sprite> enter_;
  engine::Ref<engine::Sprite> timer_;
  engine::Ref<engine::Sprite> video_;
  engine::Ref<engine::Sprite> close_;
  engine::Ref<engine::Sprite> rulesButton_;
  engine::Ref<engine::Sprite> gotIt_;
  engine::Ref<engine::Sprite> rulesPicture_;
  engine::Ref<engine::Layer> rules_;
  engine::Ref<engine::Label> entriesLabel_;
  engine::Ref<engine::Label> countdownLabel_;
  engine::Ref<WalkThroughHint> walkThrough_;
  bool walkThroughActive_ = false;
  // Set once the popup is on its way out (closing or entering): later taps do nothing.
  bool leaving_ = false;
};
