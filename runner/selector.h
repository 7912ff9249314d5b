// Node selectors for `tap @SELECTOR`: steps separated by /, each `tag:N`, `name:S`, `content:TEXT` (a
// picture's name or a label's text, what `tree` prints as content) or a class name.
// A step matches any descendant (not only a child) of the node the previous step matched; the first
// step matches any node below the root. The result is the first node, in depth-first order with
// children in drawing order, that matches the last step under a chain of ancestors matching the
// earlier steps in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

namespace runner {

struct SelectorStep {
  enum class Kind { Tag, Name, Content, Class };
  Kind kind = Kind::Class;
  int tag = 0;
  std::string text;  // name, content or class name

  bool matches(const engine::Node& node) const;
};

struct Selector {
  std::vector<SelectorStep> steps;
};

// Parses the text after the @. Names and contents may hold any character but / and blanks; class names are
// identifiers. On failure error says which step is wrong.
bool parseSelector(std::string_view text, Selector& out, std::string& error);

// The first match below root, or null. Valid for the current call only.
engine::Node* findNode(const engine::Node& root, const Selector& selector);

}  // namespace runner
