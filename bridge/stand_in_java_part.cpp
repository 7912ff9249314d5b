// The stand-in's answers wait on the director's virtual clock: each answer re-queues itself on the
// main-thread queue every frame until its time has come, so it needs no scene to run in.
#include "bridge/stand_in_java_part.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "bridge/entry_points.h"
#include "engine/director.h"

namespace bridge {
namespace {

struct DueAnswer {
  std::weak_ptr<StandInJavaPart> owner;
  std::int64_t dueMicros = 0;
  void (*entryPoint)() = nullptr;

  void operator()() const {
    if (owner.expired()) return;
    engine::Director& director = engine::Director::instance();
    // A request at 2,000,000 with a 1.0 s delay is due at 3,000,000: a pass at 2,999,999 queues
    // again, one at 3,000,000 answers.
    if (director.elapsedMicros() < dueMicros) {
      director.runOnMainThread(*this);
      return;
    }
    entryPoint();
  }
};

}  // namespace

// Leaves out untouched when the word is unknown.
bool parseVideoAnswer(std::string_view text, VideoAnswer& out) {
  if (text == "grant") {
    out = VideoAnswer::Grant;
  } else if (text == "fail") {
    out = VideoAnswer::Fail;
  } else if (text == "never") {
    out = VideoAnswer::Never;
  } else {
    return false;
  }
  return true;
}

// The delay goes through the setter so that values from Options are clamped too.
StandInJavaPart::StandInJavaPart(Options options) : options_(options) {
  setAnswerDelaySeconds(options.answerDelaySeconds);
}

// The constructor is private, which rules out make_shared. Shared ownership is required: without
// it weak_from_this() is empty and every answer would be dropped.
std::shared_ptr<StandInJavaPart> StandInJavaPart::create(Options options) {
  return std::shared_ptr<StandInJavaPart>(new StandInJavaPart(options));
}

void StandInJavaPart::setAnswerDelaySeconds(double seconds) {
  // Written as a negation because every comparison with NaN is false, so NaN lands here as well.
  if (!(seconds > 0)) seconds = 0;
  options_.answerDelaySeconds = seconds < kMaxAnswerDelaySeconds ? seconds : kMaxAnswerDelaySeconds;
}

void StandInJavaPart::showVideoAd() {
  switch (options_.videoAnswer) {
    case VideoAnswer::Grant:
      answerLater(&getReward);
      break;
    case VideoAnswer::Fail:
      answerLater(&videoFailCallback);
      break;
    case VideoAnswer::Never:
      break;
  }
}

void StandInJavaPart::signin() { answerLater(&SignInSuccessfully); }

void StandInJavaPart::answerLater(void (*entryPoint)()) {
  engine::Director& director = engine::Director::instance();
  // Rounded to whole microseconds; the largest delay gives 1e15, well within 64 bits.
  const auto delayMicros = static_cast<std::int64_t>(std::llround(options_.answerDelaySeconds * 1e6));
  director.runOnMainThread(DueAnswer{weak_from_this(), director.elapsedMicros() + delayMicros, entryPoint});
}

std::shared_ptr<StandInJavaPart> installStandInJavaPart(StandInJavaPart::Options options) {
  std::shared_ptr<StandInJavaPart> part = StandInJavaPart::create(options);
  setJavaPart(part);
  return part;
}

std::shared_ptr<StandInJavaPart> installStandInJavaPart() {
  return installStandInJavaPart(StandInJavaPart::Options{});
}

bool runVideoCommand(std::string_view argument, std::string& error) {
  VideoAnswer answer = VideoAnswer::Grant;
  if (!parseVideoAnswer(argument, answer)) {
    error = "video: expected grant, fail or never";
    return false;
  }
  // Runs only after the word has parsed, so a mistyped command installs nothing.
  if (!javaPart()) installStandInJavaPart();
  auto* standIn = dynamic_cast<StandInJavaPart*>(javaPart().get());
  if (standIn == nullptr) {
    error = "video: the Java part is not the in-process stand-in";
    return false;
  }
  standIn->setVideoAnswer(answer);
  return true;
}

}  // namespace bridge
