// Calendar days for what the game does once a day (the daily reset, the daily bonus). Days move forward
// only: a local date earlier than the latest one the game has seen counts as that latest date, so a
// clock set back or a zone changed westwards makes nothing new or payable again. Main thread only.
#pragma once

#include <cstdint>

// The local date of a moment as year * 10000 + month (1..12) * 100 + day.
std::int32_t localDateOf(std::int64_t unixSeconds);
// Whether date has that form (a year of 1 or more, month 1..12, day 1..31).
bool isPlausibleDate(std::int32_t date);
// Days from one plausible date to another; consecutive dates differ by 1 across month and year ends.
std::int64_t daysBetween(std::int32_t from, std::int32_t to);

// Today as the daily systems count it: the clock's local date, or Integer "LatestDateSeen" when that is
// later (logged once per process). Reads only; a value there that is no date is ignored.
std::int32_t countedToday();
// Keeps date in Integer "LatestDateSeen" (flushed) when it is later than the date kept there.
void noteDateSeen(std::int32_t date);
