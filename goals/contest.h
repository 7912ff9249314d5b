// The tap race against the rival: both life bars, the stake, the power bar under the tap button, the
// gift stacks and the give-up question. Always a full-screen layer on the play screen (depth 1000, no
// tag); the race's end adds the result popup to it. Nothing is saved here but the first-time hint flag.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"

class ContestProbe;

class Contest final : public ScreenLayer {
 public:
  // Where openers put a contest on the play screen, and the tag of the result popup on the contest.
  static constexpr int kDepth = 1000;
  static constexpr int kResultTag = 999;
  static constexpr int kResultDepth = 100;
  // The player's bar empties by itself in this time, so an untouched race is won at it when the rival
  // needs longer.
  static constexpr float kPlayerSeconds = 12;
  // Stack heights never exceed this.
  static constexpr int kMaxStack = 26;

  static engine::Ref<Contest> create() { return createScreen<Contest>(); }
  static engine::Ref<engine::Scene> createScene() { return createSceneWith<Contest>(); }

  // The set-up step: the nodes, the stake, the give-up question, then the start show 0.5 s later or the
  // first-time hint that waits for a touch.
  bool init();
  std::string_view className() const override { return "Contest"; }

  // The hint's touch, the give-up button and question, and while the race runs a counted tap anywhere.
  bool onTouchesBegan(engine::Touch& touch) override;
  // A lifted finger lets the power bar drain 0.5 s later.
  void onTouchesEnded(engine::Touch& touch) override;

 private:
  // The one way in for tests (tests/goals/contest_probe.h).
  friend class ContestProbe;

  struct Stack {
    engine::Vec2 source;
    engine::Vec2 top;
    int count = 1;
    engine::Ref<engine::Sprite> sourceSprite;
  };

  // ---- Building (contest.cpp) ----
  void CreateUpperPanel();
  void CreateStage();
  void CreateBars();
  void CreateGiveUP();
  void CreateHintPopup();
  void ShowAmounts();

  // ---- The race (contest_race.cpp) ----
  void StartEffect();
  void ShowStartText();
  void StartContest();
  void RivalTick();
  void IncreseLowerProgess();
  void DecreseLowerProgress();
  void PrintMsgOnTap(engine::Node* node, engine::Vec2 point, double amount);
  void IncreasePlayerThings();
  void IncreaseEnemyThings();
  void AddGift(Stack& stack, bool playerSide);
  void TimeToResult(bool win);
  void CountedTap(engine::Vec2 point);
  // Give up: true when the touch was the give-up button's or the question's.
  void GiveUpTouch(engine::Vec2 point);
  void AnswerGiveUp(engine::Sprite& button, bool quit);
  void PlayTapSound();

  engine::Ref<engine::SkeletonAnimation> playerWorker_;
  engine::Ref<engine::SkeletonAnimation> rivalWorker_;
  engine::Ref<engine::ProgressTimer> playerBar_;
  engine::Ref<engine::ProgressTimer> rivalBar_;
  engine::Ref<engine::ProgressTimer> powerBar_;
  engine::Ref<engine::Label> playerAmountLabel_;
  engine::Ref<engine::Label> rivalAmountLabel_;
  engine::Ref<engine::Sprite> giveUpButton_;
  engine::Ref<engine::Layer> giveUpPopup_;
  engine::Ref<engine::Sprite> giveUpYes_;
  engine::Ref<engine::Sprite> giveUpNo_;
  engine::Ref<engine::Sprite> hint_;
  Stack player_;
  Stack rival_;

  double stake_ = 0;
  double playerAmount_ = 0;
  double rivalStake_ = 0;
  double rivalAmount_ = 0;
  float rivalSeconds_ = 0;
  float tapStep_ = 1.8f;
  bool raceRunning_ = false;
  bool startShown_ = false;
};
