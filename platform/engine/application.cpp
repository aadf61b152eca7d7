#include "platform/engine/application.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {
namespace {

struct ApplicationState {
  std::string persistentDataPath = Application::DefaultPersistentDataPath();
  std::string version = "1.0.0";
  std::string identifier = "com.kordel.ascendo";
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  int targetFrameRate = -1;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

const std::string& Application::PersistentDataPath() { return State().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { State().persistentDataPath = std::move(path); }
const std::string& Application::Version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
const std::string& Application::Identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
RuntimePlatform Application::Platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform platform) { State().platform = platform; }
void Application::CollectGarbage() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

std::string Application::DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ascendo";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ascendo";
  return "/tmp/ascendo";
}

}  // namespace platform
