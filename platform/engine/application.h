#pragma once

#include <string>

namespace platform {

enum class RuntimePlatform { LinuxPlayer = 13, Android = 11 };

// Process-wide application facts. The persistent data folder is settable (tests use a temp folder).
class Application {
 public:
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);

  static const std::string& Version();
  static void SetVersion(std::string version);
  // The product-id prefix.
  static const std::string& Identifier();
  static void SetIdentifier(std::string identifier);
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsAndroid() { return Platform() == RuntimePlatform::Android; }

  // Gives the heap's unused memory back to the system: this runtime has no garbage collector,
  // so this is what a forced collection amounts to here.
  static void CollectGarbage();

  // -1 means the platform default; recorded headless, honoured by the desktop host.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // The per-user data folder for the game (XDG), never the working tree.
  static std::string DefaultPersistentDataPath();
};

}  // namespace platform
