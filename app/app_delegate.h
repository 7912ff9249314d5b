// The application delegate through which the engine starts the game and suspends it, and the
// library's entry hook that makes it.
#pragma once

#include "engine/application.h"

class AppDelegate final : public engine::Application {
 public:
  // 8-bit red, green, blue and alpha, a 24-bit depth and an 8-bit stencil buffer, no multisampling.
  engine::SurfaceAttributes surfaceAttributes() const override;
  // The launch step (app/launch_step.h), once per process; always reports success.
  bool applicationDidFinishLaunching() override;
  // Pauses the engine, stamps the away timer (slot 1002), pauses sound effects and mutes music and effects.
  void applicationDidEnterBackground() override;
  // Resumes the engine, marks the welcome-back check due, resumes sound effects and gives back the
  // volumes the `music` and `effects` switches allow.
  void applicationWillEnterForeground() override;
};

// The delegate made by the last entry hook call; null before the first.
AppDelegate* appDelegate();

// The library's entry hook, called when the library is loaded: logs, then makes a new delegate in the
// one static owner, destroying the one made before. The engine then launches it.
void startParcelworks();
