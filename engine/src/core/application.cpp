// Registration of the process's one application delegate.
#include "engine/application.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
}  // namespace

Application::Application() { gInstance = this; }

// An older delegate deleted after its replacement was made must not unregister the new one.
Application::~Application() {
  if (gInstance == this) gInstance = nullptr;
}

Application* Application::instance() { return gInstance; }

}  // namespace engine
