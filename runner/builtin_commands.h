// The commands every script has.
#pragma once

#include <string>

#include "runner/command_table.h"

namespace runner {

// wait, tap, drag, back.
void registerInputCommands(CommandTable& table);
// print, expect, tree, clock, background.
void registerStateCommands(CommandTable& table);

// Writes a snapshot of the running scene to path, making the folders it names first. False with a log
// line when a folder cannot be made or the picture cannot be written.
bool writeSnapshotFile(const std::string& path);

// The parser of a command whose one argument is SECONDS (0..kMaxSeconds) handed to a session member.
ParsedLine parseSecondsFor(const Arguments& args, void (Session::*run)(double seconds));

}  // namespace runner
