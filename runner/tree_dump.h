// The `tree` listing: one node a line, two blanks of indent per level, children in drawing order.
#pragma once

#include <ostream>
#include <string>

#include "engine/node.h"

namespace runner {

// One node without its children, e.g.
//   Sprite tag=7 name="plus" content="Button.png" pos=(100,200) size=(120,60) z=1 visible=true opacity=255
// tag=none for an untagged node; name and content are quoted with \" \\ \n and \r escaped, so a line
// always holds exactly one node.
std::string describeNode(const engine::Node& node);

// root and everything below it.
void dumpTree(const engine::Node& root, std::ostream& out);

}  // namespace runner
