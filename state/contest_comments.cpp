// Contest, contract and comment-inbox counters.
#include "state/contest_comments.h"

#include <string>

#include "engine/store.h"
#include "engine/text.h"
#include "state/store_helpers.h"

using engine::strprintf;
using state_detail::addInteger;
using state_detail::writeInteger;

namespace {

constexpr int kCommentRounds = 6;

std::string entryCooldownKey() { return strprintf("isTimerShow_%d", kContestEntryTimerSlot); }

}  // namespace

void setContestEntryCounter(int entries) { writeInteger("ContestEntryCounter", entries); }
int getContestEntryCounter() { return engine::store().getInteger("ContestEntryCounter"); }
bool isContestEntryCooldownRunning() { return engine::store().getBool(entryCooldownKey()); }
void RefillContestEntries() {
  const engine::StoreUnit unit(engine::store());
  setContestEntryCounter(kDailyContestEntries);
  state_detail::writeBool(entryCooldownKey(), false);
}
void setCurrentContestRound(int round) { writeInteger("CurrentContestRound", round); }
int getCurrentContestRound() { return engine::store().getInteger("CurrentContestRound"); }
void setContestRewadValue(int r, double amount) { state_detail::writeDouble(strprintf("RewardFor%d", r), amount); }
double getContestRewadValue(int r) { return engine::store().getDouble(strprintf("RewardFor%d", r)); }

// Flushed like every other write, so a reset is never counted without being durable.
void setContractSignNumber(int delta) { addInteger("HowManyTimesContractSigned", delta); }
int getContractSignNumber() { return engine::store().getInteger("HowManyTimesContractSigned"); }

void setCommentRightANS(int delta) { addInteger("setCommentRightANS", delta); }
void setCommentWrongANS(int delta) {
  addInteger("setCommentRightANS", -static_cast<long long>(delta));
  if (getCommentRightANS() < 0) ResetCommentRightAns();
}
void ResetCommentRightAns() { writeInteger("setCommentRightANS", 0); }
int getCommentRightANS() { return engine::store().getInteger("setCommentRightANS"); }

void setCommentLayerPosiY(int row, float y) { state_detail::writeFloat(strprintf("setCommentLayerPosiY%d", row), y); }
float getCommentLayerPosiY(int row) { return engine::store().getFloat(strprintf("setCommentLayerPosiY%d", row)); }

void WhichCommentShow(int delta) { state_detail::addWrapped("WhichCommentShow", delta, kCommentRounds); }
// The round picks a comment set, so a stored value outside 0..5 reads as the nearest bound.
int GetWhichCommentShow() { return state_detail::readIndex("WhichCommentShow", 0, kCommentRounds - 1); }
