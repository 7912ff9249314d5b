// What one saved-state write costs: the state layer flushes after nearly every write.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// Writes a typical save at path and closes it; false (the benchmark skipped) when it cannot.
bool writeTypicalSave(benchmark::State& state, const std::string& path) {
  engine::Store store;
  if (!store.open(path)) {
    state.SkipWithError("cannot open the save");
    return false;
  }
  fillTypicalSave(store);
  return true;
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

// Opening a closed save: the integrity check, the load of every key and the writers' preparation.
void BM_StoreOpen(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = folder.file("save.db");
  if (!writeTypicalSave(state, path)) return;
  engine::Store store;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.open(path));
    store.close();
  }
}
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->DisplayAggregatesOnly(true);

// One open-time check alone on the same save, for its share of the open.
void runCheck(benchmark::State& state, const char* pragma) {
  BenchFolder folder;
  const std::string path = folder.file("save.db");
  if (!writeTypicalSave(state, path)) return;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    state.SkipWithError("cannot read the save");
    return;
  }
  for (auto _ : state) {
    // A fresh connection each time would measure the open; the page cache is dropped instead.
    sqlite3_db_release_memory(db);
    benchmark::DoNotOptimize(sqlite3_exec(db, pragma, nullptr, nullptr, nullptr));
  }
  sqlite3_close(db);
}

void BM_StoreIntegrityCheck(benchmark::State& state) { runCheck(state, "PRAGMA integrity_check"); }
BENCHMARK(BM_StoreIntegrityCheck)->Unit(benchmark::kMicrosecond);

void BM_StoreQuickCheck(benchmark::State& state) { runCheck(state, "PRAGMA quick_check"); }
BENCHMARK(BM_StoreQuickCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
