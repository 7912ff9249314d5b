// Frames of the play screen on the asset pack: a full factory (ten floors open and managed, lift and
// trolley running; a temporary booster is tapped before the warm-up, so its 60 s are over when the
// measured frames begin) and an idle one, each from a fresh save.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/store.h"
#include "playscreen/playarea.h"
#include "state/floors.h"
#include "state/globals.h"
#include "state/keys.h"
#include "state/starting_table.h"

namespace {

constexpr double kWarmUpSeconds = 120;

class BenchWorld {
 public:
  explicit BenchWorld(bool fullFactory) {
    engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
    folder_ = std::filesystem::temp_directory_path() / ("pw_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    engine::Director::instance().reset();
    engine::resetResources();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    clock_ = std::make_shared<engine::ManualWallClock>();
    clock_->setSeconds(1749988800);
    engine::setWallClock(clock_);
    engine::Director::instance().setFollowingClock(clock_);
    engine::seedRandom(7);
    engine::store().open((folder_ / "save.db").string());
    WriteFirstInstallState();
    engine::store().setBool(state_keys::kWalkThroughHintRunning, false);
    engine::store().setBool(state_keys::kAutoCollectHintRunning, false);
    engine::store().flush();
    isHintPlayareaRunning = false;
    if (fullFactory) {
      setHowManyUnlockFactoryShuttor(kFloorCount);
      for (int n = 0; n < kFloorCount; ++n) setAutoCollectFactory(n, true);
    }
    scene_ = Playarea::createScene();
    engine::Director::instance().runWithScene(scene_);
    engine::Director::instance().stepFrame();
    if (fullFactory) {
      if (auto* playarea = dynamic_cast<Playarea*>(scene_->getChildren().front().get()))
        playarea->BoosterTap(BoosterKind::Doubling);
    }
    engine::Director::instance().advance(kWarmUpSeconds);
  }
  ~BenchWorld() {
    engine::Director::instance().reset();
    engine::store().close();
    engine::setWallClock(nullptr);
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(folder_);
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

 private:
  std::filesystem::path folder_;
  std::shared_ptr<engine::ManualWallClock> clock_;
  engine::Ref<engine::Scene> scene_;
};

void runFrames(benchmark::State& state, bool fullFactory) {
  BenchWorld world(fullFactory);
  // Read after the world is built, so the commits of the set-up and the warm-up do not count.
  const std::uint64_t commitsBefore = engine::store().commitCount();
  for (auto _ : state) engine::Director::instance().stepFrame();
  // Counts 60 frames as one game second: 216000 iterations are 3600 s, so 7200 commits would show
  // as 2 per second.
  const double gameSeconds = static_cast<double>(state.iterations()) / 60.0;
  state.counters["commits_per_game_s"] =
      static_cast<double>(engine::store().commitCount() - commitsBefore) / gameSeconds;
}

void BM_PlayscreenFullFactoryFrame(benchmark::State& state) { runFrames(state, true); }
// One game hour of frames.
BENCHMARK(BM_PlayscreenFullFactoryFrame)->Unit(benchmark::kMicrosecond)->Iterations(216000);

void BM_PlayscreenIdleFrame(benchmark::State& state) { runFrames(state, false); }
// The same fixed count as the full factory run, so both rates cover an equal stretch of game time.
BENCHMARK(BM_PlayscreenIdleFrame)->Unit(benchmark::kMicrosecond)->Iterations(216000);

// Heap in use (glibc's counters: arena chunks plus mmapped ones).
double heapInUseBytes() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// Whatever lives as long as the process must stop growing: the heap after 48 game hours of the full
// factory is the heap after one, within 10 %.
void BM_PlayscreenHeapOver48Hours(benchmark::State& state) {
  BenchWorld world(true);
  constexpr double kHour = 3600;
  double atOneHour = 0;
  double atTheEnd = 0;
  for (auto _ : state) {
    engine::Director::instance().advance(kHour - kWarmUpSeconds);
    atOneHour = heapInUseBytes();
    engine::Director::instance().advance(47 * kHour);
    atTheEnd = heapInUseBytes();
  }
  state.counters["heap_1h_bytes"] = atOneHour;
  state.counters["heap_48h_bytes"] = atTheEnd;
  state.counters["growth_percent"] = atOneHour > 0 ? 100 * (atTheEnd - atOneHour) / atOneHour : 0;
  if (atTheEnd > 1.1 * atOneHour) state.SkipWithError("the heap grew by more than 10 % from 1 to 48 game hours");
}
BENCHMARK(BM_PlayscreenHeapOver48Hours)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
