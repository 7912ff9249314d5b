// The comment inbox: customers' comments arrive in rounds of five and the player judges each with a
// tick (nice) or a cross (nasty); twenty right judgements earn a reward, paid by the collect popup.
// Opened by the play screen's comment button (a popup kind). Main thread only.
#pragma once

#include <array>
#include <string_view>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "ui/screen_layer.h"
#include "ui/screen_parts.h"

class CommentSectionProbe;

class CommentSection final : public ScreenLayer {
 public:
  static constexpr int kRows = 5;
  static constexpr int kRounds = 6;
  // A comment's kind, numbered as the tag its row text carries.
  enum class CommentKind {
    // The tick is the right judgement.
    Nice = 10,
    // The cross is the right judgement.
    Nasty = 20,
  };
  // Kind k's number where it is its row text's tag.
  static constexpr int commentTag(CommentKind k) { return static_cast<int>(k); }
  static constexpr int kTickTagBase = 10000;
  static constexpr int kCrossTagBase = 20000;
  static constexpr int kRewardAnswers = 20;
  static constexpr float kRowHeight = 152;
  // Saved offset of a judged row: its layer stands at the parked height.
  static constexpr float kParkedY = screen_parts::kParked.y;
  // Timer slot of the pause between rounds, and the pause.
  static constexpr int kRoundTimerSlot = 22;
  static constexpr double kRoundPauseSeconds = 960;
  // Where the collect popup goes in the inbox's parent, with tag TAGPopup.
  static constexpr int kCollectDepth = 1001;

  // One comment of a round: its text, and whether it is nice or nasty.
  struct Comment {
    std::string_view text;
    CommentKind kind = CommentKind::Nice;
  };

  // Builds the inbox for the saved round; the opener adds it (the play screen: Playarea::kPopupDepth,
  // TAGPopup, scaled in). Null when the set-up step fails.
  static engine::Ref<CommentSection> create();

  bool init();
  std::string_view className() const override { return "CommentSection"; }

  // A tick or cross released: judges its row, ignored while the inbox is busy.
  void ButtonPressed(engine::Widget* sender, engine::Widget::TouchEventType type);
  // The close button, while the inbox is idle.
  bool onTouchesBegan(engine::Touch& touch) override;
  void onKeyBack() override {}

 private:
  // The one way in for tests (tests/goals/comment_section_probe.h).
  friend class CommentSectionProbe;

  // The five comments of a saved round; a round outside 0..4 shows round 5's.
  static const std::array<Comment, kRows>& commentsOf(int round);
  // The bar, the counter and the list of the round's rows at their saved offsets.
  void Create_PlayArea();
  // Counts a judgement and moves the bar; from twenty right answers on, the reward follows 0.5 s later.
  void ProgressBarAction(bool right);
  // Parks the judged row, closes the gap below it and saves the offsets; the fifth ends the round.
  void LayerPositionUpMove(int row);
  bool isBusy() const { return backdrop_->getNumberOfRunningActions() > 0; }

  // Both for the fifth judged row and for a round found fully judged at opening.
  static void FinishRound();
  int ParkedRows() const;
  void Judge(int row, engine::Button* button, CommentKind rightKind);
  // Every row's offset once row has left and the rows below it have moved up.
  std::array<float, kRows> OffsetsWithout(int row) const;
  void SaveOffsetsWithout(int row);
  void GiveReward();
  void HandOverToCollect();

  engine::Ref<engine::Sprite> backdrop_;
  engine::Ref<engine::Label> counter_;
  engine::Ref<engine::Label> noComment_;
  engine::Ref<engine::ProgressTimer> bar_;
  engine::Ref<engine::ScrollView> list_;
  engine::Ref<engine::Sprite> close_;
  std::array<engine::Ref<engine::Layer>, kRows> rows_;
  std::array<engine::Ref<engine::Label>, kRows> texts_;
  std::array<engine::Ref<engine::Button>, kRows> ticks_;
  std::array<engine::Ref<engine::Button>, kRows> crosses_;
  std::array<CommentKind, kRows> kinds_{};
  float panelWidth_ = 0;
  // Set once the reward is on its way; no more judgements from then on.
  bool rewardDue_ = false;
};
