// Number display for screens: the short form lives with the saved-state layer, which also logs amounts.
#pragma once

#include "state/value_converter.h"
