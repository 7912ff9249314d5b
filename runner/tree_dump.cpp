/*
 * Prints a node tree by a depth-first walk: dumpTree starts dumpLevel at depth 0, which writes the
 * line from describeNode and then recurses into the children in the order getChildren gives them.
 */
#include "runner/tree_dump.h"

#include <string_view>

#include "engine/text.h"

namespace runner {
namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      // Without this case, a name holding a backslash followed by the letter n would print the
      // same as a name holding a line break.
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string pair(float a, float b) {
  return engine::concat({"(", engine::shortestFloat(a), ",", engine::shortestFloat(b), ")"});
}

void dumpLevel(const engine::Node& node, int depth, std::ostream& out) {
  // Two blanks per level, so depth 3 starts with 6. The parent's line must come before the
  // recursion, since indentation alone tells whose children follow.
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << describeNode(node) << '\n';
  for (const engine::Ref<engine::Node>& child : node.getChildren()) dumpLevel(*child, depth + 1, out);
}

}  // namespace

std::string describeNode(const engine::Node& node) {
  std::string line(node.className());
  line += " tag=";
  line += node.getTag() == engine::Node::kNoTag ? std::string("none") : std::to_string(node.getTag());
  line += " name=" + quoted(node.getName());
  line += " content=" + quoted(node.describeContent());
  line += " pos=" + pair(node.getPositionX(), node.getPositionY());
  line += " size=" + pair(node.getContentSize().width, node.getContentSize().height);
  line += " z=" + std::to_string(node.getLocalZOrder());
  line += node.isVisible() ? " visible=true" : " visible=false";
  line += " opacity=" + std::to_string(node.getOpacity());
  return line;
}

void dumpTree(const engine::Node& root, std::ostream& out) { dumpLevel(root, 0, out); }

}  // namespace runner
