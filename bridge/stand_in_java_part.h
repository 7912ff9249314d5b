// An in-process Java part for the headless runner and tests: it answers video and sign-in requests
// through the same entry points the app's Java part calls, after a delay of virtual time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/java_part.h"

namespace bridge {

// How the stand-in answers a rewarded-video request: with the reward, with a failure, or not at all.
enum class VideoAnswer { Grant, Fail, Never };

// "grant", "fail" or "never" (exactly); false for anything else.
bool parseVideoAnswer(std::string_view text, VideoAnswer& out);

class StandInJavaPart final : public SilentJavaPart, public std::enable_shared_from_this<StandInJavaPart> {
 public:
  struct Options {
    // Virtual seconds between a request and its answer.
    double answerDelaySeconds = 1.0;
    VideoAnswer videoAnswer = VideoAnswer::Grant;
  };

  static std::shared_ptr<StandInJavaPart> create(Options options);
  static std::shared_ptr<StandInJavaPart> create() { return create(Options{}); }

  // Applies to requests made from now on; an answer already on its way keeps its mode.
  void setVideoAnswer(VideoAnswer answer) { options_.videoAnswer = answer; }
  VideoAnswer videoAnswer() const { return options_.videoAnswer; }
  // Longer delays are cut to this (about 31 years), so due times never overflow the clock's counter.
  static constexpr double kMaxAnswerDelaySeconds = 1e9;

  // Negative or NaN delays count as 0 (answer at the next frame); infinite ones as the maximum.
  void setAnswerDelaySeconds(double seconds);
  double answerDelaySeconds() const { return options_.answerDelaySeconds; }
  // The identifier the tracker was last set with; empty before.
  const std::string& trackingId() const { return trackingId_; }

  // Video: answered with getReward or videoFailCallback after the delay, per the answer mode.
  void showVideoAd() override;
  // Answered with SignInSuccessfully after the delay.
  void signin() override;
  void setTrackerWithTrackingId(std::string_view trackingId) override {
    trackingId_ = std::string(trackingId);
  }
  // Every other call is ignored.

 private:
  explicit StandInJavaPart(Options options);
  // Calls entryPoint once the delay has passed; dropped if this stand-in is destroyed first.
  void answerLater(void (*entryPoint)());

  Options options_;
  std::string trackingId_;
};

// Installs a new stand-in as the Java part and returns it.
std::shared_ptr<StandInJavaPart> installStandInJavaPart(StandInJavaPart::Options options);
std::shared_ptr<StandInJavaPart> installStandInJavaPart();

// The runner's script line "video grant|fail|never": sets the answer mode of the installed stand-in,
// installing one first when no Java part is installed. Returns false with a message in error when the
// argument is not one of the three words or when the installed Java part is another one (JNI).
bool runVideoCommand(std::string_view argument, std::string& error);

}  // namespace bridge
