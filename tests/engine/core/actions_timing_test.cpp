// How time flows through actions on whole frames of 1/60 s: exact frame counts, leftover carried
// through sequences, spawns, repeats, instant actions and stopping.
#include <functional>
#include <memory>
#include <vector>

#include "actions_test_support.h"
#include "support/row_name.h"

namespace {

using namespace actions_test;
using engine::Ref;

// Checks the exact frame on which actions finish and what happens to time a step does not use. A
// table pairs actions, largely put together from plain delays, with the frame they must end on.
// Many later tests place marks from a Timeline between the delays; each mark notes the frame in
// which it ran, so order and timing are compared as one list. Other tests call step() directly and
// check its return value, the part of the step that was left over, which a sequence passes to its
// next child.
Ref<engine::ActionInterval> delay(double seconds) { return engine::DelayTime::create(seconds); }

struct FrameCase {
  const char* name;
  std::function<Ref<engine::Action>()> make;
  int frames;  // the frame (1 = first step) on which the action is done
};

class FramesToFinish : public testing::TestWithParam<FrameCase> {};

// The limit of 1000 lies well above the longest row, 174 frames. An action that does not finish
// yields 0, which matches no row.
TEST_P(FramesToFinish, EndsOnTheExactFrame) {
  auto node = engine::Node::create();
  auto action = GetParam().make();
  start(*action, *node);
  EXPECT_EQ(framesToFinish(*action, 1000), GetParam().frames);
}

// An instant action without effect, for rows where only its lack of length matters.
Ref<engine::CallFunc> nothing() { return engine::CallFunc::create([] {}); }

// Actions without length still give 1, because an action is asked whether it is done only after a
// step. SequenceOfOddParts shows that leftover is carried on: rounding each 0.31 s part up to 19
// frames would make 57, not 56. NestedRepeatOfSequences is 8 * 0.25 s = 2 s.
INSTANTIATE_TEST_SUITE_P(
    Actions, FramesToFinish,
    testing::Values(
        FrameCase{"Delay1s", [] { return delay(1.0); }, 60},
        FrameCase{"Delay2s", [] { return delay(2.0); }, 120},
        FrameCase{"Delay0_75s", [] { return delay(0.75); }, 45},
        FrameCase{"DelayThird", [] { return delay(1.0 / 3.0); }, 20},
        // A float duration counts as the decimal it was written as: 0.3f is 18 frames, not 19.
        FrameCase{"DelayFloat0_3", [] { return delay(0.3f); }, 18},
        FrameCase{"DelayFloat2_9", [] { return delay(2.9f); }, 174},
        // Not whole frames: 18.6 frames end on the 19th.
        FrameCase{"Delay0_31s", [] { return delay(0.31); }, 19},
        FrameCase{"DelayTiny", [] { return delay(1e-9); }, 1},
        FrameCase{"DelayZero", [] { return delay(0); }, 1},
        FrameCase{"SequenceOfHalves", [] { return engine::Sequence::create(delay(0.5), delay(0.5)); }, 60},
        FrameCase{"SequenceOfFloatParts",
                  [] { return engine::Sequence::create(delay(0.3f), delay(0.2f), delay(0.45f), delay(0.05f)); }, 60},
        // Parts that are not whole frames add up exactly: 3 x 0.31 s = 55.8 frames.
        FrameCase{"SequenceOfOddParts", [] { return engine::Sequence::create(delay(0.31), delay(0.31), delay(0.31)); },
                  56},
        FrameCase{"SequenceOfInstantsOnly", [] { return engine::Sequence::create(engine::Show::create(), nothing()); },
                  1},
        FrameCase{"EmptySequence", [] { return engine::Sequence::create(); }, 1},
        FrameCase{"SpawnLongestChild", [] { return engine::Spawn::create(delay(0.25), delay(1.0), delay(0.5)); }, 60},
        FrameCase{"RepeatQuarters", [] { return engine::Repeat::create(delay(0.25), 4); }, 60},
        FrameCase{"RepeatZeroTimes", [] { return engine::Repeat::create(delay(1.0), 0); }, 1},
        FrameCase{"NestedRepeatOfSequences",
                  [] { return engine::Repeat::create(engine::Sequence::create(delay(0.1), delay(0.15)), 8); }, 120},
        FrameCase{"EasedMove",
                  [] { return engine::EaseBackOut::create(engine::MoveBy::create(1.0, {10, 0})); }, 60},
        FrameCase{"SpawnOfSequenceAndRepeat",
                  [] {
                    // The sequence takes 1.25 s, or 75 frames, and the repeat 5 * 0.2 s = 1 s, or
                    // 60, so the sequence decides.
                    return engine::Spawn::create(engine::Sequence::create(delay(0.5), delay(0.75)),
                                                 engine::Repeat::create(delay(0.2), 5));
                  },
                  75}),
    testing_support::rowName);

// Records the frame number at which each callback ran.
class Timeline {
 public:
  // The callback keeps a pointer to this Timeline, which must therefore stay in place for as long
  // as the action can run. The id is copied, but the frame is read only when the callback runs.
  Ref<engine::CallFunc> mark(int id) {
    return engine::CallFunc::create([this, id] { marks.push_back({id, frame}); });
  }
  // Goes on stepping after the action is done, so that callbacks running too late or twice would
  // be recorded as well. The counter is the member itself, set before each step, because the marks
  // read it from there.
  void run(engine::Action& action, int frames) {
    for (frame = 1; frame <= frames; ++frame) action.step(kFrame);
  }

  struct Mark {
    int id;
    int frame;
    // Lets whole lists of marks be compared with one EXPECT_EQ.
    bool operator==(const Mark&) const = default;
  };
  // In the order in which the callbacks ran, which also settles the order within one frame.
  std::vector<Mark> marks;
  // Stays 0 until run() is called, so marks made by a direct step() carry frame 0.
  int frame = 0;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as Timeline. A failed comparison then prints marks such as {2 @30}.
void PrintTo(const Timeline::Mark& m, std::ostream* os) { *os << "{" << m.id << " @" << m.frame << "}"; }

using TimeFlow = ActionsTest;
using Mark = Timeline::Mark;

// The first mark belongs to frame 1, not 0: starting the sequence runs nothing yet. Marks 2 and 3
// share frame 30 with the end of the first delay, and the ten extra frames up to 70 add no marks.
TEST_F(TimeFlow, InstantActionsRunInTheFrameThePreviousActionFinishes) {
  Timeline t;
  auto node = engine::Node::create();
  auto seq = engine::Sequence::create(t.mark(1), delay(0.5), t.mark(2), engine::Hide::create(), t.mark(3),
                                      delay(0.5), t.mark(4));
  start(*seq, *node);
  t.run(*seq, 70);
  EXPECT_EQ(t.marks, (std::vector<Mark>{{1, 1}, {2, 30}, {3, 30}, {4, 60}}));
  EXPECT_FALSE(node->isVisible());
}

TEST_F(TimeFlow, SequenceCarriesLeftoverIntoItsNextChild) {
  // Steps of 0.3 s over two 0.5 s delays: the first ends 0.1 s into step 2 and hands that 0.1 s on.
  auto node = engine::Node::create();
  auto first = delay(0.5);
  auto second = delay(0.5);
  auto seq = engine::Sequence::create(first, second);
  start(*seq, *node);
  // A return of 0 means that the step was used up completely.
  EXPECT_EQ(seq->step(0.3), 0);
  EXPECT_EQ(seq->step(0.3), 0);
  EXPECT_TRUE(first->isDone());
  EXPECT_DOUBLE_EQ(second->getElapsed(), 0.1);
  EXPECT_EQ(seq->step(0.3), 0);
  // Four steps make 1.2 s against a length of 1.0 s, so 0.2 s is handed back to the caller.
  EXPECT_DOUBLE_EQ(seq->step(0.3), 0.2);
  EXPECT_TRUE(seq->isDone());
}

// The last move must take its start when its turn comes, after the callback has set y to 40. Had
// it read the position when the sequence started, x and y would both be 0 here.
TEST_F(TimeFlow, NextChildStartsFromTheValuesLeftByThePreviousOne) {
  auto node = engine::Node::create();
  auto seq = engine::Sequence::create(engine::MoveBy::create(0.5, {100, 0}),
                                      engine::CallFuncN::create([](engine::Node* n) { n->setPositionY(40); }),
                                      engine::MoveTo::create(0.5, {0, 0}));
  start(*seq, *node);
  stepFrames(*seq, 45);
  // Half-way back from (100, 40) to the origin.
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
  EXPECT_FLOAT_EQ(node->getPositionY(), 20);
}

// Mark 3 comes first although it is listed last, as it has no delay before it. Mark 4 runs in
// frame 60, the one in which the longest child ends, and 0.1 s more is 6 frames, hence 66.
TEST_F(TimeFlow, SpawnLastsAsLongAsItsLongestChild) {
  Timeline t;
  auto node = engine::Node::create();
  auto spawn = engine::Spawn::create(engine::Sequence::create(delay(0.25), t.mark(1)),
                                     engine::Sequence::create(delay(1.0), t.mark(2)),
                                     engine::MoveBy::create(0.5, {50, 0}), t.mark(3));
  auto seq = engine::Sequence::create(spawn, t.mark(4), delay(0.1), t.mark(5));
  start(*seq, *node);
  t.run(*seq, 100);
  EXPECT_EQ(t.marks, (std::vector<Mark>{{3, 1}, {1, 15}, {2, 60}, {4, 60}, {5, 66}}));
  EXPECT_EQ(node->getPositionX(), 50);
}

TEST_F(TimeFlow, SpawnHandsOnWhatItsLongestChildLeftOver) {
  auto node = engine::Node::create();
  auto spawn = engine::Spawn::create(delay(0.5), delay(0.7));
  start(*spawn, *node);
  EXPECT_EQ(spawn->step(0.4), 0);
  // The shorter delay is over by now with 0.1 s to spare, but the longer one still needs the time,
  // so nothing is left. The third step brings the total to 1.0 s, 0.3 s more than the longest
  // child.
  EXPECT_EQ(spawn->step(0.2), 0);
  EXPECT_DOUBLE_EQ(spawn->step(0.4), 0.3);
}

TEST_F(TimeFlow, RepeatOfAnInstantActionRunsItNTimesInOneStep) {
  for (const unsigned times : {0u, 1u, 3u, 1000u}) {
    unsigned calls = 0;
    auto node = engine::Node::create();
    auto repeat = engine::Repeat::create(engine::CallFunc::create([&calls] { ++calls; }), times);
    start(*repeat, *node);
    // Runs without length use no time, so the whole step comes back whether there were 0 or 1000
    // of them.
    EXPECT_DOUBLE_EQ(repeat->step(kFrame), kFrame) << times;
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(calls, times);
  }
}

// Runs of 0.25 s end every 15 frames without drifting. Frames 61 to 100 must not add a fifth run.
TEST_F(TimeFlow, RepeatRunsItsInnerActionOnTheGridOfItsDuration) {
  Timeline t;
  auto node = engine::Node::create();
  auto repeat = engine::Repeat::create(engine::Sequence::create(delay(0.25), t.mark(1)), 4);
  start(*repeat, *node);
  t.run(*repeat, 100);
  EXPECT_EQ(t.marks, (std::vector<Mark>{{1, 15}, {1, 30}, {1, 45}, {1, 60}}));
  EXPECT_EQ(repeat->getCompletedRuns(), 4u);
}

// The count is the largest 32-bit unsigned number, and the duration must come out as count times
// 1/60 s without wrapping round. Each inner run lasts one frame, so 600 frames complete 600 runs.
TEST_F(TimeFlow, RepeatTakesTheLargestCount) {
  auto node = engine::Node::create();
  auto repeat = engine::Repeat::create(delay(kFrame), 4294967295u);
  EXPECT_DOUBLE_EQ(repeat->getDuration(), 4294967295.0 / 60);
  start(*repeat, *node);
  stepFrames(*repeat, 600);
  EXPECT_EQ(repeat->getCompletedRuns(), 600u);
  EXPECT_FALSE(repeat->isDone());
}

TEST_F(TimeFlow, RepeatForeverNeverFinishes) {
  Timeline t;
  auto node = engine::Node::create();
  auto forever = engine::RepeatForever::create(engine::Sequence::create(delay(0.5), t.mark(1)));
  start(*forever, *node);
  t.run(*forever, 600);
  EXPECT_FALSE(forever->isDone());
  // Ends the test on a wrong count, because back() on an empty list is undefined. The number
  // follows from 600 frames at 30 per run.
  ASSERT_EQ(t.marks.size(), 20u);
  EXPECT_EQ(t.marks.back(), (Mark{1, 600}));
}

// An inner action without length never uses up the step, so repeating until the time is gone would
// loop for ever; one run per step is the limit.
TEST_F(TimeFlow, RepeatForeverOfAnInstantActionRunsItOncePerStep) {
  int calls = 0;
  auto node = engine::Node::create();
  auto forever = engine::RepeatForever::create(engine::CallFunc::create([&calls] { ++calls; }));
  start(*forever, *node);
  stepFrames(*forever, 10);
  EXPECT_EQ(calls, 10);
  EXPECT_FALSE(forever->isDone());
}

// A single step of 1.0 s covers ten runs of 0.1 s, and the callback must run for each of them, not
// once for the step.
TEST_F(TimeFlow, RepeatForeverOfShortRunsCatchesUpWithinALongStep) {
  int calls = 0;
  auto node = engine::Node::create();
  auto forever =
      engine::RepeatForever::create(engine::Sequence::create(delay(0.1), engine::CallFunc::create([&calls] { ++calls; })));
  start(*forever, *node);
  forever->step(1.0);
  EXPECT_EQ(calls, 10);
}

// After 45 frames the delay and mark 1 are behind and the move is half-way. The stop leaves x at
// 50 and drops the rest, including mark 2.
TEST_F(TimeFlow, StoppedSequenceNeverRunsItsLaterChildren) {
  Timeline t;
  auto node = engine::Node::create();
  auto seq = engine::Sequence::create(delay(0.5), t.mark(1), engine::MoveBy::create(0.5, {100, 0}), t.mark(2));
  start(*seq, *node);
  t.run(*seq, 45);
  seq->stop();
  EXPECT_EQ(seq->getTarget(), nullptr);
  EXPECT_EQ(t.marks, (std::vector<Mark>{{1, 30}}));
  EXPECT_FLOAT_EQ(node->getPositionX(), 50);
}

TEST_F(TimeFlow, ACallbackThatStopsItsOwnCompositeEndsTheStepThere) {
  // The stop arrives from inside the step; nothing after the callback may run, at any depth.
  Timeline t;
  auto node = engine::Node::create();
  Ref<engine::Action> outer;
  // Captured by reference because outer is still empty here; a copy would hold null. It is
  // assigned below, before the first step.
  auto stopper = engine::CallFunc::create([&outer] { outer->stop(); });
  auto inner = engine::Spawn::create(engine::Sequence::create(t.mark(1), stopper, t.mark(2)), t.mark(3));
  outer = engine::RepeatForever::create(engine::Sequence::create(engine::Repeat::create(inner, 3), t.mark(4)));
  start(*outer, *node);
  outer->step(kFrame);
  EXPECT_EQ(outer->getTarget(), nullptr);
  // Without the stop, marks 2 and 3, two more runs of the spawn and mark 4 would follow in this
  // same step, since nothing in the tree has any length. The frame is 0 because the step did not
  // go through run().
  EXPECT_EQ(t.marks, (std::vector<Mark>{{1, 0}}));
}

// The positions in the log count the arguments as passed, nulls included, hence 0 and 2. What
// remains behaves as if the nulls had not been there: the length is 0.5 s and the marks fall in
// frames 1 and 30.
TEST_F(TimeFlow, NullEntriesAreIgnoredWithALogLine) {
  Timeline t;
  auto node = engine::Node::create();
  auto seq = engine::Sequence::create(nullptr, t.mark(1), nullptr, delay(0.5), t.mark(2));
  EXPECT_DOUBLE_EQ(seq->getDuration(), 0.5);
  auto spawn = engine::Spawn::create({nullptr, Ref<engine::ActionInterval>(delay(0.25))});
  EXPECT_DOUBLE_EQ(spawn->getDuration(), 0.25);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"actions: Sequence ignores the null action at position 0",
                                                  "actions: Sequence ignores the null action at position 2",
                                                  "actions: Spawn ignores the null action at position 0"}));
  start(*seq, *node);
  t.run(*seq, 100);
  EXPECT_EQ(t.marks, (std::vector<Mark>{{1, 1}, {2, 30}}));
}

// With nothing to run, even RepeatForever is done after its first step; otherwise it would keep
// its node busy without end. The four actions leave four log lines between them.
TEST_F(TimeFlow, NullInnerActionsFinishAtOnce) {
  auto node = engine::Node::create();
  std::vector<Ref<engine::Action>> actions{engine::Repeat::create(nullptr, 5), engine::RepeatForever::create(nullptr),
                                           engine::EaseBackOut::create(nullptr), engine::Animate::create(nullptr)};
  for (const auto& a : actions) {
    start(*a, *node);
    EXPECT_EQ(framesToFinish(*a, 1), 1);
  }
  EXPECT_EQ(logLines().size(), 4u) << testing::PrintToString(logLines());
}

}  // namespace
