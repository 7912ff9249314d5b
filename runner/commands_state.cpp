// Script commands that read or prepare state or move the wall clock: print, expect, prepare, tree,
// clock, background.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/store.h"
#include "runner/builtin_commands.h"
#include "runner/session.h"
#include "runner/store_values.h"
#include "runner/tree_dump.h"

namespace runner {
namespace {

ParsedLine parsePrint(const Arguments& args) {
  return ParsedLine::ok([key = std::string(args[0])](Session& session) {
    // The store is read when the step runs, so the line shows what earlier steps left there.
    session.out() << key << " = " << storeValueText(engine::store(), key) << '\n';
    return StepResult::success();
  });
}

ParsedLine parseExpect(const Arguments& args) {
  Expectation expectation;
  expectation.key = std::string(args[0]);
  // The operator is checked while the script is read, so a typing error stops the run before any
  // step has touched the store.
  if (!parseCompareOp(args[1], expectation.op)) {
    return ParsedLine::bad("unknown operator \"" + std::string(args[1]) + "\" (use == != < <= > >=)");
  }
  // The value is the rest of the line with its spacing, so `expect title == Big Box` compares
  // against "Big Box" and not just "Big".
  expectation.expected = std::string(args.restFrom(2));
  if (isNumberBeyondDouble(expectation.expected)) {
    return ParsedLine::bad("\"" + expectation.expected + "\" is no finite number");
  }
  return ParsedLine::ok([expectation](Session&) {
    // An empty string from checkExpectation means the comparison held; other text is the failure
    // message.
    std::string failure = checkExpectation(engine::store(), expectation);
    return failure.empty() ? StepResult::success() : StepResult::failure(std::move(failure));
  });
}

// A save prepared as a longer game would have left it: writes the value with its type and flushes, so
// a script can start where taps alone would take hours.
ParsedLine parsePrepare(const Arguments& args) {
  const std::string key(args[0]);
  const std::string_view type = args[1];
  const std::string text(args.restFrom(2));
  double number = 0;
  // Computed once for the three number types below. A Bool ignores it and accepts just the words
  // true and false, not 1 or 0.
  const bool numeric = parseNumber(text, number);
  if (type == "Bool" && (text == "true" || text == "false")) {
    return ParsedLine::ok([key, value = text == "true"](Session&) {
      engine::store().setBool(key, value);
      engine::store().flush();
      return StepResult::success();
    });
  }
  // A Float past the float range would be stored as infinity.
  if (type == "Float" && numeric && std::abs(number) > std::numeric_limits<float>::max()) {
    // 1e39 ends here as a Float, while as a Double it is accepted below.
    return ParsedLine::bad("\"" + text + "\" is out of range for a Float");
  }
  // An Integer may be written in any number form as long as its value is whole and fits 32 bits:
  // 3.0 is stored as 3, while 3.5 and 2147483648 fall through to the error at the end.
  if ((type == "Integer" && numeric && number == std::trunc(number) && number >= INT32_MIN &&
       number <= INT32_MAX) ||
      ((type == "Float" || type == "Double") && numeric)) {
    return ParsedLine::ok([key, kind = std::string(type), number](Session&) {
      engine::Store& store = engine::store();
      // The condition above lets just three type names reach this step, so the last branch can
      // only be Double.
      if (kind == "Integer") {
        // The cast loses nothing, because the value was found whole and within range when the line
        // was read.
        store.setInteger(key, static_cast<std::int32_t>(number));
      } else if (kind == "Float") {
        store.setFloat(key, static_cast<float>(number));
      } else {
        store.setDouble(key, number);
      }
      store.flush();
      return StepResult::success();
    });
  }
  // Reached by an unknown type name and also by a value that does not fit its type, such as `Bool
  // yes` or `Integer 3.5`, so the message repeats all the arguments.
  return ParsedLine::bad("expected KEY Bool|Integer|Float|Double VALUE, got \"" +
                         std::string(args.restFrom(0)) + "\"");
}

ParsedLine parseTree(const Arguments&) {
  return ParsedLine::ok([](Session& session) {
    // Without a running scene this prints nothing and still succeeds, unlike `tap @SELECTOR`,
    // which fails.
    if (const engine::Scene* scene = session.runningScene()) dumpTree(*scene, session.out());
    return StepResult::success();
  });
}

ParsedLine parseClock(const Arguments& args) {
  double seconds = 0;
  std::string error;
  // Uses number and not seconds, because seconds refuses the negative values that move the clock
  // back. The range is therefore checked here, on both sides of zero.
  if (!args.number(0, seconds, error)) return ParsedLine::bad(error);
  if (seconds < -kMaxSeconds || seconds > kMaxSeconds) {
    return ParsedLine::bad("seconds must be between -1e9 and +1e9, got " + std::string(args[0]));
  }
  return ParsedLine::ok([seconds](Session& session) {
    session.moveClock(seconds);
    return StepResult::success();
  });
}

ParsedLine parseBackground(const Arguments& args) {
  return parseSecondsFor(args, &Session::sendToBackground);
}

}  // namespace

void registerStateCommands(CommandTable& table) {
  table.add({"print", "print KEY", 1, 1, parsePrint});
  // The minimum of 3 guarantees that restFrom(2) has a word to start from, and the open maximum
  // lets the value contain blanks. The same holds for prepare.
  table.add({"expect", "expect KEY OP VALUE", 3, kUnlimitedArgs, parseExpect});
  table.add({"prepare", "prepare KEY Bool|Integer|Float|Double VALUE", 3, kUnlimitedArgs, parsePrepare});
  table.add({"tree", "tree", 0, 0, parseTree});
  table.add({"clock", "clock +SECONDS | clock -SECONDS", 1, 1, parseClock});
  table.add({"background", "background SECONDS", 1, 1, parseBackground});
}

}  // namespace runner
