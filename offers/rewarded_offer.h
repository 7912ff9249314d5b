// One offer's rewarded video: asks the Java part for it, polls the offer's reward flag every frame on the
// popup that shows the offer, and pays at most once. Every video offer of this folder goes through it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/node.h"

class RewardedOffer {
 public:
  // The offer's reward flag, one of the bridge's reward flags ("ATMDoubleRewards", ...).
  explicit RewardedOffer(std::string_view rewardKey);
  RewardedOffer(const RewardedOffer&) = delete;
  RewardedOffer& operator=(const RewardedOffer&) = delete;

  // Asks for a video and (re)starts the poll on host, which must own this offer (the poll is host's
  // schedule and dies with it). A second call replaces the first request and its payment. Ignored once
  // the offer has paid or closed. Only a reward that arrives after this call pays: the request clears
  // the flag, and a later request of the same flag by any other offer takes the reward over.
  void request(engine::Node& host, std::function<void()> onReward);
  // The offer is closing: polling stops for good and no later reward pays it. Safe to call twice.
  void close();

  // A request is being polled.
  bool isWaiting() const { return waiting_; }
  // The reward arrived and was paid.
  bool isPaid() const { return paid_; }
  const std::string& rewardKey() const { return rewardKey_; }

  // The per-frame poll's schedule key on the host.
  static constexpr std::string_view kPollKey = "WatchVideo";

 private:
  void poll();
  void stopPolling();

  std::string rewardKey_;
  engine::Node* host_ = nullptr;
  std::function<void()> onReward_;
  std::uint64_t request_ = 0;
  bool waiting_ = false;
  bool paid_ = false;
  bool closed_ = false;
};
