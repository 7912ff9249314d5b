// The stand-in build settings every test program above the bridge starts with, and a scope that runs a
// test under other settings (a build given none, say) and puts the stand-ins back afterwards.
#pragma once

#include <utility>

#include "bridge/build_settings.h"

namespace testing_support {

inline bridge::BuildSettings testBuildSettings() {
  return {"XX-000000000-0", "731", "0123456789abcdef0123456789abcdef"};
}

class ScopedBuildSettings {
 public:
  explicit ScopedBuildSettings(bridge::BuildSettings settings) { bridge::overrideBuildSettings(std::move(settings)); }
  ~ScopedBuildSettings() { bridge::overrideBuildSettings(testBuildSettings()); }

  ScopedBuildSettings(const ScopedBuildSettings&) = delete;
  ScopedBuildSettings& operator=(const ScopedBuildSettings&) = delete;
};

}  // namespace testing_support
