#include "foundation/utility/memory_manager.h"

#include <exception>

#include "platform/content/asset_database.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/engine/routine.h"
#include "platform/sdk/android_bridge.h"

namespace Kordel::Script::Utility {

namespace {

struct Subscription {
  platform::Engine* engine = nullptr;
  platform::CallbackList<>::Token token{};
};

Subscription& Current() {
  static Subscription subscription;
  return subscription;
}

platform::Routine Cleanup() {
  auto& hooks = MemoryManager::CleanupHooks();
  platform::Log::Info("[Memory manager] Шаг 1: Очистка неиспользуемых ресурсов...");
  if (hooks.UnloadUnusedResources) hooks.UnloadUnusedResources();
  co_await platform::WaitForSeconds{MemoryManager::StepPauseSeconds};

  platform::Log::Info("[Memory manager] Шаг 2: Принудительная сборка мусора...");
  if (hooks.CollectGarbage) hooks.CollectGarbage();
  co_await platform::WaitForSeconds{MemoryManager::StepPauseSeconds};

  if (platform::Application::IsAndroid()) {
    platform::Log::Info("[Memory manager] Шаг 3: Вызов Java сборщика мусора...");
    try {
      platform::sdk::AndroidBridge().RuntimeGc();
    } catch (const std::exception& error) {
      platform::Log::Error(std::string("[Memory manager] Ошибка во время вызова java.lang.System.gc(): ") + error.what());
    }
  }
  platform::Log::Info("[Memory manager] Очистка памяти завершена.");
}

}  // namespace

platform::reactive::Event<>& MemoryManager::OnLowMemoryCall() {
  static platform::reactive::Event<> event;
  return event;
}

MemoryManager::Hooks MemoryManager::EngineHooks() {
  return {[] { platform::Resources::UnloadUnused(); }, [] { platform::Application::CollectGarbage(); }};
}

MemoryManager::Hooks& MemoryManager::CleanupHooks() {
  static Hooks hooks = EngineHooks();
  return hooks;
}

void MemoryManager::Init() {
  Unsubscribe();
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (!engine) return;
  Current() = {engine, engine->OnLowMemory().Add([] { OnLowMemory(); })};
}

void MemoryManager::Unsubscribe() {
  auto& subscription = Current();
  // An engine that has gone took its signal with it.
  if (subscription.engine && subscription.engine == platform::Engine::CurrentOrNull())
    subscription.engine->OnLowMemory().Remove(subscription.token);
  subscription = {};
}

void MemoryManager::OnLowMemory() {
  platform::Log::Info("[Memory manager] Низкий уровень памяти. Начинаем последовательную очистку...");
  OnLowMemoryCall().Invoke();
  // Not awaited: a second signal starts a second cleanup beside this one.
  platform::StartRoutine(nullptr, Cleanup());
}

}  // namespace Kordel::Script::Utility
