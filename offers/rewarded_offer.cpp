// The request / poll / consume-once protocol of the rewarded-video offers.
#include "offers/rewarded_offer.h"

#include <unordered_map>

#include "bridge/demo_class.h"
#include "engine/log.h"
#include "engine/store.h"
#include "state/write_steps.h"

namespace {

// The latest request per reward flag; an offer whose request is no longer the latest has been
// superseded by another offer of the same flag, which the reward now belongs to.
std::uint64_t& latestRequest(const std::string& key) {
  static std::unordered_map<std::string, std::uint64_t> latest;
  return latest[key];
}

std::uint64_t nextRequestNumber() {
  static std::uint64_t counter = 0;
  return ++counter;
}

}  // namespace

RewardedOffer::RewardedOffer(std::string_view rewardKey) : rewardKey_(rewardKey) {}

void RewardedOffer::request(engine::Node& host, std::function<void()> onReward) {
  if (paid_ || closed_) {
    engine::logInfo("offers", "video for \"" + rewardKey_ + "\" asked again after the offer ended; ignored");
    return;
  }
  if (host_ != nullptr && host_ != &host) host_->unschedule(kPollKey);
  host_ = &host;
  onReward_ = std::move(onReward);
  request_ = nextRequestNumber();
  latestRequest(rewardKey_) = request_;
  waiting_ = true;
  // Clears the flag first, so a reward left over from an earlier video cannot pay this request.
  demoClass::showVideoAd(rewardKey_);
  host.schedule([this](float) { poll(); }, kPollKey);
}

void RewardedOffer::close() {
  closed_ = true;
  stopPolling();
}

void RewardedOffer::stopPolling() {
  waiting_ = false;
  if (host_ != nullptr) host_->unschedule(kPollKey);
}

void RewardedOffer::poll() {
  if (!waiting_ || paid_ || closed_) {
    stopPolling();
    return;
  }
  if (latestRequest(rewardKey_) != request_) {
    stopPolling();
    return;
  }
  engine::Store& store = engine::store();
  // Most frames find no reward: a unit opened on each of them would commit, and flush what others
  // left pending, once a frame.
  if (!store.getBool(rewardKey_)) return;
  // The watch-video mission step that seeing the reward counts, the consumed flag and whatever the
  // payment writes at once are one commit, so a crash neither loses the reward nor pays it twice.
  const engine::StoreUnit unit(store);
  if (!demoClass::isItemUnlock(rewardKey_)) return;
  state_detail::notifyWriteStep("video:counted");
  paid_ = true;
  stopPolling();
  store.setBool(rewardKey_, false);
  const std::function<void()> pay = std::move(onReward_);
  onReward_ = nullptr;
  if (pay) pay();
}
