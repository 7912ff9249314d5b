// The starting balance table, the first-install state and the prestige reset. Each of the three is one
// store unit: a process that dies part-way leaves the save as it was before the call.
#pragma once

// Writes the whole starting table once per cycle: only while Bool "isFistTimeSetAllValue" is false, which it
// sets first. Rewards are scaled by the accumulated profit multiplier when that is at least 1.
// The table writer of the SetCommonValue layer (its Create_PlayArea).
void WriteStartingTable();

// The first-install state (coins 150, diamonds 20, held prestige 420, the starting table, the first mission,
// factory 0 unlocked and the ATM and interstitial timers stamped); sets Bool "FirstInstall".
void WriteFirstInstallState();

// A newly bought factory starts from the table's floor, lift and storage values (floor rewards scaled
// like the table scales them); balances, staff, factories and everything else stay. One store unit.
void ResetFloorsAndTransport();

// The prestige reset (SetCommonValue's ResetAllData): coins 100, the starting table written again, the
// prestige received in the run moved into the held prestige, received prestige 0.
void ResetAllData();
