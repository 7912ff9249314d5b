// Small builders shared by the inbox and the mission popup.
#pragma once

#include <string_view>

#include "engine/progress_timer.h"
#include "ui/screen_parts.h"

namespace goal_parts {

// A bar of picture that fills from the left, centred on back, at percent.
inline engine::Ref<engine::ProgressTimer> addLeftFillBar(engine::Node& back, std::string_view picture, float percent) {
  auto bar = engine::ProgressTimer::create(picture);
  bar->setType(engine::ProgressTimer::Type::Bar);
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPosition(screen_parts::centreOf(back));
  bar->setPercentage(percent);
  back.addChild(bar);
  return bar;
}

}  // namespace goal_parts
