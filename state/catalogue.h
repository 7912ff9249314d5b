// The whole saved-state layer: one free function per operation on one key of the engine's store.
// get... reads, set... stores or adds (each header says which), INC adds, DEC subtracts with no lower bound;
// every write is flushed. An unset key reads as false, 0, 0.0 or "".
#pragma once

#include "state/achievements.h"
#include "state/boosters.h"
#include "state/contest_comments.h"
#include "state/currency.h"
#include "state/economy.h"
#include "state/factories.h"
#include "state/floors.h"
#include "state/missions.h"
#include "state/prestige_sale.h"
#include "state/staff.h"
#include "state/starting_table.h"
#include "state/timer_slots.h"
#include "state/transport.h"
#include "state/value_converter.h"
