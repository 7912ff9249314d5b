// Script commands that read state or move the wall clock: print, expect, tree, clock, background.
#include "engine/store.h"
#include "runner/builtin_commands.h"
#include "runner/session.h"
#include "runner/store_values.h"
#include "runner/tree_dump.h"

namespace runner {
namespace {

ParsedLine parsePrint(const Arguments& args) {
  return ParsedLine::ok([key = std::string(args[0])](Session& session) {
    session.out() << key << " = " << storeValueText(engine::store(), key) << '\n';
    return StepResult::success();
  });
}

ParsedLine parseExpect(const Arguments& args) {
  Expectation expectation;
  expectation.key = std::string(args[0]);
  if (!parseCompareOp(args[1], expectation.op)) {
    return ParsedLine::bad("unknown operator \"" + std::string(args[1]) + "\" (use == != < <= > >=)");
  }
  expectation.expected = std::string(args.restFrom(2));
  return ParsedLine::ok([expectation](Session&) {
    std::string failure = checkExpectation(engine::store(), expectation);
    return failure.empty() ? StepResult::success() : StepResult::failure(std::move(failure));
  });
}

ParsedLine parseTree(const Arguments&) {
  return ParsedLine::ok([](Session& session) {
    if (const engine::Scene* scene = session.runningScene()) dumpTree(*scene, session.out());
    return StepResult::success();
  });
}

ParsedLine parseClock(const Arguments& args) {
  double seconds = 0;
  std::string error;
  if (!args.number(0, seconds, error)) return ParsedLine::bad(error);
  if (seconds < -kMaxSeconds || seconds > kMaxSeconds) {
    return ParsedLine::bad("seconds must be between -1e9 and +1e9, got " + std::string(args[0]));
  }
  return ParsedLine::ok([seconds](Session& session) {
    session.moveClock(seconds);
    return StepResult::success();
  });
}

ParsedLine parseBackground(const Arguments& args) { return parseSecondsFor(args, &Session::sendToBackground); }

}  // namespace

void registerStateCommands(CommandTable& table) {
  table.add({"print", "print KEY", 1, 1, parsePrint});
  table.add({"expect", "expect KEY OP VALUE", 3, kUnlimitedArgs, parseExpect});
  table.add({"tree", "tree", 0, 0, parseTree});
  table.add({"clock", "clock +SECONDS | clock -SECONDS", 1, 1, parseClock});
  table.add({"background", "background SECONDS", 1, 1, parseBackground});
}

}  // namespace runner
