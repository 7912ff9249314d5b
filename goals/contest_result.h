// The result over a finished race: a win pays the round's prize at once and offers the next round or
// the way out; a loss offers only the way out. Lives on the contest (depth 100, tag 999) and leaves
// with it.
#pragma once

#include <string_view>

#include "engine/sprite.h"
#include "ui/screen_layer.h"

class ContestResultProbe;

class ContestResult final : public ScreenLayer {
 public:
  // Touches stay off this long after the result shows; a tapped button acts this much later.
  static constexpr float kTouchDelaySeconds = 1.5f;
  static constexpr float kActionDelaySeconds = 0.4f;

  static engine::Ref<ContestResult> create() { return createScreen<ContestResult>(); }
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<ContestResult>(); }

  // The set-up step: both layers built at scale 0, touches disabled.
  bool init();
  std::string_view className() const override { return "ContestResult"; }

  // Win: credits the stored prize of the round (coins through the coin multiplier, diamonds, coupons)
  // in one store unit and pops the win layer in; loss: pops the lose layer in. Touches come on 1.5 s
  // later. Call once, after the popup is on the contest; a second call logs and does nothing.
  void ShowResult(bool win);

  bool onTouchesBegan(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/goals/contest_result_probe.h).
  friend class ContestResultProbe;

  void CreateWinPopup();
  void CreateLosePopup();
  // Accepts a tap on an idle button: tap effect and sound, then act 0.4 s later.
  void Press(engine::Sprite& button, void (ContestResult::*act)());
  // The next round: round + 1 with its prizes, a new contest in place of the current one.
  void NextRound();
  // Removes the contest, which takes this popup with it.
  void LeaveContest();

  engine::Ref<engine::Layer> win_;
  engine::Ref<engine::Layer> lose_;
  engine::Ref<engine::Sprite> nextButton_;
  engine::Ref<engine::Sprite> quitButton_;
  engine::Ref<engine::Sprite> exitButton_;
  // One button acts per result: a second tap while the first waits would open two rounds.
  bool pressed_ = false;
  bool shown_ = false;
};
