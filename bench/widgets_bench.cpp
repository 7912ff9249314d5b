// The label and picture paths the play screen hits every second: a floor's countdown text refitted in
// its box, and a loose frame picture found by name.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/label.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text.h"

namespace {

// A floor's countdown: 60 points shrunk into 97 x 31, a new text each second.
void BM_LabelSetText(benchmark::State& state) {
  engine::resetResources();
  engine::setSearchPaths({engine::defaultAssetFolder()});
  auto label = engine::Label::createWithTTF("00:00", "OtherFontBold.ttf", 60, {97, 31});
  label->setOverflow(engine::Label::Overflow::Shrink);
  std::array<std::string, 60> texts;
  for (int s = 0; s < 60; ++s) texts[static_cast<std::size_t>(s)] = engine::strprintf("00:%02d", 59 - s);
  std::size_t next = 0;
  for (auto _ : state) {
    label->setString(texts[next]);
    next = (next + 1) % texts.size();
  }
  benchmark::DoNotOptimize(label->getRenderedFontSize());
}
BENCHMARK(BM_LabelSetText)->Unit(benchmark::kNanosecond);

// The roller effect's swap between two loose frame pictures.
void BM_PictureLookup(benchmark::State& state) {
  engine::resetResources();
  engine::setSearchPaths({engine::defaultAssetFolder()});
  const std::array<std::string, 2> names{"PA_ElectricEffect_0.png", "PA_ElectricEffect_1.png"};
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::findPictureFile(names[next]));
    next ^= 1;
  }
}
BENCHMARK(BM_PictureLookup)->Unit(benchmark::kNanosecond);

}  // namespace
