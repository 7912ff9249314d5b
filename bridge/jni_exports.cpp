// The native methods of org.parcelworks.game.NativeBridge and the library's load hook. Each export
// only converts its arguments and calls the entry point of the same name.
#include <jni.h>

#include <memory>

#include "bridge/entry_points.h"
#include "bridge/java_part.h"
#include "bridge/jni_java_part.h"
#include "engine/log.h"

extern "C" {

// Keeps the VM and routes the game's Java calls through JNI from now on.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  void* env = nullptr;
  // JNI_ERR makes the VM refuse the library, and at this point nothing has been installed yet.
  if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  // Stored before the part goes in, because JniJavaPart's calls find their environment through
  // this VM and are skipped while it is null.
  bridge::setJavaVm(vm);
  // Built here because FindClass inside JNI_OnLoad uses the class loader that loaded the library,
  // which knows the app's classes.
  bridge::setJavaPart(std::make_shared<bridge::JniJavaPart>(static_cast<JNIEnv*>(env)));
  engine::logInfo("bridge", "loaded by the Java part");
  return JNI_VERSION_1_6;
}

// The VM finds these exports by name, built from package, class and method, so a rename on one
// side breaks the link with the other.
JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_SignInSuccessfully(JNIEnv*, jclass) {
  bridge::SignInSuccessfully();
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_SignOutSuccessfully(JNIEnv*, jclass) {
  bridge::SignOutSuccessfully();
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_getReward(JNIEnv*, jclass) {
  bridge::getReward();
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_videoFailCallback(JNIEnv*, jclass) {
  bridge::videoFailCallback();
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_getMountFilePath(JNIEnv* env, jclass,
                                                                               jstring directory) {
  // A null Java string arrives as empty text, which getMountFilePath refuses. The temporary string
  // lives until the call returns, and the queued work keeps its own copy.
  bridge::getMountFilePath(bridge::jniStringText(env, directory));
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_ScaleMyView(JNIEnv* env, jclass,
                                                                          jstring number) {
  // Null becomes empty text and is ignored; "0.5" asks for a scale of 1.5.
  bridge::ScaleMyView(bridge::jniStringText(env, number));
}

JNIEXPORT jstring JNICALL Java_org_parcelworks_game_NativeBridge_GetAccessModifier(JNIEnv* env, jclass) {
  return env->NewStringUTF(bridge::GetAccessModifier().c_str());
}

JNIEXPORT void JNICALL
Java_org_parcelworks_game_NativeBridge_isAdLoadFirstTimeAtLevelFromService(JNIEnv*, jclass, jboolean flag) {
  // jboolean is an unsigned byte; comparing with JNI_FALSE takes every nonzero value as true.
  bridge::isAdLoadFirstTimeAtLevelFromService(flag != JNI_FALSE);
}

JNIEXPORT void JNICALL
Java_org_parcelworks_game_NativeBridge_isRewardedVideoAdDisplayFromService(JNIEnv*, jclass, jboolean flag) {
  bridge::isRewardedVideoAdDisplayFromService(flag != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_isAdColonyAdAvailable(JNIEnv*, jclass) {
  bridge::isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_AdColonyVideoShown(JNIEnv*, jclass) {
  bridge::AdColonyVideoShown();
}

// The camera, gallery and share callbacks have nothing to do in this game.
JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_CamaraCallback(JNIEnv*, jclass) {}
// The bodies are empty but the symbols matter: Java calling a native method that has none gets an
// UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_CamaraCloseCallback(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_SingleGalleryCallback(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_org_parcelworks_game_NativeBridge_saveShareCallback(JNIEnv*, jclass) {}

}  // extern "C"
