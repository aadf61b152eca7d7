#include "foundation/event_bus/event_bus.h"

#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace Project::Scripts::EventBus {

bool EventBus::RemoveFirst(const std::string& key, std::type_index type,
                           const std::function<bool(const CallbackWithPriority&)>& match) {
  auto it = signalCallbacks_.find(key);
  if (it == signalCallbacks_.end()) {
    platform::Log::Warning("Попытка отписаться от событие с несуществующим ключом " + key);
    return false;
  }
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const CallbackWithPriority& e) { return e.type == type && match(e); });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

void EventBus::InvokeKey(const std::string& key, std::type_index type, const void* signal, const std::string& text) {
  platform::Log::Info("[EventBus] Invoke " + key + " with signal " + text);
  auto it = signalCallbacks_.find(key);
  if (it != signalCallbacks_.end()) {
    platform::Log::Info("[EventBus] Found " + std::to_string(it->second.size()) + " callbacks for " + key);
    // The copy keeps every handler alive while it runs, whatever the handlers change.
    auto snapshot = it->second;
    for (const auto& entry : snapshot)
      if (entry.type == type) entry.Callback(signal);
    return;
  }
  platform::Log::Warning("[EventBus] No callbacks found for " + key);
  for (const auto& [name, list] : signalCallbacks_)
    platform::Log::Info("[EventBus] " + name + " - " + std::to_string(list.size()));
}

void EventBus::Reset() {
  signalCallbacks_.clear();
  platform::Log::Info("[EventBus] Состояние сброшено к начальному.");
}

void RegisterEventBusTypes() {
  static const bool once = [] {
    platform::TypeRegistry::Component<EventBus>("Project.Scripts.EventBus.EventBus");
    return true;
  }();
  (void)once;
}

}  // namespace Project::Scripts::EventBus
