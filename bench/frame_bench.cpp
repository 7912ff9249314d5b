// One director frame over a play-screen-sized tree: 2,000 nodes, 500 running actions, 100 schedules.
#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace {

using engine::Director;
using engine::Node;

constexpr int kLayers = 20;
constexpr int kLeavesPerLayer = 99;  // 20 layers + 1,980 leaves = 2,000 nodes under the scene

void BM_Frame(benchmark::State& state) {
  Director& director = Director::instance();
  // Clears what an earlier benchmark in the same process may have left in the shared director.
  director.reset();
  auto scene = engine::Scene::create();
  int actions = 0;
  int schedules = 0;
  long firings = 0;
  for (int l = 0; l < kLayers; ++l) {
    auto layer = engine::Layer::create();
    scene->addChild(layer, l);
    for (int i = 0; i < kLeavesPerLayer; ++i) {
      auto leaf = Node::create();
      leaf->setPosition(static_cast<float>(i * 6), static_cast<float>(l * 50));
      // The depth cycles from -3 to 3 (i = 0 gives -3, 6 gives 3, 7 gives -3 again), so the leaves
      // are not added in depth order.
      layer->addChild(leaf, i % 7 - 3, i);
      // i = 0, 4, ... 96 gives 25 leaves per layer, so 20 layers reach exactly 500 actions.
      if (actions < 500 && i % 4 == 0) {
        // Back and forth without end, as the play screen's rollers and badges do.
        leaf->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.5, {5, 0}), engine::MoveBy::create(0.5, {-5, 0}))));
        ++actions;
      }
      // Also 25 per layer, so the first four layers hold all 100 schedules, half of them each
      // frame and half each second.
      if (schedules < 100 && i % 4 == 1) {
        if (schedules % 2 == 0) {
          leaf->schedule([&firings](float) { ++firings; }, "each frame");
        } else {
          leaf->schedule([&firings](float) { ++firings; }, 1.0f, "every second");
        }
        ++schedules;
      }
    }
  }
  director.runWithScene(scene);
  // One frame ahead of the timed loop keeps first-frame work out of the result.
  director.stepFrame();
  for (auto _ : state) director.stepFrame();
  benchmark::DoNotOptimize(firings);
  state.counters["actions"] = actions;
  state.counters["schedules"] = schedules;
  // The callbacks refer to the local firings, so the director must let go of the scene before this
  // function returns.
  director.reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
