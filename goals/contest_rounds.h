// The contest's round arithmetic (the rival's time, the prizes of a round) and what its three screens
// share: the prize boxes and the hit test of a hidden picture.
#pragma once

#include <array>

#include "engine/label.h"
#include "engine/node.h"
#include "state/currency_kind.h"

namespace contest {

// One frame of the director. Every duration and interval of the race runs at least this long: the
// rival's time is 0 s from round 12 and negative from round 14, and a timed step of no length would
// run without end (a ticker) or be refused by the engine.
inline constexpr double kFrameSeconds = 1.0 / 60;
inline double AtLeastOneFrame(double seconds) { return seconds > kFrameSeconds ? seconds : kFrameSeconds; }

// Seconds the rival needs in a round: 14, 10 and 6 for rounds 1 to 3, then 6 - round / 2 in whole
// numbers (0 from round 12, negative from round 14); a round below 1 keeps `stored`.
float RivalSeconds(int round, float stored);

// Sets Integer "CurrentContestRound" to round and writes its prizes, with p = getPerSecondCoin() now and
// one 32-bit random draw r: p x round coins, round + 7 + (r AND 1) diamonds, round coupons. One store unit.
void StartRound(int round);

// Three prize boxes "ContestEntry_RewardBG.png" at the positions on parent, each with the icon
// "ContestEntry_Reward_%d.png" on its top edge and a white label of the stored prize of its kind (coins
// as the short form, diamonds and coupons as whole numbers). Returns the labels, coins first.
// By currency: coins, diamonds, coupons.
using PrizePositions = std::array<engine::Vec2, kCurrencyKindCount>;
using PrizeLabels = std::array<engine::Ref<engine::Label>, kCurrencyKindCount>;
PrizeLabels AddPrizeBoxes(engine::Node& parent, const PrizePositions& at);

// Whether the world point lies in node's bounding box, visible or not (a hidden picture still takes its
// taps where the design says so). False for a null or detached node.
bool HitsBounds(const engine::Node* node, engine::Vec2 worldPoint);

}  // namespace contest
