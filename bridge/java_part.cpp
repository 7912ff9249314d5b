// The installed Java part and the record of outgoing calls.
#include "bridge/java_part.h"

#include <utility>

namespace bridge {
namespace {

std::shared_ptr<JavaPart>& installedPart() {
  static std::shared_ptr<JavaPart> part;
  return part;
}

std::vector<JavaCall>& callRecord() {
  static std::vector<JavaCall> calls;
  return calls;
}

}  // namespace

void setJavaPart(std::shared_ptr<JavaPart> part) { installedPart() = std::move(part); }

const std::shared_ptr<JavaPart>& javaPart() { return installedPart(); }

const std::vector<JavaCall>& javaCalls() { return callRecord(); }

void clearJavaCalls() { callRecord().clear(); }

void recordJavaCall(JavaCall call) { callRecord().push_back(std::move(call)); }

}  // namespace bridge
