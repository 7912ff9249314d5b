// Every widget draws through its snapshot hook: a scene holding one of each writes a picture, also
// with the clips of scroll views, clipping nodes and progress indicators in effect.
#include <filesystem>

#include "engine/button.h"
#include "engine/clipping_node.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/skeleton.h"
#include "engine/snapshot.h"
#include "widget_fixture.h"

namespace widget_test {
namespace {

using WidgetsSnapshotTest = WidgetTest;

// Puts labels, a scroll view, a button, particles, a clipping node, progress indicators and a
// skeleton into the fixture's running scene, steps it and writes one picture. No pixel is
// compared: the test shows that their drawing and clips run together and yield a file that is not
// empty.
TEST_F(WidgetsSnapshotTest, SceneWithEveryWidgetIsDrawn) {
  auto label = engine::Label::createWithTTF("Loading", "comicbd_0.ttf", 44, {200, 60}, engine::TextHAlign::Right,
                                            engine::TextVAlign::Center);
  label->enableOutline({0, 0, 0, 255}, 2);
  label->enableShadow();
  label->enableGlow({255, 255, 255, 255});
  label->enableBold();
  label->setPosition(320, 1000);
  scene_->addChild(label);

  auto list = engine::ScrollView::create();
  list->setContentSize({400, 300});
  // Three times the height of the view, so the content extends past the clip.
  list->setInnerContainerSize({400, 900});
  list->setPosition(100, 500);
  scene_->addChild(list);
  auto button = engine::Button::create("PATapToStartBlackImg.png", "PATapToStart.png");
  button->setTitleText("TAP TO START");
  button->setPosition(200, 850);
  list->addChild(button);
  list->addChild(engine::ParticleSystem::create("DailyMissionpar_3.plist"));

  auto hole = engine::Sprite::create("Hint_SqureForClipping.png");
  hole->setPosition(320, 300);
  auto clip = engine::ClippingNode::create(hole);
  // Inverted, the sprite's shape becomes a hole in the dark layer instead of the only part shown.
  clip->setInverted(true);
  clip->addChild(engine::LayerColor::create({0, 0, 0, 190}));
  scene_->addChild(clip);

  // Both types, since a bar and a radial sweep cut the picture to different shapes.
  for (auto type : {engine::ProgressTimer::Type::Bar, engine::ProgressTimer::Type::Radial}) {
    auto progress = engine::ProgressTimer::create("PA_ProgressFront.png");
    progress->setType(type);
    progress->setPercentage(60);
    progress->setPosition(type == engine::ProgressTimer::Type::Bar ? 150.0f : 450.0f, 150.0f);
    scene_->addChild(progress);
  }

  // Written before the skeleton is created, because the asset folder starts empty; it names the
  // animation played below.
  writeAsset("Santa.json", R"({"skeleton": {"width": 100, "height": 180}, "animations": [{"name": "Idle_EB", "duration": 1}]})");
  auto santa = engine::SkeletonAnimation::createWithJsonFile("Santa.json", "Santa.atlas");
  santa->setAnimation(1, "Idle_EB", true);
  santa->setPosition(500, 600);
  scene_->addChild(santa);
  stepFrames(2);

  const std::string path = assets_.file("widgets.png");
  ASSERT_TRUE(engine::writeSnapshot(path));
  // Throws if the file is missing, which also fails the test.
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace widget_test
