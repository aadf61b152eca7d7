#pragma once

#include <functional>

#include "platform/reactive/event.h"

namespace Kordel::Script::Utility {

// Cleans up, step by step over several frames, whenever the platform reports low memory.
class MemoryManager {
 public:
  // Raised at the start of every cleanup.
  static platform::reactive::Event<>& OnLowMemoryCall();

  // Subscribes to the running engine's low-memory signal (again after Unsubscribe).
  static void Init();
  static void Unsubscribe();

  // What the steps call: the engine's unload of resources that nothing uses and its collection
  // (EngineHooks) unless a test puts others in.
  struct Hooks {
    std::function<void()> UnloadUnusedResources;
    std::function<void()> CollectGarbage;
  };
  static Hooks& CleanupHooks();
  static Hooks EngineHooks();

  static constexpr double StepPauseSeconds = 0.25;

 private:
  static void OnLowMemory();
};

}  // namespace Kordel::Script::Utility
