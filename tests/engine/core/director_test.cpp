// The director: scene replacement and fade timing, pause, the frame order, virtual time counted
// exactly, the main-thread queue, the design resolution and the application delegate.
#include <string>
#include <thread>
#include <vector>

#include "core_fixture.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/input.h"

namespace core_test {
namespace {

using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::WeakRef;

// Drives the director frame by frame and checks on which frame things happen. Requests such as a
// scene change, a queued touch or main-thread work wait for the next frame, so the tests set them
// up, step and then look. Most start with runScene(), which uses up frame 1; a scene requested
// after it therefore enters in frame 2, and the expected numbers count on from there. Scenes and
// actions that record their own calls supply the evidence. The application test at the end needs
// no director and runs without the fixture.
class DirectorTest : public CoreTest {
 protected:
  // Outlives the scenes, which still record their exit when the fixture resets the director.
  std::vector<std::string> log_;
};

// A scene that records its lifecycle with the frame it happened in.
class RecordingScene : public Scene {
 public:
  explicit RecordingScene(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  // The base class goes first in all three overrides, so an entry is written only after the
  // engine's own part of that stage is complete.
  void onEnter() override {
    Scene::onEnter();
    record("enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    record("finish");
  }
  void onExit() override {
    Scene::onExit();
    record("exit");
  }

 private:
  // Entries read like "a enter 1": name, event and the frame count at that moment.
  void record(const char* what) {
    log_.push_back(name_ + " " + what + " " + std::to_string(engine::Director::instance().frameCount()));
  }
  std::vector<std::string>& log_;
  std::string name_;
};

TEST_F(DirectorTest, ScenesChangeAtTheStartOfTheNextFrame) {
  auto& log = log_;
  auto a = std::make_shared<RecordingScene>(log, "a");
  director().runWithScene(a);
  // Even the very first scene waits for a frame, so no scene is running between the request and
  // the step.
  EXPECT_EQ(director().getRunningScene(), nullptr);
  director().stepFrame();
  EXPECT_EQ(director().getRunningScene(), a.get());
  auto b = std::make_shared<RecordingScene>(log, "b");
  director().replaceScene(b);
  EXPECT_EQ(director().getRunningScene(), a.get());
  director().stepFrame();
  EXPECT_EQ(director().getRunningScene(), b.get());
  EXPECT_FALSE(a->isRunning());
  // On a plain replacement the old scene leaves before the new one enters, both in frame 2, and
  // the end of the transition is reported in that frame too.
  EXPECT_EQ(log, (std::vector<std::string>{"a enter 1", "a finish 1", "a exit 2", "b enter 2", "b finish 2"}));
}

TEST_F(DirectorTest, TheLastReplacementBeforeAFrameWins) {
  auto& log = log_;
  runScene();
  director().replaceScene(std::make_shared<RecordingScene>(log, "skipped"));
  auto kept = std::make_shared<RecordingScene>(log, "kept");
  director().replaceScene(kept);
  director().stepFrame();
  EXPECT_EQ(director().getRunningScene(), kept.get());
  // The skipped scene leaves no entry at all: a request that is overtaken before the frame starts
  // is dropped without being entered or left.
  EXPECT_EQ(log, (std::vector<std::string>{"kept enter 2", "kept finish 2"}));
}

TEST_F(DirectorTest, AFadeFinishesExactlyItsDurationAfterTheNewSceneEntered) {
  auto& log = log_;
  auto old = runScene();
  int oldFirings = 0;
  old->schedule([&](float) { ++oldFirings; }, "each");
  auto next = std::make_shared<RecordingScene>(log, "play");
  director().replaceSceneWithFade(next, 0.6f);
  director().stepFrame();  // frame 2: the new scene enters, the old one's work stops at once
  EXPECT_TRUE(director().isInTransition());
  // The schedule was set after frame 1, so frame 2 would have been its first chance to fire. The
  // fade takes that away although the old scene may still be seen.
  EXPECT_EQ(oldFirings, 0);
  stepFrames(35);  // frames 3..37
  EXPECT_TRUE(director().isInTransition());
  // Only the entry so far: while the fade lasts, the finish event is held back, so code placed
  // there starts on a fully shown scene.
  EXPECT_EQ(log, (std::vector<std::string>{"play enter 2"}));
  director().stepFrame();  // frame 38 = 2 + 0.6 s
  // 0.6 s are 36 frames, and 2 + 36 = 38. The float 0.6f is slightly more than 0.6 and must not
  // cost an extra frame.
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(log, (std::vector<std::string>{"play enter 2", "play finish 38"}));
}

TEST_F(DirectorTest, TheNewScenesScheduleRunsDuringTheFade) {
  runScene();
  auto next = Scene::create();
  std::uint64_t firedOn = 0;
  next->scheduleOnce([&](float) { firedOn = director().frameCount(); }, 0.5f, "k");
  director().replaceSceneWithFade(next, 1.0f);
  // The 40 frames reach frame 41, well before the fade ends on frame 62, so the firing on frame 32
  // falls inside it.
  stepFrames(40);
  EXPECT_EQ(firedOn, 32u);  // entered in frame 2, counts from frame 3
}

TEST_F(DirectorTest, TouchesDuringAFadeAreDropped) {
  runScene();
  auto next = Scene::create();
  int began = 0;
  auto listener = engine::TouchListener::create();
  // The comma expression counts the touch and then returns true.
  listener->onTouchBegan = [&](engine::Touch&) { return ++began, true; };
  next->addTouchListener(listener);
  director().replaceSceneWithFade(next, 0.5f);
  director().stepFrame();
  engine::TouchDriver::tap({10, 10});
  EXPECT_EQ(began, 0);
  // The fade began in frame 2 and lasts 30 frames, so it is over here. The count of 1 below also
  // shows that the dropped tap is not delivered late.
  stepFrames(30);
  EXPECT_FALSE(director().isInTransition());
  engine::TouchDriver::tap({10, 10});
  EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, PauseStopsSchedulesAndActionsButNotInput) {
  auto scene = runScene();
  int firings = 0, touches = 0;
  scene->schedule([&](float) { ++firings; }, "each");
  auto record = std::make_shared<CountingAction::Record>();
  scene->runAction(CountingAction::create(1.0, record));
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](engine::Touch&) { return ++touches, false; };
  scene->addTouchListener(listener);
  director().pause();
  stepFrames(10);
  engine::TouchDriver::tap({1, 1});
  EXPECT_EQ(firings, 0);
  EXPECT_EQ(record->steps, 0);
  // The tap arrives although the director is still paused, so a button that resumes the game can
  // work.
  EXPECT_EQ(touches, 1);
  director().resume();
  stepFrames(60);
  // 60 firings for 60 frames: the ten paused frames are not made up for. The action likewise needs
  // its full second after the pause and is done on the last frame.
  EXPECT_EQ(firings, 60);
  EXPECT_EQ(record->doneFrame, director().frameCount());
}

TEST_F(DirectorTest, TheFrameRunsItsPhasesInOrder) {
  auto scene = runScene();
  std::vector<std::string> order;
  auto doomed = Node::create();
  scene->addChild(doomed);
  // Watches the node without keeping it alive, to find out when it is really freed.
  WeakRef<Node> weakDoomed = doomed;
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](engine::Touch&) { return order.push_back("input"), false; };
  scene->addTouchListener(listener);
  scene->scheduleOnce([&](float) { order.push_back("schedule"); }, 0, "k");
  auto record = std::make_shared<CountingAction::Record>();
  auto action = CountingAction::create(1.0, record);
  action->onStep = [&] {
    // Notes the step once and tells whether the removed node is already gone. Looking at the last
    // entry relies on the schedule having run before, so the list is not empty.
    if (order.back() != "action") order.push_back(weakDoomed.expired() ? "action (freed)" : "action");
  };
  scene->runAction(action);
  // Captures a raw pointer on purpose: an owning one inside the queued work would itself decide
  // how long the node lives.
  director().runOnMainThread([&, raw = doomed.get()] {
    order.push_back("main thread");
    raw->removeFromParent();
  });
  // Leaves the scene as the owner, so the removal during the frame gives up the last reference
  // held by the test's own objects.
  doomed.reset();
  director().queueTouchBegan(0, {5, 5});
  director().stepFrame();
  // The plain "action" entry means that the node removed in the first phase was still alive during
  // the last one. It is freed only by the end of the frame, so pointers to it stay valid within
  // that frame.
  EXPECT_EQ(order, (std::vector<std::string>{"main thread", "input", "schedule", "action"}));
  EXPECT_TRUE(weakDoomed.expired());
}

TEST_F(DirectorTest, VirtualTimeIsExact) {
  director().advance(1.0);
  EXPECT_EQ(director().frameCount(), 60u);
  // A frame is 16,666.67 microseconds. Adding it up as 16,666 would give 999,960 after 60 frames,
  // so the fraction has to be carried.
  EXPECT_EQ(director().elapsedMicros(), 1'000'000);
  director().advance(2.0);
  EXPECT_EQ(director().frameCount(), 180u);
  EXPECT_EQ(director().elapsedSeconds(), 3.0);
  // Steps of any length count as one frame each: the count goes to 182 and the time to 3.35 s.
  director().stepFrame(0.1);
  director().stepFrame(0.25);
  EXPECT_EQ(director().elapsedMicros(), 3'350'000);
  director().setAnimationInterval(1.0 / 30);
  director().advance(10.0);
  // At 30 frames per second, 10 s are 300 frames more.
  EXPECT_EQ(director().frameCount(), 182u + 300u);
  EXPECT_EQ(director().elapsedMicros(), 13'350'000);
}

TEST_F(DirectorTest, TheFollowingClockMovesWithEveryFrame) {
  auto clock = std::make_shared<engine::ManualWallClock>(1'700'000'000'000'000);
  director().setFollowingClock(clock);
  director().stepFrame();
  // The clock shows whole microseconds and cuts off the two thirds, but they are not lost: after
  // 60 frames it is exactly one second on.
  EXPECT_EQ(clock->nowMicros(), 1'700'000'000'016'666);
  stepFrames(59);
  EXPECT_EQ(clock->nowMicros(), 1'700'000'001'000'000);
  director().advance(3600);
  EXPECT_EQ(clock->nowMicros(), 1'700'003'601'000'000);
}

TEST_F(DirectorTest, MainThreadQueueTakesWorkFromOtherThreads) {
  int ran = 0;
  std::thread worker([&] {
    // The counter needs no lock, because the worker only queues the work and the increments run
    // later on the main thread.
    for (int i = 0; i < 100; ++i) director().runOnMainThread([&] { ++ran; });
  });
  // After the join all 100 entries are in the queue, so the single frame below has to run every
  // one of them.
  worker.join();
  EXPECT_EQ(ran, 0);
  director().stepFrame();
  EXPECT_EQ(ran, 100);
  // Work queued by queued work waits for the next frame.
  director().runOnMainThread([&] { director().runOnMainThread([&] { ran = -1; }); });
  director().stepFrame();
  EXPECT_EQ(ran, 100);
  director().stepFrame();
  EXPECT_EQ(ran, -1);
}

TEST_F(DirectorTest, WindowPointsStretchOntoTheDesign) {
  EXPECT_EQ(director().getWinSize(), engine::Size(640, 1136));
  director().setFrameSize({768, 1024});
  director().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ExactFit);
  // Window points count down from the top left, design points up from the bottom left, so the
  // window's origin is the top of the design.
  EXPECT_EQ(director().windowToDesign({0, 0}), engine::Vec2(0, 1136));
  // ExactFit scales each axis on its own: 384 / 768 x 640 = 320 and (1024 - 512) / 1024 x 1136 =
  // 568.
  EXPECT_EQ(director().windowToDesign({384, 512}), engine::Vec2(320, 568));
  EXPECT_EQ(director().windowToDesign({768, 1024}), engine::Vec2(640, 0));
  // A size with a zero side is refused and the old one stays, since the conversion has to divide
  // by the window size.
  director().setFrameSize({0, 100});
  EXPECT_EQ(director().getFrameSize(), engine::Size(768, 1024));
}

TEST_F(DirectorTest, ResetRestoresEverySetting) {
  // Every setting is moved off its default first, and one frame is stepped so that the counters
  // are not 0 either. A setting that reset() forgets then shows up below.
  director().setAnimationInterval(0.5);
  director().setFrameSize({100, 100});
  director().setDesignResolutionSize(10, 10, engine::ResolutionPolicy::ExactFit);
  director().setDisplayStats(true);
  director().setInputEnabled(false);
  director().pause();
  director().stepFrame();
  director().reset();
  EXPECT_EQ(director().getAnimationInterval(), 1.0 / 60);
  EXPECT_EQ(director().getFrameSize(), engine::Size(640, 1136));
  EXPECT_EQ(director().getWinSize(), engine::Size(640, 1136));
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_TRUE(director().isInputEnabled());
  EXPECT_FALSE(director().isPaused());
  EXPECT_EQ(director().frameCount(), 0u);
  EXPECT_EQ(director().elapsedMicros(), 0);
}

TEST_F(DirectorTest, MisuseLogsAndIsIgnored) {
  auto scene = runScene();
  // An interval of 0 would never let time advance, so it is refused and the old one stays.
  director().setAnimationInterval(0);
  EXPECT_EQ(director().getAnimationInterval(), 1.0 / 60);
  director().replaceScene(nullptr);
  int frames = 0;
  scene->scheduleOnce(
      [&](float) {
        ++frames;
        // The inner call is refused instead of starting a nested frame, so the count ends on 2 and
        // not 3, and the callback runs once.
        director().stepFrame();  // a frame inside a frame
      },
      0, "k");
  director().stepFrame();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(director().frameCount(), 2u);
  // One line for each misuse: the zero interval, the null scene and the nested frame.
  EXPECT_EQ(logLines().size(), 3u);
}

class TestApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, ANewDelegateReplacesTheOld) {
  auto first = std::make_unique<TestApp>();
  EXPECT_EQ(engine::Application::instance(), first.get());
  auto second = std::make_unique<TestApp>();
  EXPECT_EQ(engine::Application::instance(), second.get());
  // The old delegate goes after the new one has taken its place, and must not clear the entry,
  // which is no longer its own. Only the end of the current delegate sets it back to null.
  first.reset();
  EXPECT_EQ(engine::Application::instance(), second.get());
  second.reset();
  EXPECT_EQ(engine::Application::instance(), nullptr);
}

}  // namespace
}  // namespace core_test
