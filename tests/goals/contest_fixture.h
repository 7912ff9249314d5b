// A play-screen world with the goals' popups registered, and the roads into the contest screens: the
// contest thumb, a contest opened as the entry popup opens it, the race's start and its result.
#pragma once

#include <functional>
#include <string>

#include "bridge/rewarded_video.h"
#include "contest_entry_probe.h"
#include "contest_probe.h"
#include "contest_result_probe.h"
#include "engine/sprite.h"
#include "goals/contest.h"
#include "goals/contest_entry.h"
#include "goals/contest_result.h"
#include "goals/contest_rounds.h"
#include "goals/goals_popups.h"
#include "playscreen/playarea_fixture.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/keys.h"
#include "state/timer_slots.h"

namespace contest_test {

class ContestTest : public playarea_test::PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    freshInstallPastWalkThrough();
    // Most tests play with both first-time helps already seen; the tests of those helps clear them.
    engine::store().setBool(state_keys::kContestEntryHintDone, true);
    engine::store().setBool("IsContestPlayareaHintDone", true);
    engine::store().flush();
    // What the launch step's daily reset leaves.
    setContestEntryCounter(kDailyContestEntries);
    bridge::clearPendingVideo();
    registerGoalPopups();
  }

  // The first node below root (depth first, drawing order) that pred accepts; null when none.
  static engine::Node* findNode(engine::Node* root, const std::function<bool(engine::Node&)>& pred) {
    if (root == nullptr) return nullptr;
    for (const engine::Ref<engine::Node>& child : root->getChildren()) {
      if (pred(*child)) return child.get();
      if (engine::Node* found = findNode(child.get(), pred)) return found;
    }
    return nullptr;
  }
  static engine::Node* findNamed(engine::Node* root, std::string_view name) {
    return findNode(root, [name](engine::Node& n) { return n.getName() == name; });
  }
  engine::Sprite* picture(std::string_view name) const {
    return static_cast<engine::Sprite*>(findNode(playarea_, [name](engine::Node& n) {
      auto* sprite = dynamic_cast<engine::Sprite*>(&n);
      return sprite != nullptr && sprite->pictureName() == name;
    }));
  }

  template <typename T>
  T* childOfPlayarea() const {
    for (const engine::Ref<engine::Node>& child : playarea_->getChildren()) {
      if (auto* screen = dynamic_cast<T*>(child.get())) return screen;
    }
    return nullptr;
  }
  ContestEntry* entry() const { return childOfPlayarea<ContestEntry>(); }
  Contest* contest() const { return childOfPlayarea<Contest>(); }
  ContestResult* result() const {
    Contest* race = contest();
    return race != nullptr ? race->getChildByTag<ContestResult>(Contest::kResultTag) : nullptr;
  }

  // A tap on the node, delivered in the next frame.
  static void tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tapNode(*node);
    stepFrames(1);
  }

  // Taps the contest thumb and lets the popup slide in.
  ContestEntry* openEntry() {
    tap(picture("BP_Thumb_5.png"));
    advance(1);
    return entry();
  }
  // Taps the contest thumb; the popup is built in that frame.
  ContestEntry* openEntryNow() {
    tap(picture("BP_Thumb_5.png"));
    return entry();
  }
  // The Enter button, and the 0.4 s until it acts.
  void pressEnter() {
    tap(ContestEntryProbe(*entry()).enterButton());
    advance(0.5);
  }

  // A contest of the round on the play screen, as the entry popup adds it.
  Contest* openContest(int round) {
    ::contest::StartRound(round);
    playarea_->addChild(Contest::create(), Contest::kDepth);
    stepFrames(1);
    return contest();
  }
  // Runs frames until the race runs; false when it never starts within 5 s.
  bool runToStart() {
    for (int frame = 0; frame < 300; ++frame) {
      if (ContestProbe(*contest()).isRaceRunning()) return true;
      stepFrames(1);
    }
    return ContestProbe(*contest()).isRaceRunning();
  }
  // Frames until the result shows, at most `limit`; -1 when it never does.
  int framesToResult(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      stepFrames(1);
      if (result() != nullptr) return frame;
    }
    return -1;
  }
  // A counted tap in the middle of the stage, away from every button.
  static void tapStage() {
    engine::TouchDriver::tap({320, 640});
    stepFrames(1);
  }

  // The cool-down as if the last entry had been used `secondsAgo` seconds ago.
  void startCooldown(double secondsAgo) {
    clock_->advanceSeconds(-secondsAgo);
    setContestEntryCounter(0);
    SaveTimeForBooster(kContestEntryTimerSlot);
    clock_->advanceSeconds(secondsAgo);
  }
};

}  // namespace contest_test
