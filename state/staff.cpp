// Staff records. Tags and top/bottom entries name slots, so their reads stay within the eleven slots.
#include "state/staff.h"

#include "engine/store.h"
#include "engine/text.h"
#include "state/store_helpers.h"

using engine::strprintf;
using state_detail::readIndex;
using state_detail::writeDouble;
using state_detail::writeFloat;
using state_detail::writeInteger;

namespace {

constexpr int kLastSlot = 10;

int readSlot(const std::string& key) { return readIndex(key, 0, kLastSlot); }

}  // namespace

void setManagerPrize(int f, int i, double price) { writeDouble(strprintf("factory%dManager%dPrize", f, i), price); }
double getManagerPrize(int f, int i) { return engine::store().getDouble(strprintf("factory%dManager%dPrize", f, i)); }
void setManagerLevel(int f, int i, int level) { writeInteger(strprintf("factory%dManager%dLevel", f, i), level); }
int getManagerLevel(int f, int i) { return engine::store().getInteger(strprintf("factory%dManager%dLevel", f, i)); }
void setManagerTag(int f, int i, int tag) { writeInteger(strprintf("factory%dManager%dTag", f, i), tag); }
int getManagerTag(int f, int i) { return readSlot(strprintf("factory%dManager%dTag", f, i)); }
void setManagerPosY(int f, int i, float y) { writeFloat(strprintf("factory%dManager%dPosY", f, i), y); }
float getManagerPosY(int f, int i) { return engine::store().getFloat(strprintf("factory%dManager%dPosY", f, i)); }
void setTopManager(int f, int slot) { writeInteger(strprintf("factory%dTopManager", f), slot); }
int getTopManager(int f) { return readSlot(strprintf("factory%dTopManager", f)); }
void setBottomManager(int f, int slot) { writeInteger(strprintf("factory%dBottomManager", f), slot); }
int getBottomManager(int f) { return readSlot(strprintf("factory%dBottomManager", f)); }

void setMachinePrize(int f, int i, double price) { writeDouble(strprintf("Factory%dProduct%dPrize", f, i), price); }
double getMachinePrize(int f, int i) { return engine::store().getDouble(strprintf("Factory%dProduct%dPrize", f, i)); }
void setMachineLevel(int f, int i, int level) { writeInteger(strprintf("Factory%dProduct%dLevel", f, i), level); }
int getMachineLevel(int f, int i) { return engine::store().getInteger(strprintf("Factory%dProduct%dLevel", f, i)); }
void setMachineTag(int f, int i, int tag) { writeInteger(strprintf("Factory%dProduct%dTag", f, i), tag); }
int getMachineTag(int f, int i) { return readSlot(strprintf("Factory%dProduct%dTag", f, i)); }
void setMachinePosY(int f, int i, float y) { writeFloat(strprintf("Factory%dProduct%dPosY", f, i), y); }
float getMachinePosY(int f, int i) { return engine::store().getFloat(strprintf("Factory%dProduct%dPosY", f, i)); }
void setTopMachine(int f, int slot) { writeInteger(strprintf("factory%dTopMachine", f), slot); }
int getTopMachine(int f) { return readSlot(strprintf("factory%dTopMachine", f)); }
void setBottomMachine(int f, int slot) { writeInteger(strprintf("factory%dBottomMachine", f), slot); }
int getBottomMachine(int f) { return readSlot(strprintf("factory%dBottomMachine", f)); }

void setMentorPrize(int f, int i, double price) { writeDouble(strprintf("Factory%dMentor%dPrize", f, i), price); }
double getMentorPrize(int f, int i) { return engine::store().getDouble(strprintf("Factory%dMentor%dPrize", f, i)); }
void setMentorLevel(int f, int i, int level) { writeInteger(strprintf("Factory%dMentor%dLevel", f, i), level); }
int getMentorLevel(int f, int i) { return engine::store().getInteger(strprintf("Factory%dMentor%dLevel", f, i)); }
void setMentorTag(int f, int i, int tag) { writeInteger(strprintf("Factory%dMentor%dTag", f, i), tag); }
int getMentorTag(int f, int i) { return readSlot(strprintf("Factory%dMentor%dTag", f, i)); }
