// Contest, contract and comment-inbox counters.
#include "state/contest_comments.h"

#include <cmath>
#include <optional>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/text.h"
#include "state/currency.h"
#include "state/keys.h"
#include "state/kind.h"
#include "state/store_helpers.h"

using state_detail::addInteger;
using state_detail::writeInteger;

namespace {

constexpr int kCommentRounds = 6;

}  // namespace

void setContestEntryCounter(int entries) { writeInteger(state_keys::kContestEntryCounter, entries); }
int getContestEntryCounter() { return state_detail::readCount(state_keys::kContestEntryCounter); }
bool isContestEntryCooldownRunning() {
  // Looks at the timer's flag alone, not at the number of entries, so code that changes one has to
  // keep the other in step, as RefillContestEntries does.
  return engine::store().getBool(state_keys::timerShown(kContestEntryTimerSlot));
}
void RefillContestEntries() {
  // The unit has to outlive both writes, so it is a named local that lasts to the end of the
  // function.
  const engine::StoreUnit unit(engine::store());
  setContestEntryCounter(kDailyContestEntries);
  state_detail::writeBool(state_keys::timerShown(kContestEntryTimerSlot), false);
}
void setCurrentContestRound(int round) { writeInteger(state_keys::kCurrentContestRound, round); }
int getCurrentContestRound() { return state_detail::readCount(state_keys::kCurrentContestRound); }
void setContestRewadValue(CurrencyKind r, double amount) {
  state_detail::writeDouble(state_keys::contestReward(currencyIndex(r)), amount);
}
double getContestRewadValue(CurrencyKind r) {
  return state_detail::readAmount(state_keys::contestReward(currencyIndex(r)));
}

// Flushed like every other write, so a reset is never counted without being durable.
void setContractSignNumber(int delta) { state_detail::addCount(state_keys::kContractsSigned, delta); }
int getContractSignNumber() { return state_detail::readCount(state_keys::kContractsSigned); }

void setCommentRightANS(int delta) { addInteger(state_keys::kCommentRightAnswers, delta); }
void setCommentWrongANS(int delta) {
  // Widened before the minus sign, because negating the lowest int would overflow.
  addInteger(state_keys::kCommentRightAnswers, -static_cast<long long>(delta));
  // Works on the count after the subtraction: 2 right answers less 5 gives -3, which is then
  // replaced by 0. The check needs a reader that lets negative values through.
  if (getCommentRightANS() < 0) ResetCommentRightAns();
}
void ResetCommentRightAns() { writeInteger(state_keys::kCommentRightAnswers, 0); }
int getCommentRightANS() { return engine::store().getInteger(state_keys::kCommentRightAnswers); }

void setCommentLayerPosiY(int row, float y) { state_detail::writeFloat(state_keys::commentLayerPosY(row), y); }
float getCommentLayerPosiY(int row) { return engine::store().getFloat(state_keys::commentLayerPosY(row)); }

void WhichCommentShow(int delta) { state_detail::addWrapped(state_keys::kCommentRound, delta, kCommentRounds); }
// The round picks a comment set: a stored value outside 0..5 reads as the last round, whose set is what
// any round outside 0..4 shows (a negative one included).
int GetWhichCommentShow() {
  // Only the reading is corrected: -1 and 6 both come back as 5, while the stored number stays as
  // it is.
  const int stored = engine::store().getInteger(state_keys::kCommentRound);
  if (stored >= 0 && stored < kCommentRounds) return stored;
  state_detail::warnOncePerKey(state_keys::kCommentRound,
                               engine::strprintf("WhichCommentShow holds %d, outside 0..%d; using %d", stored,
                                                 kCommentRounds - 1, kCommentRounds - 1));
  return kCommentRounds - 1;
}

void RecordCommentReward(CurrencyKind kind, double amount) {
  // Covers every write below, the reset of the right answers included. There is room for one
  // reward only: recording again before the player collects replaces the kind and amount instead
  // of adding to them.
  engine::StoreUnit unit(engine::store());
  ResetCommentRightAns();
  state_detail::notifyWriteStep("comment-reward:count-reset");
  writeInteger(state_keys::kCommentRewardKind, currencyIndex(kind));
  state_detail::writeDouble(state_keys::kCommentRewardAmount, amount);
  state_detail::writeBool(state_keys::kCommentRewardWaiting, true);
}

bool isCommentSectionAvailable() { return engine::store().getBool(state_keys::kCommentSectionAvailable); }
void setCommentSectionAvailable() { state_detail::writeBool(state_keys::kCommentSectionAvailable, true); }

bool isCommentRewardWaiting() { return engine::store().getBool(state_keys::kCommentRewardWaiting); }
// Read when the reward shows and again when it pays: a bad number is logged on its first read only.
CurrencyKind getCommentRewardKind() {
  const int stored = engine::store().getInteger(state_keys::kCommentRewardKind);
  // The fallback for a number that is neither coins nor diamonds: -4 gives coins, 7 gives
  // diamonds.
  const CurrencyKind nearer = stored < 0 ? CurrencyKind::Coins : CurrencyKind::Diamonds;
  const bool paid =
      stored == currencyIndex(CurrencyKind::Coins) || stored == currencyIndex(CurrencyKind::Diamonds);
  // A valid number never reaches isFirstReport, as paid is tested first. A bad one passes on to
  // the logging below the first time and returns quietly after that.
  if (!paid && !state_detail::isFirstReport(state_keys::kCommentRewardKind)) return nearer;
  const std::optional<CurrencyKind> kind =
      kindFrom<CurrencyKind>(stored, "state", state_keys::kCommentRewardKind);
  // An empty optional compares unequal to both kinds, so kind is dereferenced only when it holds a
  // value.
  if (kind == CurrencyKind::Coins || kind == CurrencyKind::Diamonds) return *kind;
  // The inbox pays no coupons; a tampered save's kind keeps paying the nearer of coins and diamonds.
  if (kind.has_value()) {
    engine::logWarning(
        "state", engine::strprintf("%s holds %d, outside 0..1; using %d", state_keys::kCommentRewardKind,
                                   stored, currencyIndex(CurrencyKind::Diamonds)));
  }
  return nearer;
}
double getCommentRewardAmount() { return engine::store().getDouble(state_keys::kCommentRewardAmount); }

bool CollectCommentReward() {
  // The waiting flag is the guard against paying twice: the last write below clears it, so a
  // second call stops here.
  if (!isCommentRewardWaiting()) return false;
  // Read as stored, without cleaning, so that the test below can see a NaN, infinite or negative
  // amount and drop it.
  const double amount = getCommentRewardAmount();
  engine::StoreUnit unit(engine::store());
  if (std::isfinite(amount) && amount > 0) {
    switch (getCommentRewardKind()) {
      // The multiplier is the one in force when the player collects, not when the reward was
      // earned: 100 coins credit 300 while TripleProfit is on.
      case CurrencyKind::Coins: INCTotalCoin(amount); break;
      case CurrencyKind::Diamonds: INCTotalDiamond(amount); break;
      // The read yields coins or diamonds only.
      case CurrencyKind::Coupons:
      case CurrencyKind::Count: break;
    }
  } else {
    state_detail::warnOncePerKey(state_keys::kCommentRewardAmount, "the waiting comment reward is no amount of money; dropped");
  }
  state_detail::notifyWriteStep("comment-reward:paid");
  // Runs for a dropped amount too, otherwise a damaged reward would wait forever. The result true
  // therefore means that a reward was waiting, not that money was credited. Payment and clearing
  // must stay in the same unit, or an interruption between them could pay again.
  state_detail::writeBool(state_keys::kCommentRewardWaiting, false);
  return true;
}
