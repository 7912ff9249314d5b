// The installed Java part and the record of outgoing calls.
#include "bridge/java_part.h"

#include <utility>

#include "bridge/stand_in_java_part.h"
#include "engine/recent_record.h"

namespace bridge {
namespace {

// Headless by default: the app's load hook replaces the stand-in with the JNI part.
std::shared_ptr<JavaPart>& installedPart() {
  static std::shared_ptr<JavaPart> part = StandInJavaPart::create();
  return part;
}

engine::RecentRecord<JavaCall>& callRecord() {
  static engine::RecentRecord<JavaCall> calls(kKeptJavaCalls);
  return calls;
}

}  // namespace

void setJavaPart(std::shared_ptr<JavaPart> part) { installedPart() = std::move(part); }

const std::shared_ptr<JavaPart>& javaPart() { return installedPart(); }

const std::vector<JavaCall>& javaCalls() { return callRecord().entries(); }

void clearJavaCalls() { callRecord().clear(); }

void recordJavaCall(JavaCall call) { callRecord().push(std::move(call)); }

}  // namespace bridge
