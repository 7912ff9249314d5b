// The commands every script has.
#pragma once

#include "runner/command_table.h"

namespace runner {

// wait, tap, drag, back.
void registerInputCommands(CommandTable& table);
// print, expect, tree, clock, background.
void registerStateCommands(CommandTable& table);

// The parser of a command whose one argument is SECONDS (0..kMaxSeconds) handed to a session member.
ParsedLine parseSecondsFor(const Arguments& args, void (Session::*run)(double seconds));

}  // namespace runner
