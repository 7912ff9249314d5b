// Message boxes and web addresses, recorded instead of shown.
#include "engine/platform_ui.h"

#include <mutex>

#include "engine/log.h"
#include "engine/recent_record.h"

namespace engine {
namespace {

// Far more than a run shows; the bound is for a process that runs for days.
constexpr std::size_t kKeptPlatformUiRecords = 256;

struct Records {
  std::mutex mutex;
  RecentRecord<MessageBoxRecord> messageBoxes{kKeptPlatformUiRecords};
  RecentRecord<std::string> urls{kKeptPlatformUiRecords};
};

Records& records() {
  // Built on the first call; the language makes that initialisation happen once even when threads
  // race to it.
  static Records r;
  return r;
}

}  // namespace

void showMessageBox(std::string_view title, std::string_view text) {
  logInfo("platform", "message box \"" + std::string(title) + "\": " + std::string(text));
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.messageBoxes.push({std::string(title), std::string(text)});
}

void openUrl(std::string_view url) {
  logInfo("platform", "open web address " + std::string(url));
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.urls.push(std::string(url));
}

std::vector<MessageBoxRecord> recordedMessageBoxes() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  return r.messageBoxes.entries();
}

std::vector<std::string> recordedUrls() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  return r.urls.entries();
}

void clearPlatformUiRecords() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.messageBoxes.clear();
  r.urls.clear();
}

}  // namespace engine
