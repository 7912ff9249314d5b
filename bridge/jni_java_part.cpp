// JNI calls into the Java part. Method ids are looked up once and cached; a lookup that fails is
// remembered, so a missing method costs one log line and no further lookups.
#include "bridge/jni_java_part.h"

#include <atomic>
#include <string>

#include "engine/log.h"
#include "engine/text.h"

namespace bridge {
namespace {

// Carries the game's outgoing calls into static Java methods. JNI_OnLoad stores the VM and builds
// the part, whose constructor resolves four classes; after that each override goes through
// callStatic, which fetches this thread's environment, looks up the method id on first use and
// makes the call. The VM pointer is shared by all threads, while an environment belongs to one
// thread and is asked for anew each time. Java exceptions are cleared where they arise, since most
// JNI functions may not run while one is pending.
std::atomic<JavaVM*> gVm{nullptr};

// Detaches a thread the bridge attached, when that thread ends.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm != nullptr) vm->DetachCurrentThread();
  }
};

// One per thread, so its destructor runs as the thread ends; JNI requires an attached native
// thread to detach before it exits. vm stays null on threads the bridge did not attach, and those
// are left alone.
thread_local ThreadAttachment tAttachment;

void clearPendingException(JNIEnv* env) {
  if (env->ExceptionCheck()) env->ExceptionClear();
}

// A Java string made for one call and freed after it; get() is null when the VM could not make it.
class LocalString {
 public:
  LocalString(JNIEnv* env, std::string_view text) : env_(env) {
    // NewStringUTF reads up to a null byte, which a string_view need not have.
    const std::string copy(text);
    ref_ = env->NewStringUTF(copy.c_str());
    if (ref_ == nullptr) clearPendingException(env);
  }
  ~LocalString() {
    // Freed at once because a native thread attached by the bridge has no Java frame whose return
    // would free it.
    if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
  }
  LocalString(const LocalString&) = delete;
  LocalString& operator=(const LocalString&) = delete;
  jstring get() const { return ref_; }

 private:
  JNIEnv* env_;
  jstring ref_ = nullptr;
};

// jvalue is a union without a tag, so the member set here must match the signature's type for that
// argument.
jvalue objectArg(jobject value) {
  jvalue v;
  v.l = value;
  return v;
}

jvalue intArg(jint value) {
  jvalue v;
  v.i = value;
  return v;
}

}  // namespace

JavaVM* javaVm() { return gVm.load(); }

void setJavaVm(JavaVM* vm) { gVm.store(vm); }

std::string jniStringText(JNIEnv* env, jstring text) {
  if (text == nullptr) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (chars == nullptr) {
    clearPendingException(env);
    return {};
  }
  std::string copy(chars);
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

JNIEnv* currentJniEnv() {
  JavaVM* vm = javaVm();
  if (vm == nullptr) return nullptr;
  void* env = nullptr;
  const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_OK) return static_cast<JNIEnv*>(env);
  if (status != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
    engine::logError("bridge", "could not attach this thread to the Java VM; Java calls skipped");
    return nullptr;
  }
  // Set only after a successful attach, so that this thread's end detaches it.
  tAttachment.vm = vm;
  return attached;
}

JniJavaPart::JniJavaPart(JNIEnv* env) {
  for (int i = 0; i < 4; ++i) {
    const char* name = classNameOf(static_cast<Role>(i));
    jclass local = env->FindClass(name);
    if (local == nullptr) {
      // The failed lookup's exception must go before the next FindClass; the other roles still get
      // their classes.
      clearPendingException(env);
      engine::logWarning("bridge",
                         engine::strprintf("Java class %s not found; its methods do nothing", name));
      continue;
    }
    // The local reference would die when JNI_OnLoad returns. The global one is valid on every
    // thread and keeps the class, and with it the method ids, loaded.
    classes_[i] = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  }
}

const char* JniJavaPart::classNameOf(Role role) {
  switch (role) {
    case Role::AdActivity:
      return kAdActivityClass;
    case Role::MainActivity:
      return kMainActivityClass;
    case Role::NativeBridge:
      return kNativeBridgeClass;
    case Role::Analytics:
      return kAnalyticsClass;
  }
  return kNativeBridgeClass;
}

jclass JniJavaPart::classOf(Role role) const { return classes_[static_cast<int>(role)]; }

void JniJavaPart::callStatic(Role role, const char* method, const char* signature,
                             std::initializer_list<jvalue> args) {
  // Slots are keyed by method name alone, so a name must stand for one class and one signature.
  MethodSlot& slot = methods_[method];
  if (slot.missing) return;
  JNIEnv* env = currentJniEnv();
  // The slot is not marked missing here, so a later call can still succeed.
  if (env == nullptr) return;
  const jclass cls = classOf(role);
  if (slot.id == nullptr) {
    slot.id = cls != nullptr ? env->GetStaticMethodID(cls, method, signature) : nullptr;
    if (slot.id == nullptr) {
      clearPendingException(env);
      slot.missing = true;
      engine::logWarning("bridge", engine::strprintf("Java method %s.%s %s not found; its calls do nothing",
                                                     classNameOf(role), method, signature));
      return;
    }
  }
  env->CallStaticVoidMethodA(cls, slot.id, args.begin());
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    // Every throw is cleared, but only the first one from a method is logged.
    if (!slot.threwReported) {
      slot.threwReported = true;
      engine::logWarning("bridge", engine::strprintf("Java method %s.%s threw; exception cleared",
                                                     classNameOf(role), method));
    }
  }
}

void JniJavaPart::callWithString(Role role, const char* method, std::string_view text) {
  JNIEnv* env = currentJniEnv();
  if (env == nullptr) return;
  const LocalString jtext(env, text);
  // Without the string the call is dropped; Java is not handed a null in its place.
  if (jtext.get() == nullptr) return;
  callStatic(role, method, "(Ljava/lang/String;)V", {objectArg(jtext.get())});
}

// Name and signature are plain text the compiler cannot check: a mismatch with Java shows up only
// as the log line for a missing method.
void JniJavaPart::showVideoAd() { callStatic(Role::AdActivity, "showVideoAd", "()V", {}); }

void JniJavaPart::showInterstitialAd() { callStatic(Role::AdActivity, "showInterstitialAd", "()V", {}); }

void JniJavaPart::adshow() { callStatic(Role::MainActivity, "adshow", "()V", {}); }

void JniJavaPart::mainScreenTrue() { callStatic(Role::MainActivity, "mainScreenTrue", "()V", {}); }

void JniJavaPart::mainScreenFalse() { callStatic(Role::MainActivity, "mainScreenFalse", "()V", {}); }

void JniJavaPart::showMore() { callStatic(Role::MainActivity, "showMore", "()V", {}); }

void JniJavaPart::hideMore() { callStatic(Role::MainActivity, "hideMore", "()V", {}); }

void JniJavaPart::getInstance() { callStatic(Role::MainActivity, "getInstance", "()V", {}); }

void JniJavaPart::signin() { callStatic(Role::MainActivity, "signin", "()V", {}); }

void JniJavaPart::submitScore(std::string_view leaderboardId, int score) {
  JNIEnv* env = currentJniEnv();
  if (env == nullptr) return;
  const LocalString jid(env, leaderboardId);
  if (jid.get() == nullptr) return;
  // The values follow the signature, the id and then the score; jid stays alive until the call has
  // returned.
  callStatic(Role::MainActivity, "submitScore", "(Ljava/lang/String;I)V",
             {objectArg(jid.get()), intArg(score)});
}

void JniJavaPart::showLeaderboard(std::string_view leaderboardId) {
  callWithString(Role::MainActivity, "showLeaderboard", leaderboardId);
}

void JniJavaPart::taskbarRemoveCallback() {
  callStatic(Role::NativeBridge, "taskbarRemoveCallback", "()V", {});
}

void JniJavaPart::setTrackerWithTrackingId(std::string_view trackingId) {
  callWithString(Role::Analytics, "setTrackerWithTrackingId", trackingId);
}

void JniJavaPart::sendScreen(std::string_view screenName) {
  callWithString(Role::Analytics, "sendScreen", screenName);
}

}  // namespace bridge
