// The script line `video grant|fail|never`: how the in-process Java part answers rewarded videos from
// then on.
#include "bridge/stand_in_java_part.h"
#include "runner/command_table.h"

namespace runner {
namespace {

ParsedLine parseVideo(const Arguments& args) {
  bridge::VideoAnswer answer = bridge::VideoAnswer::Grant;
  if (!bridge::parseVideoAnswer(args[0], answer)) {
    return ParsedLine::bad("expected grant, fail or never, got \"" + std::string(args[0]) + "\"");
  }
  return ParsedLine::ok([word = std::string(args[0])](Session&) {
    std::string error;
    return bridge::runVideoCommand(word, error) ? StepResult::success() : StepResult::failure(error);
  });
}

const CommandRegistrar kVideo({"video", "video grant|fail|never", 1, 1, parseVideo});

}  // namespace
}  // namespace runner
