/*
 * Turns selector text into a list of steps and finds the first node in a scene tree that satisfies
 * them. parseSelector cuts the text at each slash and parseStep sorts every piece by its prefix,
 * so syntax errors surface before a tree is needed. findNode then walks the tree depth-first and
 * asks SelectorStep::matches about the nodes it visits, carrying along how many steps the
 * ancestors have met.
 */
#include "runner/selector.h"

#include <cctype>
#include <charconv>

#include "engine/text.h"

namespace runner {
namespace {

bool isIdentifier(std::string_view text) {
  // The casts matter: isdigit and isalnum are undefined for negative values, which a plain char
  // can hold for bytes outside ASCII.
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

bool parseStep(std::string_view text, SelectorStep& out, std::string& error) {
  const std::string quoted = engine::concat({"\"", text, "\""});
  if (text.empty()) {
    error = "empty step";
    return false;
  }
  if (text.starts_with("tag:")) {
    const std::string_view digits = text.substr(4);
    const char* end = digits.data() + digits.size();
    // from_chars accepts a minus sign, so tag:-1 is valid. For tag:5a it stops at the a, and the
    // ptr check below refuses the step.
    const auto [ptr, ec] = std::from_chars(digits.data(), end, out.tag);
    if (digits.empty() || ec != std::errc() || ptr != end) {
      error = "step " + quoted + " needs an integer tag";
      return false;
    }
    out.kind = SelectorStep::Kind::Tag;
    return true;
  }
  if (text.starts_with("name:")) {
    out.text = std::string(text.substr(5));
    if (out.text.empty()) {
      error = "step " + quoted + " needs a name";
      return false;
    }
    out.kind = SelectorStep::Kind::Name;
    return true;
  }
  if (text.starts_with("content:")) {
    out.text = std::string(text.substr(8));
    if (out.text.empty()) {
      error = "step " + quoted + " needs a content";
      return false;
    }
    out.kind = SelectorStep::Kind::Content;
    return true;
  }
  // Identifiers cannot contain a colon, so a misspelt prefix such as "nam:ok" is reported here and
  // not taken for a class name.
  if (!isIdentifier(text)) {
    error = "step " + quoted + " is not tag:N, name:S or a class name";
    return false;
  }
  out.kind = SelectorStep::Kind::Class;
  out.text = std::string(text);
  return true;
}

// matched = how many steps the ancestors of node's children have matched, greedily: taking the
// earliest possible ancestor for each step never loses a match further down.
engine::Node* search(const engine::Node& node, const Selector& selector, std::size_t matched) {
  // Needs at least one step, since size() - 1 would wrap around on an empty list; findNode makes
  // sure of that.
  const std::size_t last = selector.steps.size() - 1;
  // Tests children and never node itself, which is why the root cannot match.
  for (const engine::Ref<engine::Node>& child : node.getChildren()) {
    const bool hit = selector.steps[matched].matches(*child);
    if (hit && matched == last) return child.get();
    // A hit moves on to the next step for this child's subtree only; its siblings still start from
    // matched. With Panel/Label, a Label counts only below a Panel, and one node never serves two
    // steps.
    if (engine::Node* found = search(*child, selector, hit ? matched + 1 : matched)) return found;
  }
  return nullptr;
}

}  // namespace

bool SelectorStep::matches(const engine::Node& node) const {
  switch (kind) {
    case Kind::Tag: return node.getTag() == tag;
    case Kind::Name: return node.getName() == text;
    case Kind::Content: return node.describeContent() == text;
    case Kind::Class: return node.className() == text;
  }
  return false;
}

bool parseSelector(std::string_view text, Selector& out, std::string& error) {
  out.steps.clear();
  if (text.empty()) {
    error = "empty selector";
    return false;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    // "a/b" gives "a" and then "b". A leading, doubled or trailing slash gives an empty part,
    // which parseStep refuses.
    const std::string_view part = text.substr(start, slash == std::string_view::npos ? text.npos : slash - start);
    SelectorStep step;
    if (!parseStep(part, step, error)) {
      // Clears the steps already read, so a failed parse leaves a selector that findNode matches
      // to nothing.
      out.steps.clear();
      return false;
    }
    out.steps.push_back(std::move(step));
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

engine::Node* findNode(const engine::Node& root, const Selector& selector) {
  if (selector.steps.empty()) return nullptr;
  return search(root, selector, 0);
}

}  // namespace runner
