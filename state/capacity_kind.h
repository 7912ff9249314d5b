// The two transport capacities the play screen shows on its cards and the capacity popups upgrade: the
// lift's and the storage's (the trolley's).
#pragma once

enum class CapacityKind {
  Lift,
  Storage,
  Count,
};
