// What one saved-state write costs: the state layer flushes after nearly every write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store.h"
#include "engine/text.h"

namespace {

// A save folder of the benchmark's own, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parcelworks-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A save about the size of a real one.
void fillTypicalSave(engine::Store& store) {
  for (int i = 0; i < 600; ++i)
    store.setDouble(engine::strprintf("setHowManyCoinToUpgrade_Store%d", i), i * 3.5);
  store.flush();
}

void BM_StoreWriteAndFlush(benchmark::State& state) {
  BenchFolder folder;
  engine::Store store;
  if (!store.open(folder.file("save.db"))) {
    state.SkipWithError("cannot open the save");
    return;
  }
  fillTypicalSave(store);
  double coins = 0;
  for (auto _ : state) {
    coins += 1.0;
    store.setDouble("GameTotalCoin", coins);
    store.flush();
  }
}
BENCHMARK(BM_StoreWriteAndFlush)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_StoreRead(benchmark::State& state) {
  engine::Store store;
  fillTypicalSave(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.getDouble("setHowManyCoinToUpgrade_Store300"));
}
BENCHMARK(BM_StoreRead);

}  // namespace
