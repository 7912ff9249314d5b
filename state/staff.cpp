// Staff records. Tags and top/bottom entries name slots, so their reads stay within the eleven slots.
#include "state/staff.h"

#include <limits>

#include "engine/store.h"
#include "state/floors.h"
#include "state/keys.h"
#include "state/store_helpers.h"

using state_detail::readAmount;
using state_detail::readCount;
using state_detail::readIndex;
using state_detail::writeDouble;
using state_detail::writeFloat;
using state_detail::writeInteger;

namespace {

// Stores the levels, prices, tags and positions of managers, machines and mentors by factory and
// slot, and derives a profit share from the levels. Setters write what they are given; range
// handling sits in the getters, which read prices, levels and slot numbers through checked helpers
// and positions directly. The last two functions build on the level getters and write nothing.
constexpr int kLastSlot = 10;
// Keys of factories 0..4 are kept.
constexpr int kKeptFactories = 5;

int readSlot(std::string_view key) { return readIndex(key, 0, kLastSlot); }

}  // namespace

void setManagerPrize(int f, int i, double price) { writeDouble(state_keys::managerPrice(f, i), price); }
double getManagerPrize(int f, int i) {
  // The template takes a count of slots, 11, whereas readSlot takes the last valid index, 10.
  return readAmount(state_keys::keptKey<state_keys::managerPrice, kKeptFactories, kLastSlot + 1>(f, i));
}
void setManagerLevel(int f, int i, int level) { writeInteger(state_keys::managerLevel(f, i), level); }
int getManagerLevel(int f, int i) { return readCount(state_keys::managerLevel(f, i)); }
void setManagerTag(int f, int i, int tag) { writeInteger(state_keys::managerTag(f, i), tag); }
int getManagerTag(int f, int i) { return readSlot(state_keys::managerTag(f, i)); }
void setManagerPosY(int f, int i, float y) { writeFloat(state_keys::managerPosY(f, i), y); }
float getManagerPosY(int f, int i) { return engine::store().getFloat(state_keys::managerPosY(f, i)); }
// One entry per factory, holding a slot number, so the key takes no slot index.
void setTopManager(int f, int slot) { writeInteger(state_keys::topManager(f), slot); }
int getTopManager(int f) { return readSlot(state_keys::keptKey<state_keys::topManager, kKeptFactories>(f)); }
void setBottomManager(int f, int slot) { writeInteger(state_keys::bottomManager(f), slot); }
int getBottomManager(int f) { return readSlot(state_keys::bottomManager(f)); }

void setMachinePrize(int f, int i, double price) { writeDouble(state_keys::machinePrice(f, i), price); }
double getMachinePrize(int f, int i) {
  return readAmount(state_keys::keptKey<state_keys::machinePrice, kKeptFactories, kLastSlot + 1>(f, i));
}
void setMachineLevel(int f, int i, int level) { writeInteger(state_keys::machineLevel(f, i), level); }
int getMachineLevel(int f, int i) { return readCount(state_keys::machineLevel(f, i)); }
void setMachineTag(int f, int i, int tag) { writeInteger(state_keys::machineTag(f, i), tag); }
int getMachineTag(int f, int i) { return readSlot(state_keys::machineTag(f, i)); }
void setMachinePosY(int f, int i, float y) { writeFloat(state_keys::machinePosY(f, i), y); }
float getMachinePosY(int f, int i) { return engine::store().getFloat(state_keys::machinePosY(f, i)); }
void setTopMachine(int f, int slot) { writeInteger(state_keys::topMachine(f), slot); }
int getTopMachine(int f) { return readSlot(state_keys::keptKey<state_keys::topMachine, kKeptFactories>(f)); }
void setBottomMachine(int f, int slot) { writeInteger(state_keys::bottomMachine(f), slot); }
int getBottomMachine(int f) { return readSlot(state_keys::bottomMachine(f)); }

void setMentorPrize(int f, int i, double price) { writeDouble(state_keys::mentorPrice(f, i), price); }
double getMentorPrize(int f, int i) {
  return readAmount(state_keys::keptKey<state_keys::mentorPrice, kKeptFactories, kLastSlot + 1>(f, i));
}
void setMentorLevel(int f, int i, int level) { writeInteger(state_keys::mentorLevel(f, i), level); }
int getMentorLevel(int f, int i) { return readCount(state_keys::mentorLevel(f, i)); }
void setMentorTag(int f, int i, int tag) { writeInteger(state_keys::mentorTag(f, i), tag); }
int getMentorTag(int f, int i) { return readSlot(state_keys::mentorTag(f, i)); }
// Tells whether a mentor's level may be doubled; it changes nothing itself.
bool canMentorDouble(int f, int i) {
  const int level = getMentorLevel(f, i);
  // Level 0 is refused because doubling it would leave it at 0, and a mentor at the maximum level
  // has no step left.
  if (level < 1 || level >= kMentorMaxLevel) return false;
  const std::int64_t multiplier = getProfiteMuliValue(i);
  // Tests the multiplier plus the doubled level against the 32-bit limit: level 8 and multiplier
  // 100 give 116, which passes. Widening to 64 bits before multiplying keeps the test itself from
  // overflowing.
  return multiplier + 2 * static_cast<std::int64_t>(level) <= std::numeric_limits<std::int32_t>::max();
}

// Replaces three running sums with closed formulas, so the cost does not grow with the levels. The
// guards give 0 for low levels, where a formula could go negative: a machine at level 0 would
// yield -1.
std::int64_t getStaffProfitShare(int f, int s) {
  // Levels are Integers, so each sum stays far inside 64 bits.
  const std::int64_t manager = getManagerLevel(f, s);
  const std::int64_t machine = getMachineLevel(f, s);
  // Mentor levels are summed as doublings, so level 8 stands for 2 + 4 + 8 = 14, which is 2 * 8 -
  // 2.
  const std::int64_t mentor = getMentorLevel(f, s);
  // 2 + 3 + ... + (manager - 1)
  const std::int64_t managerShare = manager >= 3 ? (manager - 1) * manager / 2 - 1 : 0;
  // 2 + 3 + ... + machine
  const std::int64_t machineShare = machine >= 2 ? machine * (machine + 1) / 2 - 1 : 0;
  // 2 + 4 + ... + mentor
  const std::int64_t mentorShare = mentor >= 2 ? 2 * mentor - 2 : 0;
  // Manager 5, machine 4 and mentor 8 give 9 + 9 + 14 = 32. The manager's sum stops one short of
  // its level, the machine's includes it, so 5 and 4 contribute equally.
  return managerShare + machineShare + mentorShare;
}
