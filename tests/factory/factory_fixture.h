// A play-screen world for the factory popups: the play-screen fixture on the asset pack (the tutorial's
// holes are sized to its pictures), with this folder's popups and the tutorial overlay registered.
// Timings count whole frames of 1/60 s from a call made between frames.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "factory/factory_popups.h"
#include "playscreen/playarea_fixture.h"
#include "state/killed_child.h"

namespace factory_test {

inline constexpr int kFramesPerSecond = 60;

inline int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// The first node under root (depth first, root included) that has the tag, or null.
inline engine::Node* findTagged(engine::Node& root, int tag) {
  if (root.getTag() == tag) return &root;
  for (const engine::Ref<engine::Node>& child : root.getChildren()) {
    if (engine::Node* found = findTagged(*child, tag)) return found;
  }
  return nullptr;
}

// The first sprite under root (depth first, root included) that shows the picture, or null.
inline engine::Sprite* findPicture(engine::Node& root, std::string_view picture) {
  if (auto* sprite = dynamic_cast<engine::Sprite*>(&root); sprite != nullptr && sprite->pictureName() == picture) {
    return sprite;
  }
  for (const engine::Ref<engine::Node>& child : root.getChildren()) {
    if (engine::Sprite* found = findPicture(*child, picture)) return found;
  }
  return nullptr;
}

class FactoryTest : public playarea_test::PlayareaTest {
 protected:
  void SetUp() override {
    PlayareaTest::SetUp();
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
    for (int i = 0; i < 6; ++i) {
      engine::SpriteFrameCache::instance().addSpriteFramesWithFile(engine::strprintf("Parcelworks-%d.plist", i));
    }
    registerBuiltInPlayareaPopups();
    registerFactoryPopups();
    freshInstallPastWalkThrough();
  }

  static void tapAt(engine::Vec2 point) { engine::TouchDriver::tap(point); }

  // Runs work in a child process on this save, killed at the write step killAt (null: right after
  // work), then reopens the save here; true when the child died by SIGKILL.
  static bool runKilledChild(const char* killAt, const std::function<void()>& work) {
    const std::string path = engine::store().path();
    engine::store().flush();
    return state_test::runKilledChild(path, killAt, work);
  }

  // The play screen's open popup of type T (its child with TAGPopup), or null.
  template <typename T>
  T* openPopup() const {
    for (engine::Node* child : childrenTagged(TAGPopup)) {
      if (auto* popup = dynamic_cast<T*>(child)) return popup;
    }
    return nullptr;
  }

  // Taps bottom thumb k (0..5) of the play screen, opening its screen, and waits out the slide-in.
  template <typename T>
  T* tapBottomThumb(int k) {
    engine::Sprite* thumb = findPicture(*playarea_, engine::strprintf("BP_Thumb_%d.png", k + 1));
    if (thumb == nullptr) return nullptr;
    tapNode(*thumb);
    T* screen = openPopup<T>();
    stepFrames(framesOf(0.3));
    return screen;
  }
};

}  // namespace factory_test
