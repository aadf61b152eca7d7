#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Corvane::PanelManager {

class IPanel;
class IPanelController;

struct OpenPanelCallback {
  IPanel* Panel = nullptr;
};
struct ClosePanelCallback {
  IPanel* Panel = nullptr;
};
struct ReleasePanelCallback {
  IPanelController* PanelController = nullptr;
};

// A handler of one record type; two handlers are equal when they are the same object.
template <typename T>
using PanelCallbackDelegate = std::shared_ptr<const std::function<void(const T&)>>;

template <typename T, typename F>
PanelCallbackDelegate<T> MakePanelCallback(F&& f) {
  return std::make_shared<const std::function<void(const T&)>>(std::forward<F>(f));
}

// Handlers by record type, each list in registration order.
class CallbackDispatcher {
 public:
  template <typename T>
  void RegisterCallback(PanelCallbackDelegate<T> handler) {
    _handlers[typeid(T)].push_back(std::move(handler));
  }

  // Removes the first equal handler.
  template <typename T>
  void UnRegisterCallback(const PanelCallbackDelegate<T>& handler) {
    auto it = _handlers.find(typeid(T));
    if (it == _handlers.end()) return;
    auto& list = it->second;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
      if (*entry == std::static_pointer_cast<const void>(handler)) {
        list.erase(entry);
        return;
      }
    }
  }

  // Walks a copy, so a handler may change the lists or end the owner's use of them.
  template <typename T>
  void Raise(const T& record) const {
    auto it = _handlers.find(typeid(T));
    if (it == _handlers.end()) return;
    auto snapshot = it->second;
    for (const auto& handler : snapshot) (*std::static_pointer_cast<const std::function<void(const T&)>>(handler))(record);
  }

  template <typename T>
  std::size_t Count() const {
    auto it = _handlers.find(typeid(T));
    return it == _handlers.end() ? 0 : it->second.size();
  }

 private:
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<const void>>> _handlers;
};

}  // namespace Corvane::PanelManager
