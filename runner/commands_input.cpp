// Script commands that pass time and give input: wait, tap, drag, back.
#include <limits>

#include "engine/text.h"
#include "runner/builtin_commands.h"
#include "runner/selector.h"
#include "runner/session.h"

namespace runner {
namespace {

// Reads arguments first..first+count-1 as numbers into out.
bool numbers(const Arguments& args, std::size_t first, std::size_t count, float* out, std::string& error) {
  // The caller guarantees that first + count stays within the argument count, and that out has
  // room for count floats. The first bad word ends the loop, so error names that one, and earlier
  // slots of out may already be filled.
  for (std::size_t i = 0; i < count; ++i) {
    double value = 0;
    if (!args.number(first + i, value, error)) return false;
    // Converting a double beyond the float range to float is undefined, so the check comes before
    // the cast. For example 1e39 is a finite double that args.number accepts, but the largest
    // float is about 3.4e38.
    if (value < -std::numeric_limits<float>::max() || value > std::numeric_limits<float>::max()) {
      error = engine::concat({"\"", args[first + i], "\" is out of range"});
      return false;
    }
    out[i] = static_cast<float>(value);
  }
  return true;
}

ParsedLine parseWait(const Arguments& args) { return parseSecondsFor(args, &Session::runFor); }

ParsedLine parseTapSelector(std::string_view text) {
  Selector selector;
  std::string error;
  // substr(1) drops the @ that parseTap has already seen. A lone @ leaves empty text, which
  // parseSelector refuses as an empty selector.
  if (!parseSelector(text.substr(1), selector, error)) {
    return ParsedLine::bad("bad selector " + std::string(text) + ": " + error);
  }
  // The selector and the shown text are copied because the arguments die with the parse call. The
  // node is looked up only when the step runs, as the scene depends on the lines before it.
  return ParsedLine::ok([selector, shown = std::string(text)](Session& session) {
    engine::Scene* scene = session.runningScene();
    const engine::Node* node = scene == nullptr ? nullptr : findNode(*scene, selector);
    if (node == nullptr) return StepResult::failure("tap: no node matches " + shown);
    session.tapNode(*node);
    return StepResult::success();
  });
}

ParsedLine parseTap(const Arguments& args) {
  const bool selectorForm = args[0].starts_with('@');
  // The argument count picks the form: one word must be a selector, two words are read as numbers.
  // So `tap @a 5` fails on "@a" as a number.
  if (args.size() == 1) {
    if (!selectorForm) return ParsedLine::bad("expected X Y or @SELECTOR, got \"" + std::string(args[0]) + "\"");
    return parseTapSelector(args[0]);
  }
  float point[2] = {};
  std::string error;
  if (!numbers(args, 0, 2, point, error)) return ParsedLine::bad(error);
  return ParsedLine::ok([x = point[0], y = point[1]](Session& session) {
    session.tap({x, y});
    return StepResult::success();
  });
}

ParsedLine parseDrag(const Arguments& args) {
  float points[4] = {};
  double seconds = 0;
  std::string error;
  // Words 0 to 3 are the points and word 4 the duration. The || stops at the first failure, so
  // error describes the leftmost wrong word.
  if (!numbers(args, 0, 4, points, error) || !args.seconds(4, seconds, error)) return ParsedLine::bad(error);
  const engine::Vec2 from{points[0], points[1]};
  const engine::Vec2 to{points[2], points[3]};
  return ParsedLine::ok([from, to, seconds](Session& session) {
    session.drag(from, to, seconds);
    return StepResult::success();
  });
}

ParsedLine parseBack(const Arguments&) {
  return ParsedLine::ok([](Session& session) {
    session.pressBack();
    return StepResult::success();
  });
}

}  // namespace

// Shared by wait and background: the range is checked while the script is read, and run names the
// Session method that gets the seconds later.
ParsedLine parseSecondsFor(const Arguments& args, void (Session::*run)(double seconds)) {
  double seconds = 0;
  std::string error;
  if (!args.seconds(0, seconds, error)) return ParsedLine::bad(error);
  return ParsedLine::ok([seconds, run](Session& session) {
    (session.*run)(seconds);
    return StepResult::success();
  });
}

void registerInputCommands(CommandTable& table) {
  table.add({"wait", "wait SECONDS", 1, 1, parseWait});
  table.add({"tap", "tap X Y | tap @SELECTOR", 1, 2, parseTap});
  table.add({"drag", "drag X1 Y1 X2 Y2 SECONDS", 5, 5, parseDrag});
  table.add({"back", "back", 0, 0, parseBack});
}

}  // namespace runner
