// Message boxes and web addresses, recorded instead of shown.
#include "engine/platform_ui.h"

#include <mutex>

#include "engine/log.h"

namespace engine {
namespace {

// Each request is logged and then appended to one process-wide set of lists instead of reaching
// the desktop. One mutex guards both lists, and the readers return copies made under it, so a
// caller's result stays unchanged by later requests or by clearing.
struct Records {
  std::mutex mutex;
  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<std::string> urls;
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
  r.messageBoxes.push_back({std::string(title), std::string(text)});
}

void openUrl(std::string_view url) {
  logInfo("platform", "open web address " + std::string(url));
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.urls.emplace_back(url);
}

std::vector<MessageBoxRecord> recordedMessageBoxes() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  return r.messageBoxes;
}

std::vector<std::string> recordedUrls() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  return r.urls;
}

void clearPlatformUiRecords() {
  Records& r = records();
  std::lock_guard lock(r.mutex);
  r.messageBoxes.clear();
  r.urls.clear();
}

}  // namespace engine
