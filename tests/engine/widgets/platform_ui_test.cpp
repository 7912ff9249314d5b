// Message boxes and web addresses are recorded in order, never shown or opened.
#include "engine/platform_ui.h"

#include "widget_fixture.h"

namespace widget_test {
namespace {

using PlatformUiTest = WidgetTest;

// Makes message box and web address calls in mixed order, then checks that each kind lands in its
// own list in call order, empty texts included, and that one clear call empties both lists.
TEST_F(PlatformUiTest, RecordsWhatTheGameAskedFor) {
  engine::showMessageBox("Rate Us", "Do you like the game?");
  engine::openUrl("https://example.com/privacy");
  engine::showMessageBox("", "");
  engine::openUrl("https://example.com/terms");
  EXPECT_EQ(engine::recordedMessageBoxes(),
            (std::vector<engine::MessageBoxRecord>{{"Rate Us", "Do you like the game?"}, {"", ""}}));
  EXPECT_EQ(engine::recordedUrls(),
            (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
  // Opening an address also writes it to the log, one line for each call.
  EXPECT_EQ(logCount("https://example.com/terms"), 1);

  engine::clearPlatformUiRecords();
  EXPECT_TRUE(engine::recordedMessageBoxes().empty());
  EXPECT_TRUE(engine::recordedUrls().empty());
}

}  // namespace
}  // namespace widget_test
