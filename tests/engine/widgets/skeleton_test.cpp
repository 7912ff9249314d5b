// Skeletons: loading the file format, track timing on the virtual clock (loops, queues, delays, time
// scale), completion callbacks, skins, slots and the setup pose, and bad or missing files.
#include "engine/skeleton.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "support/row_name.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::Ref;
using engine::SkeletonAnimation;

// Durations in whole frames of 1/60 s: Idle_EB 60, Hi 30, Lipsing 15, Gift_Work 120.
constexpr const char* kWorker = R"({
  "skeleton": {"width": 120, "height": 200},
  "slots": [{"name": "Body"}, {"name": "GB_Box"}, {"name": "GB_Lid", "alpha": 0.5}, "Hat"],
  "skins": ["Skin1", "Skin2", "Skin3"],
  "animations": [
    {"name": "Idle_EB", "duration": 1.0},
    {"name": "Hi", "duration": 0.5},
    {"name": "Lipsing", "duration": 0.25},
    {"name": "Gift_Work", "duration": 2}
  ]
})";

// Plays animations on skeletons by stepping the director frame by frame and compares each
// completion callback with a frame number worked out by hand. The SkeletonTest fixture writes a
// small skeleton file, puts its skeleton in the scene and records completions relative to a start
// frame; stepTo then moves the clock forward. Two parameterised suites reuse that fixture for
// speeds and for changes made while a track plays. The file loading tests write their own assets
// first and check what the loader keeps, refuses and logs. Assets have to be written before the
// skeleton that names them is created.
struct Completion {
  int track;
  std::string animation;
  int loop;
  std::uint64_t frame;  // frames after the start
  // Comparing whole vectors goes through this, so track, name, loop number and frame must all
  // match, and the callbacks must come in the expected order.
  bool operator==(const Completion&) const = default;
};

// GoogleTest prints values through this operator, so a failed comparison shows entries such as {1,
// Hi, 1, frame 30} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Completion& c) {
  return out << "{" << c.track << ", " << c.animation << ", " << c.loop << ", frame " << c.frame << "}";
}

// Gives each test a loaded skeleton at half scale, already in the scene with no animation set, and
// a listener that fills completions_.
class SkeletonTest : public WidgetTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the asset writer and scene_ used below come from it.
    WidgetTest::SetUp();
    writeAsset("Worker1.json", kWorker);
    writeAsset("Worker1.atlas", "\nWorker1.png\nsize: 256,256\n");
    worker_ = SkeletonAnimation::createWithJsonFile("Worker1.json", "Worker1.atlas", 0.5f);
    scene_->addChild(worker_);
    // One frame runs before the start is noted. An animation set right after SetUp therefore has
    // played exactly n frames at stepTo(n), and a 30-frame entry completes at frame 30.
    director().stepFrame();
    startFrame_ = director().frameCount();
    // Stores the frame relative to startFrame_, so expectations do not depend on how many frames
    // ran before. Tests that need to react inside the callback install their own listener in place
    // of this one.
    worker_->setCompleteListener([this](int track, const std::string& name, int loop) {
      completions_.push_back({track, name, loop, director().frameCount() - startFrame_});
    });
  }

  // Frames since the test's start frame.
  void stepTo(std::uint64_t frame) {
    while (director().frameCount() - startFrame_ < frame) director().stepFrame();
  }

  Ref<SkeletonAnimation> worker_;
  // Director frame count at the end of SetUp; frame 0 of the expectations.
  std::uint64_t startFrame_ = 0;
  // Completions in the order the callbacks came, across all tracks.
  std::vector<Completion> completions_;
};

using Completions = std::vector<Completion>;

TEST_F(SkeletonTest, LoadsTheFile) {
  ASSERT_TRUE(worker_->isLoaded());
  // No skin has been chosen yet, so the first one in the file's list is current.
  EXPECT_EQ(worker_->getSkin(), "Skin1");
  // The atlas text starts with a blank line, which must be skipped to find the page name.
  EXPECT_EQ(worker_->data().atlasPage, "Worker1.png");
  // The file says 120 x 200 and the fixture loads it at scale 0.5.
  EXPECT_EQ(worker_->getSkeletonSize(), engine::Size(60, 100));
  EXPECT_EQ(worker_->animationDuration("Hi"), 0.5f);
  // An unknown name gives -1, which stays distinct from the 0 of a known animation without length.
  EXPECT_EQ(worker_->animationDuration("Nope"), -1);
  ASSERT_EQ(worker_->slots().size(), 4u);
  // "Hat" is a bare string in the slot list while the others are objects; both forms make a slot.
  EXPECT_EQ(worker_->slots()[3].name, "Hat");
  EXPECT_EQ(worker_->getSlotAlpha("GB_Lid"), 0.5f);
}

TEST_F(SkeletonTest, LoopingAnimationCompletesEveryLoop) {
  worker_->setAnimation(1, "Idle_EB", true);
  stepTo(180);
  // Loop numbers start at 1 and rise with each pass of the same entry, here every 60 frames.
  EXPECT_EQ(completions_, (Completions{{1, "Idle_EB", 1, 60}, {1, "Idle_EB", 2, 120}, {1, "Idle_EB", 3, 180}}));
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Idle_EB");
  EXPECT_TRUE(worker_->isTrackLooping(1));
}

TEST_F(SkeletonTest, OneShotCompletesOnceAndStaysCurrent) {
  worker_->setAnimation(0, "Hi", false);
  stepTo(90);
  EXPECT_EQ(completions_, (Completions{{0, "Hi", 1, 30}}));
  EXPECT_EQ(worker_->getCurrentAnimation(0), "Hi");
  // The track clock runs on past the end of the 0.5 s animation: 90 frames / 60 = 1.5 s. The entry
  // stays current but completes no second time.
  EXPECT_DOUBLE_EQ(worker_->getTrackTime(0), 1.5);
}

TEST_F(SkeletonTest, QueuedAnimationsFollowEachOtherWithoutLosingTime) {
  // Santa's greeting: "Hi" once, once more, then "Idle_EB" in a loop.
  worker_->setAnimation(1, "Hi", false);
  worker_->addAnimation(1, "Hi", false);
  worker_->addAnimation(1, "Idle_EB", true);
  // The playing entry is not counted, only the two waiting behind it.
  EXPECT_EQ(worker_->queuedAnimationCount(1), 2u);
  stepTo(31);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Hi");
  // The second "Hi" began at frame 30, so at frame 31 its own clock shows one frame. The name
  // alone could not tell the two entries apart.
  EXPECT_DOUBLE_EQ(worker_->getTrackTime(1), 1.0 / 60);
  stepTo(59);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Hi");
  stepTo(60);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Idle_EB");
  // The switch falls exactly on frame 60 with nothing left over, so the new entry starts at 0.
  EXPECT_EQ(worker_->getTrackTime(1), 0);
  stepTo(120);
  // Both "Hi" completions carry loop 1, because each queued entry counts its own loops.
  EXPECT_EQ(completions_, (Completions{{1, "Hi", 1, 30}, {1, "Hi", 1, 60}, {1, "Idle_EB", 1, 120}}));
  EXPECT_EQ(worker_->queuedAnimationCount(1), 0u);
}

TEST_F(SkeletonTest, QueuedAfterALoopStartsAtTheEndOfTheLoopInProgress) {
  worker_->setAnimation(1, "Idle_EB", true);
  stepTo(90);
  // Queued halfway through the second loop, which spans frames 60 to 120. Lipsing waits for 120
  // and then needs its 15 frames, which gives 135.
  worker_->addAnimation(1, "Lipsing", false);
  stepTo(119);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Idle_EB");
  stepTo(120);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Lipsing");
  stepTo(135);
  EXPECT_EQ(completions_.back(), (Completion{1, "Lipsing", 1, 135}));
}

TEST_F(SkeletonTest, PositiveDelayCountsFromThePreviousStart) {
  worker_->setAnimation(1, "Gift_Work", true);
  // The delay of 0.25 s is 15 frames from the start of Gift_Work, so "Hi" cuts in long before that
  // 120-frame loop ends. Without a delay it would wait for the end of the loop.
  worker_->addAnimation(1, "Hi", false, 0.25f);
  stepTo(14);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Gift_Work");
  stepTo(15);
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Hi");
}

struct TimeScaleCase {
  const char* name;
  float scale;
  std::uint64_t firstCompletionFrame;  // 0: none within 600 frames
};

// WithParamInterface adds the row to a fixture that already is a testing::Test; TestWithParam
// would bring in a second such base.
class SkeletonTimeScaleTest : public SkeletonTest, public testing::WithParamInterface<TimeScaleCase> {};

TEST_P(SkeletonTimeScaleTest, ScalesEveryTrack) {
  worker_->setTimeScale(GetParam().scale);
  worker_->setAnimation(1, "Idle_EB", true);
  // Far beyond the slowest completion expected, frame 120 at half speed, so an empty list means
  // the track really stands still.
  stepTo(600);
  if (GetParam().firstCompletionFrame == 0) {
    EXPECT_TRUE(completions_.empty());
  } else {
    ASSERT_FALSE(completions_.empty());
    EXPECT_EQ(completions_.front().frame, GetParam().firstCompletionFrame);
  }
}

// The expected frame is 60 divided by the scale, rounded up to a whole frame: 60 / 2 = 30, 60 / 5
// = 12, 60 / 0.5 = 120. A negative scale stops the track like 0 does and does not play it
// backwards.
INSTANTIATE_TEST_SUITE_P(Scales, SkeletonTimeScaleTest,
                         testing::Values(TimeScaleCase{"Normal", 1, 60}, TimeScaleCase{"Double", 2, 30},
                                         TimeScaleCase{"RivalRace", 5, 12}, TimeScaleCase{"Half", 0.5f, 120},
                                         // Floor 9: 0.82 + 0.18 = 1; floor 0 at 0.82 needs 1 / 0.82 = 73.2 frames.
                                         TimeScaleCase{"GroundFloor", 0.82f, 74}, TimeScaleCase{"Stopped", 0, 0},
                                         TimeScaleCase{"NegativeStops", -1, 0}),
                         testing_support::rowName);

// Changes between frames to the entry, its queue or the speed: every completion still lands on the
// frame worked out by hand (Idle_EB 60 frames, Hi 30, Lipsing 15, Gift_Work 120).
struct TrackChange {
  // Frames after the start, in ascending order within a row: stepTo cannot go back, so an earlier
  // frame would apply its change at the current one.
  std::uint64_t frame;
  std::function<void(SkeletonAnimation&)> change;
};

// One script of changes and every completion it should cause. The list must be complete, because
// the test compares all of it.
struct TrackChangeCase {
  const char* name;
  std::vector<TrackChange> changes;
  Completions expected;  // up to frame 200
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a row holding
// std::function objects would be dumped as bytes.
void PrintTo(const TrackChangeCase& row, std::ostream* out) { *out << row.name; }

class SkeletonTrackChangeTest : public SkeletonTest, public testing::WithParamInterface<TrackChangeCase> {};

TEST_P(SkeletonTrackChangeTest, CompletionsLandOnTheirFrames) {
  for (const TrackChange& step : GetParam().changes) {
    stepTo(step.frame);
    step.change(*worker_);
  }
  // Runs on after the last change, so a completion from an entry that should have been dropped
  // would show up here.
  stepTo(200);
  EXPECT_EQ(completions_, GetParam().expected);
}

// FasterMidLoop in full: 30 frames at normal speed and 15 at double end loop 1 at 45, the next 30
// end loop 2 at 75, and back at normal speed loops 3 and 4 end at 135 and 195. A fifth would end
// at 255, beyond the 200 frames run.
INSTANTIATE_TEST_SUITE_P(
    Changes, SkeletonTrackChangeTest,
    testing::Values(
        // 0.5 s played, the other 0.5 s at double speed takes 15 frames; the next loop 30.
        TrackChangeCase{"FasterMidLoop",
                        {{0, [](SkeletonAnimation& s) { s.setAnimation(1, "Idle_EB", true); }},
                         {30, [](SkeletonAnimation& s) { s.setTimeScale(2); }},
                         {75, [](SkeletonAnimation& s) { s.setTimeScale(1); }}},
                        {{1, "Idle_EB", 1, 45}, {1, "Idle_EB", 2, 75}, {1, "Idle_EB", 3, 135}, {1, "Idle_EB", 4, 195}}},
        // 20 frames of Hi, 30 stopped, then the last 10.
        TrackChangeCase{"StoppedMidEntry",
                        {{0, [](SkeletonAnimation& s) { s.setAnimation(1, "Hi", false); }},
                         {20, [](SkeletonAnimation& s) { s.setTimeScale(0); }},
                         {50, [](SkeletonAnimation& s) { s.setTimeScale(1); }}},
                        {{1, "Hi", 1, 60}}},
        TrackChangeCase{"ClearedThenSetAgain",
                        {{0, [](SkeletonAnimation& s) { s.setAnimation(1, "Hi", false); }},
                         {10,
                          [](SkeletonAnimation& s) {
                            // Clearing "Hi" after 10 of its 30 frames drops it without a
                            // completion. Lipsing starts from zero at frame 10 and ends at 25.
                            s.clearTrack(1);
                            s.setAnimation(1, "Lipsing", false);
                          }}},
                        {{1, "Lipsing", 1, 25}}},
        // The new animation drops the queued one.
        TrackChangeCase{"SetDropsTheQueue",
                        {{0,
                          [](SkeletonAnimation& s) {
                            s.setAnimation(1, "Hi", false);
                            // If this entry survived the later setAnimation, it would start when
                            // Lipsing ends at 25 and add a completion at 85.
                            s.addAnimation(1, "Idle_EB", true);
                          }},
                         {10, [](SkeletonAnimation& s) { s.setAnimation(1, "Lipsing", false); }}},
                        {{1, "Lipsing", 1, 25}}},
        // Lipsing finished at 15; Hi queued at 30 starts at once.
        TrackChangeCase{"QueuedAfterAFinishedOneShot",
                        {{0, [](SkeletonAnimation& s) { s.setAnimation(0, "Lipsing", false); }},
                         {30, [](SkeletonAnimation& s) { s.addAnimation(0, "Hi", false); }}},
                        {{0, "Lipsing", 1, 15}, {0, "Hi", 1, 60}}},
        // A delay of 15 frames from Gift_Work's start has passed when Hi is queued at 30: it starts at once.
        TrackChangeCase{"QueuedAfterItsDelayPassed",
                        {{0, [](SkeletonAnimation& s) { s.setAnimation(1, "Gift_Work", true); }},
                         {30, [](SkeletonAnimation& s) { s.addAnimation(1, "Hi", false, 0.25f); }}},
                        {{1, "Hi", 1, 60}}},
        TrackChangeCase{"OneOfTwoTracksReplaced",
                        {{0,
                          [](SkeletonAnimation& s) {
                            // Track 0 must not notice the change on track 1: Gift_Work still
                            // completes at 120, and its second loop would end at 240, after the
                            // test.
                            s.setAnimation(0, "Gift_Work", true);
                            s.setAnimation(1, "Hi", false);
                          }},
                         {10,
                          [](SkeletonAnimation& s) {
                            s.clearTrack(1);
                            s.setAnimation(1, "Lipsing", false);
                          }}},
                        {{1, "Lipsing", 1, 25}, {0, "Gift_Work", 1, 120}}}),
    testing_support::rowName);

TEST_F(SkeletonTest, CallbackQueuesAfterTheLoopInProgress) {
  worker_->setCompleteListener([this](int track, const std::string& name, int loop) {
    completions_.push_back({track, name, loop, director().frameCount() - startFrame_});
    // By the time loop 1 is reported, loop 2 is the one in progress, so "Hi" starts at 120 and
    // ends at 150. Without the loop check the second completion would queue another "Hi".
    if (name == "Idle_EB" && loop == 1) worker_->addAnimation(track, "Hi", false);
  });
  worker_->setAnimation(1, "Idle_EB", true);
  stepTo(200);
  // The first loop's completion queues Hi after the second loop.
  EXPECT_EQ(completions_, (Completions{{1, "Idle_EB", 1, 60}, {1, "Idle_EB", 2, 120}, {1, "Hi", 1, 150}}));
}

TEST_F(SkeletonTest, FirstAnimationByIndex) {
  EXPECT_TRUE(worker_->setAnimationByIndex(1, 0, true));
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Idle_EB");
  // Four animations give indexes 0 to 3, so 4 is the first one out of range. A refused index
  // leaves the playing entry alone.
  EXPECT_FALSE(worker_->setAnimationByIndex(1, 4, true));
  EXPECT_FALSE(worker_->setAnimationByIndex(1, -1, true));
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Idle_EB");
}

TEST_F(SkeletonTest, UnknownNamesChangeNothingAndLog) {
  worker_->setAnimation(1, "Idle_EB", true);
  EXPECT_FALSE(worker_->setAnimation(1, "Dance", true));
  EXPECT_FALSE(worker_->addAnimation(1, "Dance", true));
  EXPECT_EQ(worker_->getCurrentAnimation(1), "Idle_EB");
  EXPECT_EQ(worker_->queuedAnimationCount(1), 0u);
  EXPECT_FALSE(worker_->setSkin("Skin9"));
  EXPECT_EQ(worker_->getSkin(), "Skin1");
  EXPECT_TRUE(worker_->setSkin("Skin3"));
  EXPECT_EQ(worker_->getSkin(), "Skin3");
  // One line for the failed set and one for the failed add.
  EXPECT_EQ(logCount("Dance"), 2);
  EXPECT_EQ(logCount("Skin9"), 1);
}

TEST_F(SkeletonTest, TracksAreIndependentAndClearable) {
  worker_->setAnimation(0, "Gift_Work", true);
  worker_->setAnimation(1, "Idle_EB", true);
  // The description gives the file, the skin and then each active track as number:animation.
  EXPECT_EQ(worker_->describeContent(), "Worker1.json Skin1 0:Gift_Work 1:Idle_EB");
  worker_->clearTrack(1);
  EXPECT_EQ(worker_->activeTracks(), std::vector<int>{0});
  worker_->clearTracks();
  EXPECT_TRUE(worker_->getCurrentAnimation(0).empty());
  // Long enough for both cleared loops to have completed, at 60 and 120, had either kept running.
  stepTo(300);
  EXPECT_TRUE(completions_.empty());
}

TEST_F(SkeletonTest, CompletionCallbackMayChangeTheTrack) {
  // This listener ignores the loop argument and stores 0, hence the zeros in the expectation
  // below.
  worker_->setCompleteListener([this](int track, const std::string& name, int) {
    completions_.push_back({track, name, 0, director().frameCount() - startFrame_});
    // Replaces the entry from inside its own completion, which also drops the queued Idle_EB.
    // Lipsing then runs from 30 to 45, where the next line of the callback clears every track.
    if (name == "Hi") worker_->setAnimation(track, "Lipsing", false);
    if (name == "Lipsing") worker_->clearTracks();
  });
  worker_->setAnimation(1, "Hi", false);
  worker_->addAnimation(1, "Idle_EB", true);
  stepTo(200);
  // The callback's Lipsing replaced the queue and started on the next frame.
  EXPECT_EQ(completions_, (Completions{{1, "Hi", 0, 30}, {1, "Lipsing", 0, 45}}));
  EXPECT_TRUE(worker_->activeTracks().empty());
}

TEST_F(SkeletonTest, SlotsHideShowAndReturnToTheSetupPose) {
  EXPECT_TRUE(worker_->setSlotAlpha("Body", 0));
  // The return value is the number of slots matched, here GB_Box and GB_Lid.
  EXPECT_EQ(worker_->setSlotAlphaContaining("GB", 0), 2);
  EXPECT_EQ(worker_->getSlotAlpha("GB_Box"), 0);
  EXPECT_EQ(worker_->getSlotAlpha("GB_Lid"), 0);
  EXPECT_EQ(worker_->getSlotAlpha("Hat"), 1);
  EXPECT_TRUE(worker_->setSlotVisible("Hat", false));
  EXPECT_FALSE(worker_->isSlotVisible("Hat"));
  EXPECT_EQ(worker_->setSlotsVisibleContaining("GB_", false), 2);
  EXPECT_FALSE(worker_->setSlotAlpha("Wings", 0));
  // An unknown slot reads as -1, which cannot be confused with a hidden slot's 0.
  EXPECT_EQ(worker_->getSlotAlpha("Wings"), -1);

  // Goes back to the file's values and not to fixed defaults: GB_Lid returns to 0.5, and slots
  // hidden through the separate visibility flag are shown again.
  worker_->setToSetupPose();
  EXPECT_EQ(worker_->getSlotAlpha("Body"), 1);
  EXPECT_EQ(worker_->getSlotAlpha("GB_Lid"), 0.5f);
  EXPECT_TRUE(worker_->isSlotVisible("Hat"));
  EXPECT_TRUE(worker_->isSlotVisible("GB_Box"));
}

TEST_F(SkeletonTest, MirroringLeavesTheTracksAlone) {
  worker_->setScaleX(-1);
  worker_->setFlippedX(true);
  worker_->setAnimation(1, "Hi", false);
  // Exactly the length of "Hi", so a mirrored skeleton that ran at another speed or backwards
  // would miss the single completion.
  stepTo(30);
  EXPECT_TRUE(worker_->isFlippedX());
  EXPECT_EQ(completions_.size(), 1u);
}

TEST_F(SkeletonTest, SkeletonsOfOneFileShareItsData) {
  auto second = SkeletonAnimation::createWithJsonFile("Worker1.json", "Worker1.atlas");
  // Compares addresses, not contents: both skeletons refer to one parsed object although they were
  // created with different scale arguments.
  EXPECT_EQ(&second->data(), &worker_->data());
  // Their states are their own.
  second->setSkin("Skin2");
  EXPECT_EQ(worker_->getSkin(), "Skin1");
}

TEST_F(SkeletonTest, MissingFileGivesASilentEmptySkeleton) {
  auto ghost = SkeletonAnimation::createWithJsonFile("Manager7.json", "Manager7.atlas");
  scene_->addChild(ghost);
  EXPECT_FALSE(ghost->isLoaded());
  // The log line comes from creation. The calls below fail through their return values and add no
  // line for this file, even while frames run.
  EXPECT_EQ(logCount("Manager7.json"), 1);
  EXPECT_FALSE(ghost->setAnimation(1, "Idle_EB", true));
  EXPECT_FALSE(ghost->setSkin("Skin1"));
  EXPECT_EQ(ghost->setSlotAlphaContaining("GB", 0), 0);
  stepFrames(10);
  EXPECT_EQ(logCount("Manager7.json"), 1);
  // With nothing loaded the description is the file name alone, without skin or tracks.
  EXPECT_EQ(ghost->describeContent(), "Manager7.json");
  // Asked again, the file is not looked for again.
  SkeletonAnimation::createWithJsonFile("Manager7.json", "Manager7.atlas");
  EXPECT_EQ(logCount("Manager7.json"), 1);
}

TEST_F(SkeletonTest, ReadsTheKeyframedShapeOfTheAssetPack) {
  // Here the animations are an object keyed by name without a duration field, and the skins are
  // objects with a name. The length has to come from the key times.
  writeAsset("Advisor1.json", R"({
    "skeleton": {"hash": "placeholder", "spine": "3.8", "width": 80, "height": 150, "images": ""},
    "bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "GB_Bag", "bone": "root"}],
    "skins": [{"name": "default", "attachments": {}}, {"name": "Skin1", "attachments": {}}],
    "animations": {
      "Idle_EB": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
      "Walk": {"bones": {"root": {"translate": [{"time": 0.25}, {"time": 0.75, "x": 3}]}}},
      "Pose": {}
    }
  })");
  auto advisor = SkeletonAnimation::createWithJsonFile("Advisor1.json", "Advisor1.atlas");
  ASSERT_TRUE(advisor->isLoaded());
  EXPECT_EQ(advisor->getSkin(), "default");
  EXPECT_TRUE(advisor->setSkin("Skin1"));
  EXPECT_EQ(advisor->getSkeletonSize(), engine::Size(80, 150));
  EXPECT_EQ(advisor->animationDuration("Idle_EB"), 1);
  // The latest key time counts, 0.75, and not the span from the first key at 0.25, which would be
  // 0.5. Pose has no keys and gets 0.
  EXPECT_EQ(advisor->animationDuration("Walk"), 0.75f);
  EXPECT_EQ(advisor->animationDuration("Pose"), 0);
  EXPECT_EQ(advisor->setSlotAlphaContaining("GB", 0), 1);
  EXPECT_TRUE(advisor->setAnimationByIndex(1, 0, true));
  EXPECT_EQ(advisor->getCurrentAnimation(1), "Idle_EB");
}

// Every skeleton of the generated asset pack plays what the manifest promises.
TEST_F(WidgetTest, AssetPackSkeletonsLoadWithTheirAnimationsSkinsAndSlots) {
  const auto manifest = assetPack();
  if (!manifest) GTEST_SKIP() << "built without the asset pack";
  ASSERT_FALSE(manifest->skeletons.empty());
  for (const engine::ManifestSkeleton& entry : manifest->skeletons) {
    // Adds the skeleton's name to any failure inside the loop.
    SCOPED_TRACE(entry.name);
    auto skeleton = SkeletonAnimation::createWithJsonFile(entry.name + ".json", entry.name + ".atlas");
    ASSERT_TRUE(skeleton->isLoaded());
    EXPECT_EQ(skeleton->getSkeletonSize(), entry.size);
    // Greater than 0 rejects a zero length and also the -1 of an unknown animation; in the same
    // way, the slot check for 1 rejects the -1 of an unknown slot.
    for (const std::string& animation : entry.animations) EXPECT_GT(skeleton->animationDuration(animation), 0);
    for (const std::string& skin : entry.skins) EXPECT_TRUE(skeleton->setSkin(skin));
    for (const std::string& slot : entry.slots) EXPECT_EQ(skeleton->getSlotAlpha(slot), 1);
  }
}

TEST_F(SkeletonTest, MissingAtlasOnlyLogs) {
  writeAsset("Santa.json", kWorker);
  auto santa = SkeletonAnimation::createWithJsonFile("Santa.json", "Santa.atlas");
  // The JSON alone decides whether a skeleton is loaded. The absent atlas costs one log line and
  // leaves the page name empty.
  EXPECT_TRUE(santa->isLoaded());
  EXPECT_TRUE(santa->data().atlasPage.empty());
  EXPECT_EQ(logCount("Santa.atlas"), 1);
}

// A file's text with the outcome expected from the loader: whether it counts as loaded and how
// many animations remain.
struct BadFileCase {
  const char* name;
  std::string content;
  bool loads;
  std::size_t animations;
};

// Builds on WidgetTest directly, since these rows need no ready-made worker.
class SkeletonBadFileTest : public WidgetTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(SkeletonBadFileTest, NeverCrashesAndKeepsOnlyWhatIsSound) {
  writeAsset("Bad.json", GetParam().content);
  writeAsset("Bad.atlas", "Bad.png\n");
  auto skeleton = SkeletonAnimation::createWithJsonFile("Bad.json", "Bad.atlas");
  scene_->addChild(skeleton);
  EXPECT_EQ(skeleton->isLoaded(), GetParam().loads);
  EXPECT_EQ(skeleton->data().animations.size(), GetParam().animations);
  // The result is ignored on purpose, as many rows have no animation at index 0. The call and the
  // frames after it only have to survive whatever was loaded.
  skeleton->setAnimationByIndex(1, 0, true);
  stepFrames(3);
  if (!GetParam().loads) {
    EXPECT_EQ(logCount("Bad.json"), 1);
  }
}

// A syntax error, a number beyond the range of double or too much nesting refuses the whole file,
// while valid JSON with fields of the wrong type loads with those fields ignored. OddDurations
// keeps A and B and drops the nameless entry and the bare 7, which leaves 2. In
// ValueOneLevelTooDeep the number inside 64 arrays sits at depth 65, so plain values count as a
// level too.
INSTANTIATE_TEST_SUITE_P(
    Files, SkeletonBadFileTest,
    testing::Values(
        BadFileCase{"NotJson", "Idle_EB 1.0", false, 0}, BadFileCase{"Empty", "", false, 0},
        BadFileCase{"ArrayAtTop", "[1, 2]", false, 0},
        BadFileCase{"Unterminated", R"({"animations": [{"name": "Idle)", false, 0},
        BadFileCase{"TrailingGarbage", R"({} x)", false, 0},
        BadFileCase{"TooDeep", std::string(200, '[') + std::string(200, ']'), false, 0},
        // The document is depth 0: 64 arrays inside it are the deepest a file may nest.
        BadFileCase{"DeepestAllowed", R"({"slots": )" + std::string(64, '[') + std::string(64, ']') + "}", true, 0},
        BadFileCase{"OneLevelTooDeep", R"({"slots": )" + std::string(65, '[') + std::string(65, ']') + "}", false, 0},
        BadFileCase{"ValueOneLevelTooDeep", R"({"slots": )" + std::string(64, '[') + "1" + std::string(64, ']') + "}",
                    false, 0},
        BadFileCase{"NumberTooLarge", R"({"animations": [{"name": "A", "duration": 1e999}]})", false, 0},
        // Negative and missing durations count as 0 s; entries without a name are dropped.
        BadFileCase{"OddDurations",
                    R"({"animations": [{"name": "A", "duration": -3}, {"name": "B"}, {"duration": 2}, 7]})", true, 2},
        BadFileCase{"WrongTypes", R"({"skeleton": "big", "slots": 3, "skins": {}, "animations": "Idle_EB"})", true, 0},
        BadFileCase{"Escapes", R"({"animations": [{"name": "Gift\u005fWork \ud83c\udf81", "duration": 1}]})", true, 1}),
    testing_support::rowName);

TEST_F(WidgetTest, ZeroLengthAnimationsQueuedBackToBackDoNotHang) {
  writeAsset("Flash.json", R"({"animations": [{"name": "Blink", "duration": 0}, {"name": "Idle", "duration": 1}]})");
  auto flash = SkeletonAnimation::createWithJsonFile("Flash.json", "Flash.atlas");
  scene_->addChild(flash);
  flash->setAnimation(0, "Blink", false);
  // With the one set above, 5001 entries of no length come before Idle. Moving on by one entry a
  // frame would need thousands of frames, but only 20 are stepped, so many must be passed within
  // one frame.
  for (int i = 0; i < 5000; ++i) flash->addAnimation(0, "Blink", false);
  flash->addAnimation(0, "Idle", true);
  stepFrames(20);
  EXPECT_EQ(flash->getCurrentAnimation(0), "Idle");
}

}  // namespace
}  // namespace widget_test
