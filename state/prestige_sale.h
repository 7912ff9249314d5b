// The durable steps of selling the factory for prestige: a diamond road's charge, the contract's
// bookings and the reset that follows them seconds later. Integer "PrestigeSaleStage" records how far a
// sale has come, written in the same store unit as each step, so a process that dies in between is
// finished at the next launch instead of losing the charge or booking the contract twice.
#pragma once

enum class PrestigeSaleStage {
  // No sale under way.
  None = 0,
  // A diamond road has taken its charge (and its prestige bonus); the contract is not booked yet.
  Paid = 1,
  // The contract is booked; the prestige reset is still to run.
  Booked = 2,
};

// The stage in the store; a value that is no stage reads as None (logged once), so it never resets a run.
PrestigeSaleStage getPrestigeSaleStage();
// Records that a diamond road has been paid. Callers wrap it with the charge in one store unit.
void setPrestigeSalePaid();

// The video road's bonus: a fifth of the received prestige is added to it, and flushed.
void AddRiseToFamePrestigeBonus();

// The contract's bookings, in one store unit with the stage Booked: the signed-contract count +1, the
// rise-to-fame achievement counter and the profit factor added to the profit sum (read from the
// received and held prestige as they stand). Returns the factor booked.
double BookPrestigeContract();
// The prestige reset, in one store unit with the stage back to None.
void FinishPrestigeReset();

// The launch's catch-up: a sale that was paid is booked, a booked one is reset; nothing otherwise.
// Returns whether there was anything to finish (one log line then).
bool FinishInterruptedPrestigeSale();
