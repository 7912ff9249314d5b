// Contest entries and rewards, the prestige-reset count and the comment inbox's counters.
#pragma once

#include "state/currency_kind.h"

// Integer "ContestEntryCounter": contest entries left.
void setContestEntryCounter(int entries);
int getContestEntryCounter();
// Timer slot of the contest entries' cool-down and the number of entries a day.
inline constexpr int kContestEntryTimerSlot = 36109;
inline constexpr int kDailyContestEntries = 3;
// Whether the entry cool-down runs (Bool "isTimerShow_%d" of the entry slot).
bool isContestEntryCooldownRunning();
// Entries back to 3 and the cool-down ended, in one store unit: a refill never leaves the countdown
// running over a full count.
void RefillContestEntries();
// Integer "CurrentContestRound": the contest round.
void setCurrentContestRound(int round);
int getCurrentContestRound();
// Double "RewardFor%d" of currencyIndex(r): the contest's reward in currency r.
void setContestRewadValue(CurrencyKind r, double amount);
double getContestRewadValue(CurrencyKind r);

// Integer "HowManyTimesContractSigned": number of prestige resets; the setter adds and flushes.
void setContractSignNumber(int delta);
int getContractSignNumber();

// Integer "setCommentRightANS": right answers; the first adds, the second subtracts and never leaves it below 0.
void setCommentRightANS(int delta);
void setCommentWrongANS(int delta);
// Stores 0 right answers.
void ResetCommentRightAns();
int getCommentRightANS();

// Float "setCommentLayerPosiY%d": saved y of comment row 0..4.
void setCommentLayerPosiY(int row, float y);
float getCommentLayerPosiY(int row);

// Integer "WhichCommentShow": comment round 0..5; adds delta and wraps modulo 6. A stored value outside
// 0..5 reads as 5, logged once.
void WhichCommentShow(int delta);
int GetWhichCommentShow();
// Bool "IsCommentSectionAvailable": the inbox's timer has been started once for this installation.
bool isCommentSectionAvailable();
void setCommentSectionAvailable();
// The inbox's earned reward, kept until the player collects it: Bool "CommentRewardWaiting", Integer
// "CommentRewardKind" (0 coins, 1 diamonds) and Double "CommentRewardAmount". Recording it also puts the
// right answers back to 0, in one store unit, so a reward is neither lost nor earned twice.
void RecordCommentReward(CurrencyKind kind, double amount);
bool isCommentRewardWaiting();
// Coins or diamonds: a stored number that names neither reads as the nearer of the two, with one log
// line each time it is read.
CurrencyKind getCommentRewardKind();
double getCommentRewardAmount();
// Credits the waiting reward (coins through INCTotalCoin's multiplier) and clears it, in one store
// unit; false, with nothing moved, when none waits.
bool CollectCommentReward();
