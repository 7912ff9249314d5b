// Booster flags and shop-booster records, one key each.
#include "state/boosters.h"

#include "engine/store.h"
#include "engine/text.h"
#include "state/store_helpers.h"

using engine::strprintf;

void setTemporaryBooster(int k, bool on) { state_detail::writeBool(strprintf("setTemporaryBooster%d", k), on); }
bool getTemporaryBooster(int k) { return engine::store().getBool(strprintf("setTemporaryBooster%d", k)); }

void setBoosterPrize(int k, double price) { state_detail::writeDouble(strprintf("Booster%dPrize", k), price); }
double getBoosterPrize(int k) { return engine::store().getDouble(strprintf("Booster%dPrize", k)); }
void setBoosterLevel(int k, int level) { state_detail::writeInteger(strprintf("Booster%dLevel", k), level); }
int getBoosterLevel(int k) { return engine::store().getInteger(strprintf("Booster%dLevel", k)); }
void setBoosterTag(int k, int tag) { state_detail::writeInteger(strprintf("Booster%dTag", k), tag); }
// The tag picks a shop booster, so a stored value outside 0..6 is pulled back into range.
int getBoosterTag(int k) { return state_detail::readIndex(strprintf("Booster%dTag", k), 0, 6); }
