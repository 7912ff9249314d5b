// Shared node effects, sounds, the margin hit test, purchase particles and slot switches.
#include "ui/node_effects.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/particles.h"
#include "engine/skeleton.h"
#include "support/row_name.h"
#include "ui/sounds.h"
#include "ui_fixture.h"

namespace {

using engine::Vec2;

// Sets up one box inside a moved and scaled parent, so that mixing up local, parent and world
// coordinates gives wrong numbers. Tests run an effect on the box, step frames at 60 per second to
// a known moment, and check scale, position or the number of running actions. That number serves
// as the sign that an effect is still busy.
class NodeEffectTest : public ui_test::UiTest {
 protected:
  // A 100 x 100 box centred on (200, 300), inside a parent moved by (50, 50) and scaled by 2.
  void SetUp() override {
    UiTest::SetUp();
    holder_ = engine::Node::create();
    holder_->setPosition(50, 50);
    holder_->setScale(2);
    scene_->addChild(holder_);
    box_ = engine::Node::create();
    box_->setContentSize({50, 50});
    box_->setAnchorPoint({0.5f, 0.5f});
    // In world space the centre is 50 + 2 x 75 = 200 across and 50 + 2 x 125 = 300 up, and the
    // side is 2 x 50 = 100.
    box_->setPosition(75, 125);
    holder_->addChild(box_);
  }

  engine::Ref<engine::Node> holder_;
  engine::Ref<engine::Node> box_;
};

struct TapCase {
  const char* name;
  // Row names give distances in the parent's units: FortyOutside is 80 world points past the edge,
  // inside the margin of 100, and SixtyOutside is 120, beyond it.
  Vec2 worldPoint;
  bool withMargin;
  bool visible;
  bool hit;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class IsTappedTest : public NodeEffectTest, public testing::WithParamInterface<TapCase> {};

TEST_P(IsTappedTest, HitsTheBoxInTheParentsSpace) {
  box_->setVisible(GetParam().visible);
  EXPECT_EQ(isTapped(box_.get(), GetParam().worldPoint, GetParam().withMargin), GetParam().hit);
}

// The box spans x 150..250 and y 250..350 in world space; the margin is 50 in the parent's space,
// which is scaled by 2, so 100 world points.
INSTANTIATE_TEST_SUITE_P(
    Points, IsTappedTest,
    testing::Values(TapCase{"Centre", {200, 300}, false, true, true},
                    TapCase{"OnTheEdge", {250, 300}, false, true, true},
                    TapCase{"HiddenNodeIsNeverHit", {200, 300}, true, false, false},
                    TapCase{"JustOutsideWithoutMargin", {252, 300}, false, true, false},
                    TapCase{"FortyOutsideWithMargin", {250 + 80, 300}, true, true, true},
                    TapCase{"SixtyOutsideWithMargin", {250 + 120, 300}, true, true, false},
                    TapCase{"FortyBelowWithMargin", {200, 250 - 80}, true, true, true}),
    testing_support::rowName);

TEST_F(NodeEffectTest, NullNodeIsNeverTapped) { EXPECT_FALSE(isTapped(nullptr, {0, 0}, true)); }

struct ParticleCase {
  const char* name;
  PurchaseParticleKind kind;
  const char* file;
};

void PrintTo(const ParticleCase& c, std::ostream* os) { *os << c.name; }

class PurchaseParticleTest : public NodeEffectTest, public testing::WithParamInterface<ParticleCase> {};

TEST_P(PurchaseParticleTest, AddsTheKindsParticleAtTheButton) {
  auto panel = engine::Node::create();
  // The panel has another origin than the box's parent, so copying the box's own position (75,
  // 125) would not pass; the point has to go through world space.
  panel->setPosition(100, 0);
  scene_->addChild(panel);
  PurchaseButtonParticle(panel.get(), box_.get(), GetParam().kind, false);
  ASSERT_EQ(panel->getChildrenCount(), 1u);
  auto* particle = dynamic_cast<engine::ParticleSystem*>(panel->getChildren().front().get());
  ASSERT_NE(particle, nullptr);
  EXPECT_EQ(particle->getFile(), GetParam().file);
  EXPECT_EQ(particle->getLocalZOrder(), 100);
  // The box's centre is (200, 300) in world space, so (100, 300) in the panel's.
  EXPECT_EQ(particle->getPosition(), Vec2(100, 300));
  EXPECT_EQ(timesPlayed("purchase tap.mp3"), 0);
}

// File names are compared letter for letter, so their spelling here has to match what the code
// asks for.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PurchaseParticleTest,
    testing::Values(ParticleCase{"Coins", PurchaseParticleKind::Coins, "CoinFallenParticle.plist"},
                    ParticleCase{"Diamonds", PurchaseParticleKind::Diamonds, "DimondFallenParticle.plist"},
                    ParticleCase{"Coupons", PurchaseParticleKind::Coupons, "CoupnFallenParticle.plist"},
                    ParticleCase{"RiseToFame", PurchaseParticleKind::RiseToFame, "RisetofameParticle.plist"},
                    ParticleCase{"Prestige", PurchaseParticleKind::Prestige, "PrestigeFallenParticle.plist"}),
    testing_support::rowName);

TEST_F(NodeEffectTest, FinishedPurchaseParticlesLeaveTheirParent) {
  // Falls for 1.5 s; the last coins live 0.5 s more.
  writeAsset("CoinFallenParticle.plist",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
             "<key>duration</key><real>1.5</real><key>particleLifespan</key><real>0.5</real>"
             "</dict></plist>\n");
  auto screen = engine::Node::create();
  scene_->addChild(screen);
  for (int buy = 0; buy < 3; ++buy)
    PurchaseButtonParticle(screen.get(), box_.get(), PurchaseParticleKind::Coins, false);
  // A particle lives 1.5 + 0.5 = 2 s. At 1.9 s all three are still there, and at 2.1 s they have
  // removed themselves, so repeated purchases do not pile up children.
  director().advance(1.9);
  EXPECT_EQ(screen->getChildrenCount(), 3u);
  director().advance(0.2);
  EXPECT_EQ(screen->getChildrenCount(), 0u);
}

TEST_F(NodeEffectTest, PurchaseParticleSoundIsOptional) {
  PurchaseButtonParticle(scene_.get(), box_.get(), PurchaseParticleKind::Coins, true);
  EXPECT_EQ(timesPlayed("purchase tap.mp3"), 1);
}

struct SoundCase {
  const char* name;
  // std::function lets plain functions and the lambda that passes PlaySFX its argument share one
  // column.
  std::function<void()> play;
  const char* file;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundTest : public ui_test::UiTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, PlaysItsFile) {
  GetParam().play();
  // Compares the whole list of played effects, so an extra sound or a repeated one fails as well
  // as a wrong file.
  EXPECT_EQ(engine::audio().playedEffects(), std::vector<std::string>{GetParam().file});
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, SoundTest,
    testing::Values(SoundCase{"Tap", TapSound, "ui common tap.mp3"},
                    SoundCase{"Purchase", PurchaseButtonSound, "purchase tap.mp3"},
                    SoundCase{"PopupOpen", PopupOpenSound, "window pop up open.mp3"},
                    SoundCase{"PopupClose", PopupCloseSound, "window pop up close.mp3"},
                    SoundCase{"AnyFile", [] { PlaySFX("coin add.mp3"); }, "coin add.mp3"}),
    testing_support::rowName);

// 0.4 s is 24 frames: an action still runs after 23 and none after 24. Code that treats a running
// action as "busy" depends on this length and on the scale coming back to 1.
TEST_F(NodeEffectTest, TapEffectIsABusyLockForFourTenths) {
  TapEffect(box_.get());
  stepFrames(23);
  EXPECT_GT(box_->getNumberOfRunningActions(), 0u);
  stepFrames(1);
  EXPECT_EQ(box_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(box_->getScale(), 1.0f);
}

// The pulse has no end of its own: after ten more seconds it is still one running action, so
// whoever starts it has to stop it by kScaleInOutTag.
TEST_F(NodeEffectTest, ScaleInOutRunsUntilStoppedByItsTag) {
  ScaleInOutEffect(box_.get());
  stepFrames(30);
  EXPECT_FLOAT_EQ(box_->getScale(), 1.15f);
  director().advance(10);
  EXPECT_EQ(box_->getNumberOfRunningActions(), 1u);
  box_->stopActionByTag(kScaleInOutTag);
  EXPECT_EQ(box_->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeEffectTest, StorageAndJellyEndAtRest) {
  StorageEffect(box_.get());
  // Frame 6 is 0.1 s, the moment of the full squash: wider by a tenth and lower by a tenth.
  stepFrames(6);
  EXPECT_FLOAT_EQ(box_->getScaleX(), 1.1f);
  EXPECT_FLOAT_EQ(box_->getScaleY(), 0.9f);
  stepFrames(9);  // 0.25 s
  EXPECT_EQ(box_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(box_->getScale(), 1.0f);

  // Starts after the storage effect has ended, so the actions counted below are its own. The
  // arguments are a step of 0.1 s and a wait of 0.5 s: frame 36 is 0.5 + 0.1 = 0.6 s, the end of
  // the first step, and frame 48 is 0.8 s, the end of the last.
  JellyEffect(box_.get(), false, 0.1f, 0.5f);
  stepFrames(36);
  EXPECT_FLOAT_EQ(box_->getScaleX(), 1.2f);
  stepFrames(12);  // 0.5 + 3 x 0.1
  EXPECT_EQ(box_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(box_->getScaleY(), 1.0f);
}

// Five seconds are far more than one round of 0.2 + 3 x 0.1 = 0.5 s, and the repetition still
// counts as a single action.
TEST_F(NodeEffectTest, RepeatingJellyNeverEnds) {
  JellyEffect(box_.get(), true, 0.1f, 0.2f);
  director().advance(5);
  EXPECT_EQ(box_->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeEffectTest, VibrateReturnsToItsPlace) {
  VibrateImage(box_.get(), 3, 2);
  // 7 frames are about 0.117 s, just past the first 0.1 s, so the box has started to shake.
  stepFrames(7);
  EXPECT_NE(box_->getPosition(), Vec2(75, 125));
  // 0.1 + 2 x (7 x 0.015 + 0.02) = 0.35 s.
  stepFrames(14);
  EXPECT_EQ(box_->getNumberOfRunningActions(), 0u);
  // The way back is a sum of small float moves, so the place is compared with a tolerance.
  EXPECT_NEAR(box_->getPositionX(), 75, 1e-3);
  EXPECT_NEAR(box_->getPositionY(), 125, 1e-3);
}

TEST_F(NodeEffectTest, PopupEffects) {
  box_->setScale(0);
  PopupEntryEffect(box_.get());
  EXPECT_EQ(timesPlayed("popup in.mp3"), 1);
  stepFrames(18);
  EXPECT_FLOAT_EQ(box_->getScale(), 1.0f);

  // Shrinks the box to nothing in 18 frames but leaves it in its parent, unlike PopupExitEffect
  // below, which also removes it.
  PopupScaleExitEffect(box_.get());
  stepFrames(18);
  EXPECT_EQ(box_->getScale(), 0.0f);
  EXPECT_EQ(box_->getParent(), holder_.get());

  // The previous exit left the scale at 0. The sound is counted as 2 afterwards because both exits
  // play it.
  box_->setScale(1);
  PopupExitEffect(box_.get());
  EXPECT_EQ(timesPlayed("popup out.mp3"), 2);
  stepFrames(17);
  EXPECT_EQ(box_->getParent(), holder_.get());
  stepFrames(1);
  // The node has left its parent by now, and box_ keeps it alive for these checks.
  EXPECT_EQ(box_->getPosition(), Vec2(0, -1136));
  EXPECT_EQ(box_->getParent(), nullptr);
}

// Getting to the log check proves that no call used the null pointer; the count of 3 proves that
// each of them reported it.
TEST_F(NodeEffectTest, NullNodesAreLoggedAndIgnored) {
  TapEffect(nullptr);
  PopupExitEffect(nullptr);
  HideSlot(nullptr, "Body");
  EXPECT_EQ(logCount("null node"), 3);
}

TEST_F(NodeEffectTest, SlotSwitches) {
  writeAsset("Worker.atlas", "Worker.png\n");
  writeAsset("Worker.json",
             R"({"skeleton": {"width": 10, "height": 10}, "slots": ["Body", "GB_Box", "GB_Lid"],)"
             R"( "animations": [{"name": "Idle_EB", "duration": 1}]})");
  auto worker = engine::SkeletonAnimation::createWithJsonFile("Worker.json", "Worker.atlas");
  // Stops the test here if the skeleton did not load, since the slot checks below would then say
  // nothing about the switches.
  ASSERT_TRUE(worker->isLoaded());
  // Matches by part of the name, so both GB_ slots vanish and Body stays. The calls after it take
  // one exact name each and undo or add to this: GB_Lid returns and Body goes.
  HideSlotSubStr(worker.get(), "GB_");
  EXPECT_EQ(worker->getSlotAlpha("GB_Box"), 0);
  EXPECT_EQ(worker->getSlotAlpha("GB_Lid"), 0);
  EXPECT_EQ(worker->getSlotAlpha("Body"), 1);
  ShowSlot(worker.get(), "GB_Lid");
  HideSlot(worker.get(), "Body");
  EXPECT_EQ(worker->getSlotAlpha("GB_Lid"), 1);
  EXPECT_EQ(worker->getSlotAlpha("Body"), 0);
}

}  // namespace
