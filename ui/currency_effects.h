// Currency icons that fly between a point of the screen and the top panel's counters, crediting or
// debiting the amount. A credit is paid exactly once, when the last icon lands, even if the screen
// that shows the icons closes first.
#pragma once

#include <cstddef>

#include "engine/geometry.h"
#include "engine/node.h"
#include "state/currency_kind.h"

// A kind outside CurrencyKind's range shows no icon picture and moves no money.

// From the call to the landing of the last icon.
inline constexpr double kPanelCreditDelaySeconds = 1.65;

// Three icons of kind fly from `from` (parent's space) to the kind's panel counter. When the last one
// lands, 1.65 s later, "coin add.mp3" plays and the amount is credited (coins through INCTotalCoin's
// multiplier) and isCoinStringChange is set. If parent is removed (or is null) before that, the icons
// go with it and the credit is still made at 1.65 s, silently. Time the director spends paused does
// not count. A non-finite amount logs and moves no money.
void ItemGotoPanelEffect(engine::Node* parent, CurrencyKind kind, double amount, engine::Vec2 from);

// Whether a coin credit goes through the boosters' coin multiplier or is made as it is.
enum class CoinCredit { WithMultiplier, Exact };
// The same, choosing how coins are credited (the other kinds have no multiplier).
void ItemGotoPanelEffect(engine::Node* parent, CurrencyKind kind, double amount, engine::Vec2 from,
                         CoinCredit coinCredit);

// Debits the amount at once and sets isCoinStringChange, then flies three icons from the kind's panel
// counter to `to` (parent's space). A non-finite amount logs and moves no money.
void ItemBackToPanelEffect(engine::Node* parent, CurrencyKind kind, double amount, engine::Vec2 to);

// Credits promised by ItemGotoPanelEffect and not yet made (tests and diagnostics).
std::size_t pendingPanelCredits();
