// The app's Java part as the game sees it: the static Java methods the game calls, behind one
// interface with two implementations (JNI in the app, an in-process stand-in in the headless runner).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bridge {

// One method per static Java method, named as in Java. Called on the main thread only; an
// implementation must not block, and a missing Java method makes its call do nothing.
class JavaPart {
 public:
  virtual ~JavaPart() = default;

  // Ad activity.
  virtual void showVideoAd() = 0;
  virtual void showInterstitialAd() = 0;
  // Main activity.
  virtual void adshow() = 0;
  virtual void mainScreenTrue() = 0;
  virtual void mainScreenFalse() = 0;
  virtual void showMore() = 0;
  virtual void hideMore() = 0;
  virtual void getInstance() = 0;
  virtual void signin() = 0;
  virtual void submitScore(std::string_view leaderboardId, int score) = 0;
  virtual void showLeaderboard(std::string_view leaderboardId) = 0;
  // Bridge class: asked for when the view is scaled before any scene runs.
  virtual void taskbarRemoveCallback() = 0;
  // Analytics plug-in.
  virtual void setTrackerWithTrackingId(std::string_view trackingId) = 0;
  virtual void sendScreen(std::string_view screenName) = 0;
};

// A Java part that ignores every call: the base for parts that act on only a few of them.
class SilentJavaPart : public JavaPart {
 public:
  void showVideoAd() override {}
  void showInterstitialAd() override {}
  void adshow() override {}
  void mainScreenTrue() override {}
  void mainScreenFalse() override {}
  void showMore() override {}
  void hideMore() override {}
  void getInstance() override {}
  void signin() override {}
  void submitScore(std::string_view, int) override {}
  void showLeaderboard(std::string_view) override {}
  void taskbarRemoveCallback() override {}
  void setTrackerWithTrackingId(std::string_view) override {}
  void sendScreen(std::string_view) override {}
};

// Installs the Java part that outgoing calls go to (null: calls are recorded and go nowhere). The
// process starts with the in-process stand-in (grant after 1 s); loading the library from Java
// replaces it with the JNI part. Main thread only.
void setJavaPart(std::shared_ptr<JavaPart> part);
// The installed Java part, or null.
const std::shared_ptr<JavaPart>& javaPart();

// One outgoing call as it left the game: the Java method's name and its arguments as text, in
// Java's argument order. Secret build settings appear as "<hidden>", never as their value.
struct JavaCall {
  std::string method;
  std::vector<std::string> args;

  bool operator==(const JavaCall&) const = default;
};

// The outgoing calls since the last clear, oldest first: the last kKeptJavaCalls at least. Main
// thread only.
constexpr std::size_t kKeptJavaCalls = 512;
const std::vector<JavaCall>& javaCalls();
void clearJavaCalls();
// Appends to the record (used by the bridge's own call sites).
void recordJavaCall(JavaCall call);

// Records the call, then runs fn(part) on the installed Java part, if any. The part is held for the
// duration, so fn may replace it.
template <typename Fn>
void callJavaPart(JavaCall call, Fn&& fn) {
  recordJavaCall(std::move(call));
  const std::shared_ptr<JavaPart> part = javaPart();
  if (part) fn(*part);
}

}  // namespace bridge
