// The app delegate the platform calls on lifecycle events.
#pragma once

namespace engine {

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
 public:
  virtual ~Application();
  // The drawing-surface attributes the game asks for.
  virtual SurfaceAttributes surfaceAttributes() const { return {}; }
  // Called once per process; false aborts start-up.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // The one delegate of the process (null before one is made); a new one replaces the old.
  static Application* instance();

 protected:
  Application();
};

}  // namespace engine
