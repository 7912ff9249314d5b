// Linked into every test program above the bridge: stand-in build settings of the right shapes, so the
// tests see a build that was given them. They are no build's real values.
#include "build_settings/test_build_settings.h"

namespace {

const bool kInstalled = [] {
  bridge::overrideBuildSettings(testing_support::testBuildSettings());
  return true;
}();

}  // namespace
