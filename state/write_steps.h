// Observation point for the multi-step writes (first install, starting table, prestige reset, a new
// factory's floors).
#pragma once

// Called with a short step name between the steps; nullptr hook means none. Main thread only.
using WriteStepHook = void (*)(const char* step);

// Installs the hook (nullptr removes it) and returns the previous one; tests use it to crash mid-write.
WriteStepHook setWriteStepHook(WriteStepHook hook);
