// A play-screen world with this folder's popups registered, for the comment inbox, the daily bonus and
// the daily mission: the wall clock set to a chosen local date, popups found on the play screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "goals/goals_popups.h"
#include "offers/shop_fixture.h"

namespace daily_goals_test {

// 2026-03-01 12:00:00 UTC.
inline constexpr std::int64_t kMarchFirstNoon = 1772366400;
inline constexpr std::int64_t kDaySeconds = 86400;

class DailyGoalsTest : public shop_test::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The real picture sizes: the inbox's rows are clipped to its panel's stencil.
    engine::setSearchPaths({engine::defaultAssetFolder()});
    engine::installPictureResolver();
    for (int sheet = 0; sheet < 6; ++sheet) {
      engine::SpriteFrameCache::instance().addSpriteFramesWithFile(engine::strprintf("Parcelworks-%d.plist", sheet));
    }
    registerGoalPopups();
  }

  // Moves the wall clock to a moment (unix seconds; the fixture's zone is UTC).
  void setClock(std::int64_t unixSeconds) { clock_->setSeconds(unixSeconds); }

  // The first node below root with the tag, depth-first.
  static engine::Node* findTag(const engine::Node* root, int tag) {
    if (root == nullptr) return nullptr;
    for (const engine::Ref<engine::Node>& child : root->getChildren()) {
      if (child->getTag() == tag) return child.get();
      if (engine::Node* found = findTag(child.get(), tag)) return found;
    }
    return nullptr;
  }

  template <typename T>
  T* popup(std::string_view className) const {
    return dynamic_cast<T*>(popupOf(className));
  }
};

}  // namespace daily_goals_test
