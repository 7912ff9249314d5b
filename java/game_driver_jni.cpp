// Natives of org.parcelworks.check.GameDriver: the check program's handle on the game side of the
// bridge. Not part of the game; they exist so the Java program can make the game call it.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "bridge/analytics.h"
#include "bridge/build_settings.h"
#include "bridge/demo_class.h"
#include "bridge/entry_points.h"
#include "bridge/java_part.h"
#include "bridge/jni_java_part.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/platform_ui.h"
#include "engine/resources.h"
#include "engine/store.h"

namespace {

// The mutex guards logLines, which the log sink fills and the natives read, possibly on different
// threads. Hold it for every access.
struct Captured {
  std::mutex mutex;
  std::vector<std::string> logLines;
};

// A function-local static is built on first use, and C++ makes that step thread-safe, so the log
// sink can call this at any time without depending on start-up order.
Captured& captured() {
  static Captured c;
  return c;
}

// Returns a copy, so the lock is held for the copying alone and not while Java strings are built
// from the lines.
std::vector<std::string> capturedLogLines() {
  const std::lock_guard lock(captured().mutex);
  return captured().logLines;
}

// Gives a Java String array in the same order; an empty vector gives an array of length 0, not
// null. NewStringUTF reads up to the first zero byte and expects JNI's modified UTF-8.
jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& lines) {
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    jstring line = env->NewStringUTF(lines[i].c_str());
    env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
    // The array keeps the string alive by itself. Without this, each line would hold a JNI local
    // reference until the native returns, and a long log could exhaust them.
    env->DeleteLocalRef(line);
  }
  return array;
}

}  // namespace

extern "C" {

// Puts the game side back to a known start before a check. The JVM finds these natives by their
// exported names, which spell out package, class and method, so a rename in Java must be matched
// here.
JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_reset(JNIEnv*, jclass) {
  // The check runs against stand-in settings of the right shapes, whatever the build was given.
  bridge::overrideBuildSettings(bridge::BuildSettings{"XX-000000000-0", "731", "0123456789abcdef0123456789abcdef"});
  engine::Director::instance().reset();
  engine::store().close();
  engine::resetResources();
  bridge::resetEntryPointState();
  bridge::clearJavaCalls();
  {
    // From the second reset on, the sink of the previous one is still installed, so clearing at
    // this point also drops lines logged by the steps above. The block releases the mutex before
    // the next calls: the sink takes the same non-recursive mutex, and logging while it was held
    // would deadlock.
    const std::lock_guard lock(captured().mutex);
    captured().logLines.clear();
  }
  engine::clearPlatformUiRecords();
  // Captures nothing and reaches the storage through captured(), so it stays valid after this
  // native returns. The views are copied into strings before they are kept; module "goals" with
  // message "x" is stored as "goals: x".
  engine::setLogSink([](engine::LogLevel, std::string_view module, std::string_view message) {
    const std::lock_guard lock(captured().mutex);
    captured().logLines.push_back(std::string(module) + ": " + std::string(message));
  });
}

JNIEXPORT jboolean JNICALL Java_org_parcelworks_check_GameDriver_isJniPart(JNIEnv*, jclass) {
  // A dynamic_cast of a null pointer gives null, so the answer is false both when no Java part is
  // set and when it is of another kind.
  return dynamic_cast<bridge::JniJavaPart*>(bridge::javaPart().get()) != nullptr ? JNI_TRUE : JNI_FALSE;
}

// Moves the director on by one frame per call, which lets the Java program decide when the game
// advances.
JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_stepFrame(JNIEnv*, jclass) {
  engine::Director::instance().stepFrame();
}

JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_requestVideo(JNIEnv* env, jclass, jstring key) {
  demoClass::showVideoAd(bridge::jniStringText(env, key));
}

JNIEXPORT jboolean JNICALL Java_org_parcelworks_check_GameDriver_isItemUnlock(JNIEnv* env, jclass,
                                                                              jstring key) {
  return demoClass::isItemUnlock(bridge::jniStringText(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_signIn(JNIEnv*, jclass) { demoClass::signIn(); }

// Makes a fixed series of calls with fixed arguments, so the Java program can compare what arrives
// with a known list. The home-screen call is made with true and then false to cover both values.
// Changing the order or the arguments here changes what the Java side sees.
JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_makeOtherCalls(JNIEnv*, jclass) {
  demoClass::ShowFullScreenAd();
  demoClass::Show_Banner();
  demoClass::QvoPromotion_ShowHomeScreenPopup(true);
  demoClass::QvoPromotion_ShowHomeScreenPopup(false);
  demoClass::QvoPromotion_ShowMoreButton();
  demoClass::QvoPromotion_HideMoreButton();
  demoClass::getInstance();
  demoClass::submitScore(1234, "board-7");
  demoClass::showLeaderboard("board-7");
  bridge::setAnalyticsTracker();
  bridge::reportScreenSetUp("Playarea");
}

JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_setAnalyticsTracker(JNIEnv*, jclass) {
  bridge::setAnalyticsTracker();
}

JNIEXPORT void JNICALL Java_org_parcelworks_check_GameDriver_sendScreenView(JNIEnv* env, jclass,
                                                                            jstring name) {
  bridge::sendScreenView(bridge::jniStringText(env, name));
}

JNIEXPORT jboolean JNICALL Java_org_parcelworks_check_GameDriver_isSignIn(JNIEnv*, jclass) {
  // Reads the game's own global, so it shows what the native side believes at this moment.
  return isSignIn ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jdouble JNICALL Java_org_parcelworks_check_GameDriver_scaleInPixels(JNIEnv*, jclass) {
  return bridge::scaleInPixels();
}

JNIEXPORT jobjectArray JNICALL Java_org_parcelworks_check_GameDriver_searchPaths(JNIEnv* env, jclass) {
  return toJavaArray(env, engine::getSearchPaths());
}

JNIEXPORT jboolean JNICALL Java_org_parcelworks_check_GameDriver_storeBool(JNIEnv* env, jclass, jstring key) {
  return engine::store().getBool(bridge::jniStringText(env, key)) ? JNI_TRUE : JNI_FALSE;
}

// Each box becomes one string, title and text joined by "|": title "A" and text "B" give "A|B". A
// "|" inside either part is not escaped.
JNIEXPORT jobjectArray JNICALL Java_org_parcelworks_check_GameDriver_messageBoxes(JNIEnv* env, jclass) {
  std::vector<std::string> boxes;
  for (const engine::MessageBoxRecord& box : engine::recordedMessageBoxes())
    boxes.push_back(box.title + "|" + box.text);
  return toJavaArray(env, boxes);
}

JNIEXPORT jobjectArray JNICALL Java_org_parcelworks_check_GameDriver_logLines(JNIEnv* env, jclass) {
  return toJavaArray(env, capturedLogLines());
}

JNIEXPORT jstring JNICALL Java_org_parcelworks_check_GameDriver_accessCode(JNIEnv* env, jclass) {
  // NewStringUTF needs zero-terminated text, which the std::string copy supplies. That temporary
  // lives until the whole return expression is done, so its pointer is valid during the call; the
  // tracking id below is passed the same way.
  return env->NewStringUTF(std::string(bridge::accessCode()).c_str());
}

JNIEXPORT jstring JNICALL Java_org_parcelworks_check_GameDriver_trackingId(JNIEnv* env, jclass) {
  return env->NewStringUTF(std::string(bridge::analyticsTrackingId()).c_str());
}

}  // extern "C"
