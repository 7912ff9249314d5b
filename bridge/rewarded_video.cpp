// Rewarded-video requests. The pending key lives in memory behind a lock because the request comes
// from the main thread and the answer from the Java part's thread; the flag itself is written to the
// store at once on the answering thread, so a reward survives the process dying before the next frame.
#include "bridge/rewarded_video.h"

#include <mutex>

#include "bridge/reward_flags.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/keys.h"

namespace bridge {
namespace {

struct Pending {
  std::mutex mutex;
  std::string key;
};

Pending& pending() {
  static Pending p;
  return p;
}

}  // namespace

bool beginRewardedVideo(std::string_view rewardKey) {
  if (!isRewardFlag(rewardKey)) {
    engine::logWarning("bridge", engine::strprintf("video requested for unknown reward key \"%.*s\"; ignored",
                                                   static_cast<int>(rewardKey.size()), rewardKey.data()));
    return false;
  }
  Pending& p = pending();
  const std::lock_guard lock(p.mutex);
  engine::Store& s = engine::store();
  {
    const engine::StoreUnit unit(s);
    s.setBool(rewardKey, false);
    s.setString(state_keys::kTempItem, rewardKey);
  }
  p.key = std::string(rewardKey);
  return true;
}

void grantPendingReward() {
  Pending& p = pending();
  const std::lock_guard lock(p.mutex);
  engine::Store& s = engine::store();
  const std::string key = s.getString(state_keys::kTempItem);
  if (!isRewardFlag(key)) {
    engine::logWarning("bridge",
                       engine::strprintf("reward for unknown key \"%s\" in TempItem; ignored", key.c_str()));
  } else if (p.key != key) {
    engine::logWarning(
        "bridge", engine::strprintf("reward for \"%s\" with no such video pending; ignored", key.c_str()));
  } else {
    s.setBool(key, true);
    s.flush();
  }
  p.key.clear();
}

void failPendingVideo() {
  Pending& p = pending();
  const std::lock_guard lock(p.mutex);
  if (!p.key.empty()) engine::logInfo("bridge", engine::strprintf("video for \"%s\" failed", p.key.c_str()));
  p.key.clear();
}

std::string pendingRewardKey() {
  Pending& p = pending();
  const std::lock_guard lock(p.mutex);
  return p.key;
}

void clearPendingVideo() {
  Pending& p = pending();
  const std::lock_guard lock(p.mutex);
  p.key.clear();
}

}  // namespace bridge
