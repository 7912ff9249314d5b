// The Java part reached through JNI: each outgoing call is a static-method call on one of our Java
// classes, looked up by class, name and signature.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <map>
#include <string>

#include "bridge/java_part.h"

namespace bridge {

// Our Java classes, in JNI's slash form.
inline constexpr const char* kAdActivityClass = "org/parcelworks/game/AdActivity";
inline constexpr const char* kMainActivityClass = "org/parcelworks/game/MainActivity";
inline constexpr const char* kNativeBridgeClass = "org/parcelworks/game/NativeBridge";
inline constexpr const char* kAnalyticsClass = "org/parcelworks/game/Analytics";

// The VM the library was loaded into; null when no Java part loaded it.
JavaVM* javaVm();
void setJavaVm(JavaVM* vm);
// The text of a Java string as its modified UTF-8 bytes; empty for null (or when the VM is out of memory).
std::string jniStringText(JNIEnv* env, jstring text);

// The calling thread's JNI environment, attaching the thread to the VM when it is not yet (it is
// detached again when the thread ends). Null without a VM or when attaching fails.
JNIEnv* currentJniEnv();

class JniJavaPart final : public JavaPart {
 public:
  // Looks up the four classes with env and keeps global references to them. env must be the one
  // JNI_OnLoad received: only its class loader is sure to see the app's classes. A class that is
  // missing makes its methods' calls do nothing.
  explicit JniJavaPart(JNIEnv* env);
  // The class references live as long as the process: by the time this runs the VM may be gone.
  ~JniJavaPart() override = default;

  void showVideoAd() override;
  void showInterstitialAd() override;
  void adshow() override;
  void mainScreenTrue() override;
  void mainScreenFalse() override;
  void showMore() override;
  void hideMore() override;
  void getInstance() override;
  void signin() override;
  void submitScore(std::string_view leaderboardId, int score) override;
  void showLeaderboard(std::string_view leaderboardId) override;
  void taskbarRemoveCallback() override;
  void setTrackerWithTrackingId(std::string_view trackingId) override;
  void sendScreen(std::string_view screenName) override;

 private:
  enum class Role { AdActivity, MainActivity, NativeBridge, Analytics };

  struct MethodSlot {
    jmethodID id = nullptr;
    bool missing = false;
    bool threwReported = false;
  };

  // Calls the static void method; a missing class or method, or a Java exception, is cleared and
  // logged once per method, and the call does nothing.
  void callStatic(Role role, const char* method, const char* signature, std::initializer_list<jvalue> args);
  void callWithString(Role role, const char* method, std::string_view text);
  jclass classOf(Role role) const;
  static const char* classNameOf(Role role);

  jclass classes_[4] = {};
  std::map<std::string, MethodSlot, std::less<>> methods_;
};

}  // namespace bridge
