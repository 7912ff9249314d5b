// Observation point for the multi-step writes (first install, starting table, prestige reset, a new
// factory's floors) and for the payments that keep a charge and what it buys in one store unit.
#pragma once

// Called with a short step name between the steps; nullptr hook means none. Main thread only.
using WriteStepHook = void (*)(const char* step);

// Installs the hook (nullptr removes it) and returns the previous one; tests use it to crash mid-write.
WriteStepHook setWriteStepHook(WriteStepHook hook);

namespace state_detail {

// Reports one step of a multi-step write to the installed hook, if any; called between the writes of a
// store unit, so a test can stop the process where a crash would hurt most.
void notifyWriteStep(const char* step);

}  // namespace state_detail
