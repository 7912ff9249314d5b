// The daily bonus streak: which day of the streak today is, the box flags, and whether today's box
// still waits. The popup and the badges share these, so they cannot disagree. Main thread only.
#pragma once

#include "state/currency_kind.h"

// The longest streak kept: past it the streak stays on its last day, whose box opens again each new day,
// and a stored day count beyond it reads as this (a corrupt save must not build thousands of boxes).
inline constexpr int kDailyBonusMaxDays = 999;

// Decides today's streak day and returns it (1..kDailyBonusMaxDays), in one store unit: the day after
// the last opening extends the streak, the same day keeps it, anything else (first opening, a missed
// day) restarts it at day 1 with every box flag cleared. Days are full calendar dates in local time
// (Integer "DailyBonusFullDate", year * 10000 + month * 100 + day) that move forward only: a date
// before the last opening or the latest date seen (countedToday) counts as that day, so nothing
// restarts or pays again, and the streak goes on from there. A save from before the full date was kept
// falls back to the day of the month in Integer "DailyBonusDate".
int StartDailyBonusDay();
// Integer "CurrentDayCount" read within 1..kDailyBonusMaxDays (outside: one log line, the nearest bound).
int getDailyBonusDayCount();
// Bool "DailyBonusCollected%d": box d (day d + 1) has been collected.
bool isDailyBonusCollected(int box);
// Marks box d collected and credits its amount (diamonds, or else coins through INCTotalCoin's
// multiplier) in one store unit. False, with nothing moved, when the box is already collected, is not
// today's box, or the amount is no number of money.
bool CollectDailyBonus(int box, CurrencyKind kind, double amount);
// Whether today's box waits: the streak has not been decided today yet, or today's box is uncollected.
bool isDailyBonusWaiting();
