// Schedules, exact to the frame at 60 frames per second: intervals, delays, repeat counts, one-shots
// and their replacement, waiting off-stage and while paused.
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "support/row_name.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Ref;

// Firing frames counted from the frame the schedule was made after (frame 1 is the first frame).
class FiringLog {
 public:
  // Take the frame count right before making the schedule. The count has already moved on when
  // callbacks run, so a firing in the very next frame is logged as 1.
  explicit FiringLog(std::uint64_t base) : base_(base) {}
  engine::ScheduleCallback callback() {
    // The callback points at this log, so the log must stay where it is and outlive the schedule.
    return [this](float dt) {
      frames.push_back(engine::Director::instance().frameCount() - base_);
      dts.push_back(dt);
    };
  }
  std::vector<std::uint64_t> frames;
  std::vector<float> dts;

 private:
  std::uint64_t base_;
};

struct TimingCase {
  const char* name;
  // Receives the node and the log's callback, so that each row can choose its own overload of
  // schedule() or scheduleOnce().
  std::function<void(Node&, engine::ScheduleCallback)> schedule;
  int framesToRun;
  std::vector<std::uint64_t> expectedFrames;
};

class ScheduleTimingTest : public CoreTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(ScheduleTimingTest, FiresOnExactlyTheseFrames) {
  const TimingCase& c = GetParam();
  auto scene = runScene();
  auto node = Node::create();
  scene->addChild(node);
  FiringLog log(director().frameCount());
  c.schedule(*node, log.callback());
  stepFrames(c.framesToRun);
  // Compares the whole list, so a surplus firing fails as surely as a missing one. That is why
  // several rows run well past their last expected frame.
  EXPECT_EQ(log.frames, c.expectedFrames);
}

using CB = engine::ScheduleCallback;
// Frames are seconds times 60: 0.3 s is 18 and 1.65 s is 99. A delay comes before the first
// interval, so 0.5 s and then 1 s gives 30 + 60 = 90. With an interval of zero, the first firing
// falls on the frame where the delay ends: 0.1 s is frame 6. A repeat count is the number of
// firings after the first, so 2 gives three. The last row runs ten minutes to show that no
// rounding error builds up.
INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleTimingTest,
    testing::Values(
        TimingCase{"per_frame", [](Node& n, CB cb) { n.schedule(cb, "k"); }, 4, {1, 2, 3, 4}},
        TimingCase{"every_second", [](Node& n, CB cb) { n.schedule(cb, 1.0f, "k"); }, 200, {60, 120, 180}},
        TimingCase{"every_0_3_s", [](Node& n, CB cb) { n.schedule(cb, 0.3f, "k"); }, 60, {18, 36, 54}},
        TimingCase{"every_2_s_within_240", [](Node& n, CB cb) { n.schedule(cb, 2.0f, "k"); }, 240, {120, 240}},
        TimingCase{"delay_then_interval",
                   [](Node& n, CB cb) { n.schedule(cb, 1.0f, engine::kRepeatForever, 0.5f, "k"); }, 220,
                   {90, 150, 210}},
        TimingCase{"repeat_twice_fires_three_times", [](Node& n, CB cb) { n.schedule(cb, 0.5f, 2, 0, "k"); },
                   300, {30, 60, 90}},
        TimingCase{"repeat_zero_fires_once", [](Node& n, CB cb) { n.schedule(cb, 0.25f, 0, 0, "k"); }, 100,
                   {15}},
        TimingCase{"per_frame_after_delay",
                   [](Node& n, CB cb) { n.schedule(cb, 0, engine::kRepeatForever, 0.1f, "k"); }, 8,
                   {6, 7, 8}},
        TimingCase{"once_after_2_s", [](Node& n, CB cb) { n.scheduleOnce(cb, 2.0f, "k"); }, 300, {120}},
        TimingCase{"once_after_1_65_s", [](Node& n, CB cb) { n.scheduleOnce(cb, 1.65f, "k"); }, 300, {99}},
        TimingCase{"once_without_delay", [](Node& n, CB cb) { n.scheduleOnce(cb, 0, "k"); }, 10, {1}},
        TimingCase{"hurdle_every_300_s", [](Node& n, CB cb) { n.schedule(cb, 300.0f, "k"); }, 36000,
                   {18000, 36000}}),
    testing_support::rowName);

using SchedulerTest = StagedNodeTest;

TEST_F(SchedulerTest, CallbacksGetTheTimeSinceTheirLastFiring) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "k");
  FiringLog perFrame(director().frameCount());
  node_->schedule(perFrame.callback(), "each");
  stepFrames(120);
  ASSERT_EQ(log.dts.size(), 2u);
  EXPECT_FLOAT_EQ(log.dts[0], 1.0f);
  EXPECT_FLOAT_EQ(log.dts[1], 1.0f);
  // The log per frame is checked at its sixth firing, to show that the time given is one frame and
  // not the total so far.
  EXPECT_FLOAT_EQ(perFrame.dts[5], 1.0f / 60);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesThePendingOne) {
  const std::uint64_t base = director().frameCount();
  FiringLog first(base), second(base);
  node_->scheduleOnce(first.callback(), 1.0f, "close");
  stepFrames(30);
  // Halfway through the first wait. The new one counts a full second from here and fires at 30 +
  // 60 = 90, while the old one would have fired at 60.
  node_->scheduleOnce(second.callback(), 1.0f, "close");
  stepFrames(200);
  EXPECT_TRUE(first.frames.empty());
  EXPECT_EQ(second.frames, (std::vector<std::uint64_t>{90}));
  // A one-shot gives up its key once it has fired.
  EXPECT_FALSE(node_->isScheduled("close"));
}

TEST_F(SchedulerTest, UnscheduleAndIsScheduled) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "tick");
  EXPECT_TRUE(node_->isScheduled("tick"));
  EXPECT_FALSE(node_->isScheduled("other"));
  stepFrames(60);
  node_->unschedule("tick");
  EXPECT_FALSE(node_->isScheduled("tick"));
  stepFrames(120);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{60}));
}

TEST_F(SchedulerTest, AOneShotThatReArmsItselfKeepsItsPeriod) {
  const std::uint64_t base = director().frameCount();
  std::vector<std::uint64_t> frames;
  // Captures itself by reference so that it can schedule itself again. The variable must therefore
  // outlive the frames stepped below.
  std::function<void(float)> rearm = [&](float) {
    frames.push_back(director().frameCount() - base);
    // Takes the same key while the callback of that key is still running. The new schedule must
    // survive the end of the old one, which the last check confirms.
    node_->scheduleOnce(rearm, 1.0f, "loop");
  };
  node_->scheduleOnce(rearm, 1.0f, "loop");
  stepFrames(180);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{60, 120, 180}));
  EXPECT_TRUE(node_->isScheduled("loop"));
}

TEST_F(SchedulerTest, AScheduleMadeInACallbackStartsCountingNextFrame) {
  const std::uint64_t base = director().frameCount();
  FiringLog inner(base);
  node_->scheduleOnce([&](float) { node_->schedule(inner.callback(), "each"); }, 0, "outer");
  stepFrames(3);
  // The outer callback runs in frame 1. The inner schedule is not picked up in that same frame, so
  // its first firing is in frame 2.
  EXPECT_EQ(inner.frames, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(SchedulerTest, TimeOffStageDoesNotCount) {
  auto offStage = Node::create();
  FiringLog log(director().frameCount());
  offStage->scheduleOnce(log.callback(), 1.0f, "k");
  stepFrames(100);
  EXPECT_TRUE(log.frames.empty());
  scene_->addChild(offStage);
  // One frame short of a second on stage. Had the 100 frames off stage counted, it would have
  // fired by now.
  stepFrames(59);
  EXPECT_TRUE(log.frames.empty());
  stepFrames(1);
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{160}));
}

TEST_F(SchedulerTest, RemovedWithoutCleanupItWaitsAndResumes) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "k");
  stepFrames(30);
  // The fixture's own reference keeps the node alive while it is off the tree.
  node_->removeFromParentAndCleanup(false);
  stepFrames(100);
  scene_->addChild(node_);
  stepFrames(30);
  // 30 frames before the removal, 100 that do not count and 30 after the return: the second is
  // complete at 160.
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{160}));
}

TEST_F(SchedulerTest, RemovedWithCleanupItNeverFires) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "k");
  node_->scheduleUpdate();
  node_->removeFromParent();
  EXPECT_FALSE(node_->isScheduled("k"));
  // Back on stage the node has no schedule left to resume, unlike after a removal without cleanup.
  scene_->addChild(node_);
  stepFrames(120);
  EXPECT_TRUE(log.frames.empty());
}

TEST_F(SchedulerTest, PausingANodeOrTheDirectorStopsTheClock) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "k");
  stepFrames(30);
  node_->pause();
  stepFrames(50);
  node_->resume();
  stepFrames(10);
  director().pause();
  // The frame count goes on while the director is paused, which is why these 40 frames show up in
  // the expected 150.
  stepFrames(40);
  director().resume();
  stepFrames(19);
  EXPECT_TRUE(log.frames.empty());
  stepFrames(1);
  // Counted frames are 30 + 10 + 20 = 60, and the pauses add 50 + 40 frames in which this
  // schedule's clock stands still.
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{150}));
}

TEST_F(SchedulerTest, ALongFrameFiresOnceAndStaysOnTheGrid) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "k");
  // Passes the grid points at 1, 2 and 3 s in one frame. They give a single firing, which is
  // handed the whole 3.5 s.
  director().stepFrame(3.5);
  ASSERT_EQ(log.dts.size(), 1u);
  EXPECT_FLOAT_EQ(log.dts[0], 3.5f);
  director().stepFrame(0.25);
  EXPECT_EQ(log.dts.size(), 1u);
  director().stepFrame(0.25);  // counted time 4.0: the next grid point
  ASSERT_EQ(log.dts.size(), 2u);
  // Time since the last firing, 0.25 + 0.25, and not the interval of 1 s.
  EXPECT_FLOAT_EQ(log.dts[1], 0.5f);
}

TEST_F(SchedulerTest, ALongFrameCountsOneFiringOfARepeat) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, 1, 0, "k");
  // A repeat count of 1 allows two firings. The five seconds use up just one of them, so the
  // schedule is still there afterwards.
  director().stepFrame(5.0);
  EXPECT_TRUE(node_->isScheduled("k"));
  director().stepFrame(1.0);
  EXPECT_EQ(log.dts.size(), 2u);
  EXPECT_FALSE(node_->isScheduled("k"));
}

TEST_F(SchedulerTest, NodesTakeTurnsInTheOrderTheyGotWork) {
  std::vector<std::string> order;
  auto deep = Node::create();
  node_->addChild(deep);
  // Makes a callback that holds its own copy of the name and a reference to the shared list.
  auto record = [&order](std::string name) { return [&order, name](float) { order.push_back(name); }; };
  deep->schedule(record("deep"), "k");
  scene_->schedule(record("scene"), "k");
  node_->schedule(record("node first"), "a");
  node_->schedule(record("node second"), "b");
  director().stepFrame();
  // The order follows when each node first got work, not the tree: deep is a grandchild of the
  // scene and still runs before it. Within one node, schedules run in the order they were made.
  EXPECT_EQ(order, (std::vector<std::string>{"deep", "scene", "node first", "node second"}));
  // Out of work, deep queues up again behind the others.
  deep->unscheduleAllCallbacks();
  // Lets a frame pass while deep has no work, so that it loses its old place before it is
  // scheduled again.
  director().stepFrame();
  deep->schedule(record("deep"), "k");
  order.clear();
  director().stepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"scene", "node first", "node second", "deep"}));
}

TEST_F(SchedulerTest, PerFrameUpdate) {
  struct Ticker : Node {
    std::vector<float> dts;
    void update(float dt) override { dts.push_back(dt); }
  };
  // Made directly, because create() is Node's own and would not build a Ticker.
  auto ticker = std::make_shared<Ticker>();
  scene_->addChild(ticker);
  ticker->scheduleUpdate();
  director().stepFrame();
  director().stepFrame(0.5);
  ticker->unscheduleUpdate();
  director().stepFrame();
  // Two entries for three frames: the last frame came after unscheduleUpdate(). The second entry
  // is the 0.5 s passed to stepFrame().
  EXPECT_EQ(ticker->dts, (std::vector<float>{1.0f / 60, 0.5f}));
}

TEST_F(SchedulerTest, AnotherFrameIntervalCountsTheSameSeconds) {
  director().setAnimationInterval(1.0 / 30);
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), 1.0f, "k");
  stepFrames(60);
  // At 30 frames per second one second is 30 frames, so the 60 frames cover two firings.
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{30, 60}));
}

TEST_F(SchedulerTest, BadArgumentsLogAndAreSafe) {
  FiringLog log(director().frameCount());
  node_->schedule(log.callback(), "");
  node_->schedule(nullptr, 1.0f, "k");
  node_->schedule(log.callback(), -1.0f, "neg");  // taken as every frame
  EXPECT_EQ(logLines().size(), 3u);
  stepFrames(2);
  // Each frame appears once, so only one of the schedules sharing this log is firing.
  EXPECT_EQ(log.frames, (std::vector<std::uint64_t>{1, 2}));
}

}  // namespace
}  // namespace core_test
