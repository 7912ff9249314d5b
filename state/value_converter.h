// Short display form of an amount ("1.2Mi"), shared by every screen that shows money.
#pragma once

#include <string>

// Picks the suffix by the length of the amount rounded to an integer ("%.0f", sign included): up to 3
// characters gives the plain text ("%.2f" when withDecimals), 4..6 "%.1fK", 7..9 "%.1fMi", ... 37+ "%.1fVig".
std::string valueConverter(double amount, bool withDecimals);
