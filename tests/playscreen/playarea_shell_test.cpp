// The play screen's build, its popup protocol and the per-frame welcome-back trigger.
#include "playarea_fixture.h"

namespace playarea_test {
namespace {

using ShellTest = PlayareaTest;

TEST_F(ShellTest, BuildsOnAFreshInstall) {
  freshInstall();
  Playarea* screen = buildPlayarea();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->className(), "Playarea");
  EXPECT_EQ(whichFactory, 0);
  EXPECT_TRUE(engine::store().getBool("TrollyMovement"));
  EXPECT_EQ(engine::audio().currentMusic(), "playarea music.mp3");
  EXPECT_FALSE(screen->hasOpenPopup());
}

}  // namespace
}  // namespace playarea_test
