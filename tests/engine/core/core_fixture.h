// The engine fixture, a running scene with one node, and a tiny action that counts its steps in exact ticks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/virtual_time.h"
#include "support/engine_test.h"

namespace core_test {

// The engine fixture, as every core test starts.
using CoreTest = testing_support::EngineTest;

// A running scene with one plain node on it.
class StagedNodeTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    scene_ = runScene();
    node_ = engine::Node::create();
    scene_->addChild(node_);
  }
  engine::Ref<engine::Scene> scene_;
  engine::Ref<engine::Node> node_;
};

// Finishes after a given time, counted in ticks from the dt it is stepped with; records its calls.
class CountingAction final : public engine::Action {
 public:
  struct Record {
    int starts = 0;
    int steps = 0;
    int stops = 0;
    std::uint64_t doneFrame = 0;
  };

  CountingAction(double seconds, std::shared_ptr<Record> record)
      : durationTicks_(engine::secondsToTicks(seconds)), record_(std::move(record)) {}
  static engine::Ref<CountingAction> create(double seconds, std::shared_ptr<Record> record) {
    return std::make_shared<CountingAction>(seconds, std::move(record));
  }

  void startWithTarget(engine::Node* target) override {
    target_ = target;
    elapsedTicks_ = 0;
    ++record_->starts;
  }
  double step(double dt) override {
    ++record_->steps;
    elapsedTicks_ += engine::secondsToTicks(dt);
    if (onStep) onStep();
    if (isDone() && record_->doneFrame == 0) record_->doneFrame = engine::Director::instance().frameCount();
    return 0;
  }
  bool isDone() const override { return elapsedTicks_ >= durationTicks_; }
  void stop() override {
    ++record_->stops;
    target_ = nullptr;
  }
  engine::Ref<engine::Action> clone() const override {
    return std::make_shared<CountingAction>(engine::ticksToSeconds(durationTicks_), record_);
  }

  // Runs inside step(): a callback inside an action, like a sequence's CallFunc.
  std::function<void()> onStep;

 private:
  std::int64_t durationTicks_;
  std::int64_t elapsedTicks_ = 0;
  std::shared_ptr<Record> record_;
};

}  // namespace core_test
