// Particle systems: the file's duration and lifespans decide when a burst is over and removes itself,
// endless systems wait for stopSystem, missing files get a short default burst, and time counts only
// on stage.
#include "engine/particles.h"

#include <string>

#include "widget_fixture.h"

namespace widget_test {
namespace {

using engine::ParticleSystem;
using engine::Ref;

std::string particleFile(const std::string& duration, const std::string& life, const std::string& variance) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<plist version=\"1.0\"><dict>"
         "<key>duration</key><real>" + duration + "</real>"
         "<key>maxParticles</key><integer>40</integer>"
         "<key>particleLifespan</key><real>" + life + "</real>"
         "<key>particleLifespanVariance</key><real>" + variance + "</real>"
         "</dict></plist>\n";
}

class ParticlesTest : public WidgetTest {
 protected:
  // Adds the system to the scene with auto-removal and returns the frame on which it left (0: never
  // within maxFrames).
  int framesUntilRemoved(const Ref<ParticleSystem>& system, int maxFrames) {
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system, 200);
    for (int frame = 1; frame <= maxFrames; ++frame) {
      director().stepFrame();
      if (system->getParent() == nullptr) return frame;
    }
    return 0;
  }
};

TEST_F(ParticlesTest, BurstLeavesWhenItsLastParticleDies) {
  // Emits for 0.5 s; the last particle lives up to 0.3 + 0.2 s more: gone at 1.0 s, frame 60.
  writeAsset("CoinGenParticle.plist", particleFile("0.5", "0.3", "0.2"));
  auto burst = ParticleSystem::create("CoinGenParticle.plist");
  EXPECT_TRUE(burst->isFileLoaded());
  EXPECT_EQ(burst->getDuration(), 0.5f);
  EXPECT_EQ(burst->getMaxLifespan(), 0.5f);
  EXPECT_EQ(framesUntilRemoved(burst, 200), 60);
}

TEST_F(ParticlesTest, WithoutAutoRemovalAFinishedSystemStays) {
  writeAsset("Burst.plist", particleFile("0.25", "0.25", "0"));
  auto burst = ParticleSystem::create("Burst.plist");
  scene_->addChild(burst);
  stepFrames(15);
  EXPECT_FALSE(burst->isActive());
  EXPECT_FALSE(burst->isFinished());
  stepFrames(15);
  EXPECT_TRUE(burst->isFinished());
  stepFrames(10);
  EXPECT_EQ(burst->getParent(), scene_.get());
}

TEST_F(ParticlesTest, EndlessSystemRunsUntilStopped) {
  writeAsset("CoinGenTail.plist", particleFile("-1", "0.5", "0"));
  auto tail = ParticleSystem::create("CoinGenTail.plist");
  EXPECT_EQ(tail->getDuration(), ParticleSystem::kDurationInfinity);
  tail->setAutoRemoveOnFinish(true);
  scene_->addChild(tail);
  stepFrames(600);
  EXPECT_TRUE(tail->isActive());
  tail->stopSystem();
  stepFrames(29);
  EXPECT_EQ(tail->getParent(), scene_.get());
  director().stepFrame();
  EXPECT_EQ(tail->getParent(), nullptr);
}

TEST_F(ParticlesTest, MissingFileGetsTheDefaultBurstAndOneLogLine) {
  auto first = ParticleSystem::create("NoSuchParticle.plist");
  auto second = ParticleSystem::create("NoSuchParticle.plist");
  EXPECT_FALSE(first->isFileLoaded());
  EXPECT_EQ(logCount("NoSuchParticle.plist"), 1);
  // 0.5 s of emission and 0.5 s of life: 60 frames.
  EXPECT_EQ(framesUntilRemoved(first, 200), 60);
}

TEST_F(ParticlesTest, StoppedBeforeEmittingIsFinishedAtOnceAndResetStartsAgain) {
  writeAsset("TapToClearParticle.plist", particleFile("0.5", "0.5", "0"));
  auto tap = ParticleSystem::create("TapToClearParticle.plist");
  tap->setPosition(100000, 100000);
  scene_->addChild(tap, 280);
  tap->stopSystem();
  EXPECT_TRUE(tap->isFinished());

  director().stepFrame();
  tap->resetSystem();
  EXPECT_TRUE(tap->isActive());
  stepFrames(30);
  EXPECT_FALSE(tap->isActive());
  EXPECT_FALSE(tap->isFinished());
  stepFrames(30);
  EXPECT_TRUE(tap->isFinished());
}

TEST_F(ParticlesTest, TimeCountsOnlyWhileOnStage) {
  writeAsset("Burst.plist", particleFile("0.5", "0", "0"));
  auto burst = ParticleSystem::create("Burst.plist");
  stepFrames(100);
  EXPECT_TRUE(burst->isActive());
  EXPECT_EQ(burst->emittingSeconds(), 0);
  EXPECT_EQ(framesUntilRemoved(burst, 100), 30);
}

TEST_F(ParticlesTest, MalformedFileKeepsTheDefaults) {
  writeAsset("Broken.plist", "<plist><dict><key>duration</key>");
  auto broken = ParticleSystem::create("Broken.plist");
  EXPECT_FALSE(broken->isFileLoaded());
  EXPECT_EQ(broken->getDuration(), ParticleSystem::kDefaultDurationSeconds);
  EXPECT_EQ(framesUntilRemoved(broken, 200), 60);
}

// Every particle file of the generated asset pack reads with the duration the manifest gives it.
TEST_F(ParticlesTest, AssetPackParticleFilesLoadWithTheirDurations) {
  const auto manifest = assetPack();
  if (!manifest) GTEST_SKIP() << "built without the asset pack";
  ASSERT_FALSE(manifest->particles.empty());
  for (const engine::ManifestParticle& entry : manifest->particles) {
    SCOPED_TRACE(entry.name);
    auto system = ParticleSystem::create(entry.name);
    EXPECT_TRUE(system->isFileLoaded());
    EXPECT_EQ(system->getDuration(), entry.durationSeconds < 0 ? ParticleSystem::kDurationInfinity : entry.durationSeconds);
    EXPECT_GT(system->getMaxLifespan(), 0);
  }
}

}  // namespace
}  // namespace widget_test
