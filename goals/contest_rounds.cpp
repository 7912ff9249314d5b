// Round arithmetic and the shared prize boxes and hit test of the contest screens.
#include "goals/contest_rounds.h"

#include "engine/random.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/contest_comments.h"
#include "state/economy.h"
#include "state/value_converter.h"
#include "state/write_steps.h"
#include "ui/screen_parts.h"
#include "ui/texts.h"

namespace contest {

float RivalSeconds(int round, float stored) {
  if (round < 1) return stored;
  switch (round) {
    case 1:
      return 14;
    case 2:
      return 10;
    case 3:
      return 6;
    default:
      // Whole-number division makes rounds share a time in pairs: 4 and 5 give 4 s, 6 and 7 give 3
      // s. The formula alone would give 5 s for round 3, hence the separate cases. The result is
      // not clamped here; callers pass it through AtLeastOneFrame.
      return static_cast<float>(6 - round / 2);
  }
}

void StartRound(int round) {
  // Income is read once, so the coin prize is fixed when the round starts and later changes in
  // income do not alter it.
  const double perSecond = getPerSecondCoin();
  const std::uint32_t r = engine::random32();
  const engine::StoreUnit unit(engine::store());
  setCurrentContestRound(round);
  state_detail::notifyWriteStep("contest-round:numbered");
  setContestRewadValue(CurrencyKind::Coins, perSecond * round);
  state_detail::notifyWriteStep("contest-round:coins");
  // The lowest bit of the draw adds 0 or 1. Round 5 at 200 coins a second stores 1000 coins, 12 or
  // 13 diamonds and 5 coupons.
  setContestRewadValue(CurrencyKind::Diamonds, round + 7 + static_cast<double>(r & 1u));
  state_detail::notifyWriteStep("contest-round:diamonds");
  setContestRewadValue(CurrencyKind::Coupons, round);
}

PrizeLabels AddPrizeBoxes(engine::Node& parent, const PrizePositions& at) {
  PrizeLabels labels;
  for (const CurrencyKind kind : kAllCurrencyKinds) {
    // One index picks the position, the icon and the label slot, so all three must follow the same
    // currency order.
    const int n = currencyIndex(kind);
    auto box = screen_parts::addPicture(parent, "ContestEntry_RewardBG.png", at[n]);
    box->setName(engine::strprintf("PrizeBox%d", n));
    const engine::Size size = box->getContentSize();
    screen_parts::addPicture(*box, engine::strprintf("ContestEntry_Reward_%d.png", n),
                             {size.width / 2, size.height});
    const double prize = getContestRewadValue(kind);
    const std::string text =
        kind == CurrencyKind::Coins ? valueConverter(prize, false) : engine::strprintf("%.0f", prize);
    labels[n] = screen_parts::addText(*box, text, {size.width / 2, size.height / 2 - 10},
                                      {.font = "arialbd_2.ttf", .size = 35, .allowSystemFont = true});
  }
  return labels;
}

bool HitsBounds(const engine::Node* node, engine::Vec2 worldPoint) {
  if (node == nullptr || node->getParent() == nullptr) return false;
  // A bounding box is given in the parent's coordinates, so the parent converts the point; this is
  // why a detached node cannot be tested.
  return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(worldPoint));
}

}  // namespace contest
