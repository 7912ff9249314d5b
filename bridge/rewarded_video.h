// The one pending rewarded-video request, shared between the main thread (which asks) and the Java
// part's thread (which answers). Every member is thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace bridge {

// Starts a request for rewardKey (a reward flag): clears that flag, stores the key in "TempItem",
// flushes both together and makes the key the pending one, replacing any earlier request. Returns
// false, with a log line, for a name that is not a reward flag; nothing is written then.
bool beginRewardedVideo(std::string_view rewardKey);
// The Java part reports the reward earned: sets the flag named by "TempItem" and flushes, but only
// when that name is a reward flag and is the pending request; otherwise logs and writes nothing.
// The request is no longer pending afterwards either way.
void grantPendingReward();
// The Java part reports a failed or cancelled video: the request is no longer pending, so a reward
// reported after it pays nothing.
void failPendingVideo();
// The pending reward key, empty when none.
std::string pendingRewardKey();
// Forgets the pending request (tests).
void clearPendingVideo();

}  // namespace bridge
