// The screen template's listeners and timed enablers.
#include "ui/screen_layer.h"

#include "bridge/analytics.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ui/sounds.h"

namespace {

// Gives a screen its input and entry timing. SetUpScreen, or a derived screen calling the same
// steps itself, installs listeners whose callbacks forward to the virtual handlers, so an override
// takes effect without registering anything. The listeners stay in members so that the enable and
// disable calls can reach them later. Delayed work goes through scheduleOnce under a fixed name.
constexpr float kKeyBackDelaySeconds = 1.0f;
constexpr float kStartVocalDelaySeconds = 1.0f;

}  // namespace

bool ScreenLayer::onTouchesBegan(engine::Touch& touch) {
  recordTouch(touch);
  return true;
}

void ScreenLayer::onTouchesMoved(engine::Touch& touch) { recordTouch(touch); }

void ScreenLayer::onTouchesEnded(engine::Touch& touch) { recordTouch(touch); }

void ScreenLayer::EnableTouch() {
  if (touchListener_) touchListener_->setEnabled(true);
}

void ScreenLayer::DisableTouch() {
  if (touchListener_) touchListener_->setEnabled(false);
}

void ScreenLayer::DisableTouchFor(float seconds) {
  DisableTouch();
  // The latest call wins even when it is shorter: a 1 s lock requested during a 5 s lock turns
  // touches back on after 1 s.
  scheduleOnce([this](float) { TouchMethod(); }, seconds, "TouchMethod");
}

void ScreenLayer::EnabledKeyBack() {
  if (keyListener_) keyListener_->setEnabled(true);
}

void ScreenLayer::DisableKeyBack() {
  if (keyListener_) keyListener_->setEnabled(false);
}

void ScreenLayer::Start_Vocal() { PlaySFX(""); }

void ScreenLayer::Tap_Sound() { TapSound(); }

void ScreenLayer::SetUpScreen(const SetUp& setUp) {
  if (!setUp.className.empty()) ReportScreen(setUp.className);
  InstallKeyBack();
  InstallTouchListener(setUp.swallowTouches);
  // The switch is only ever turned on here; false leaves it as it was.
  if (setUp.switchInputOn) engine::Director::instance().setInputEnabled(true);
  if (setUp.startVocal) ScheduleStartVocal();
}

void ScreenLayer::ReportScreen(std::string_view className) { bridge::reportScreenSetUp(className); }

void ScreenLayer::InstallKeyBack() {
  // A second listener would make one key release call onKeyBack twice. Returning early also leaves
  // the first enabling timer untouched.
  if (keyListener_) {
    engine::logWarning("ui", "Back-key listener installed twice; keeping the first");
    return;
  }
  keyListener_ = engine::KeyListener::create();
  // The listener and its schedule belong to this node, so the captured pointer never dangles.
  keyListener_->onKeyReleased = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) onKeyBack();
  };
  keyListener_->setEnabled(false);
  addKeyListener(keyListener_);
  // The timer enables the listener whatever happened meanwhile, so a DisableKeyBack call made
  // within this first second does not last.
  scheduleOnce([this](float) { EnabledKeyBack(); }, kKeyBackDelaySeconds, "EnabledKeyBack");
}

void ScreenLayer::InstallTouchListener(bool swallowTouches) {
  // A second call replaces the listener (a screen may switch between swallowing and not).
  if (touchListener_) removeTouchListener(touchListener_.get());
  touchListener_ = engine::TouchListener::create();
  touchListener_->setSwallowTouches(swallowTouches);
  touchListener_->onTouchBegan = [this](engine::Touch& touch) { return onTouchesBegan(touch); };
  touchListener_->onTouchMoved = [this](engine::Touch& touch) { onTouchesMoved(touch); };
  touchListener_->onTouchEnded = [this](engine::Touch& touch) { onTouchesEnded(touch); };
  // A cancelled touch also ends in onTouchesEnded, so a screen that tracks a press gets its
  // release either way, but the handler cannot tell the two apart.
  touchListener_->onTouchCancelled = [this](engine::Touch& touch) { onTouchesEnded(touch); };
  addTouchListener(touchListener_);
}

void ScreenLayer::ScheduleStartVocal() {
  scheduleOnce([this](float) { Start_Vocal(); }, kStartVocalDelaySeconds, "Start_Vocal");
}
