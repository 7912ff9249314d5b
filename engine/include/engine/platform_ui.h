// The platform's message box and browser. Headless, neither is shown or opened: each call is recorded
// (and logged) so tests and the runner can read what the game asked for. Safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MessageBoxRecord {
  std::string title;
  std::string text;
  bool operator==(const MessageBoxRecord&) const = default;
};

// Records a message box with its title and text.
void showMessageBox(std::string_view title, std::string_view text);
// Records a request to open a web address; nothing is opened.
void openUrl(std::string_view url);

// What was recorded since the last clear, oldest first: the last 256 of each at least.
std::vector<MessageBoxRecord> recordedMessageBoxes();
std::vector<std::string> recordedUrls();
void clearPlatformUiRecords();

}  // namespace engine
