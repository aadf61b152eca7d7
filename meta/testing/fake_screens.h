/*
 * Stands in for screens, the panel manager and scene notifications so that tests need no views or
 * real loading. FakeScreens creates a screen, stores it under its concrete type and puts that type
 * in the interface's ScreenSlot; code that reads the slot can then get the fake from LoadPanel.
 * The screens write into one shared log, which shows the order in which they open and close.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/panels/screen_slot.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::Meta::testing {

// A screen controller without a view that writes "<name> open" / "<name> close" to a shared log.
class FakeScreen : public Corvane::PanelManager::IPanelController {
 public:
  // Not owned; Write does nothing while it is null.
  std::vector<std::string>* log = nullptr;
  std::string name = "screen";
  bool isOpen = false;

  void Write(const std::string& line) const {
    if (log) log->push_back(line);
  }
  void Open() override {
    isOpen = true;
    Write(name + " open");
  }
  void Close() override {
    isOpen = false;
    Write(name + " close");
  }
  // There is no view to return by reference, so a call that needs one ends in an exception.
  Corvane::PanelManager::IPanel& GetPanel() override { throw std::logic_error("no view"); }
  void Release() override {}
  Corvane::PanelManager::CallbackDispatcher& Callbacks() override { return callbacks_; }
  Corvane::PanelManager::IPanelManager* GetPanelManager() const override { return nullptr; }
  void SetPanelManager(Corvane::PanelManager::IPanelManager*) override {}
  void NotifyLoaded() override {}
  void Dispose() override {}

 private:
  Corvane::PanelManager::CallbackDispatcher callbacks_;
};

// Hands out one fake per controller type and names it in the slot of its interface for the
// test's lifetime. Every screen writes to `log`.
class FakeScreens final : public Corvane::PanelManager::IPanelManager {
 public:
  // Screens hold a pointer to this list, so none may open or close after FakeScreens is gone.
  std::vector<std::string> log;

  ~FakeScreens() override {
    // The slots are static and outlive this object; left set, they would name fakes that later
    // tests cannot load.
    for (auto& reset : resets_) reset();
  }

  // Fake must have log and name, as FakeScreen does, and convert to IPanelController. Adding the
  // same Fake again replaces the stored screen.
  template <typename Interface, typename Fake>
  std::shared_ptr<Fake> Add(const std::string& name) {
    auto fake = std::make_shared<Fake>();
    fake->log = &log;
    fake->name = name;
    screens_[typeid(Fake)] = fake;
    Corvane::PanelManager::ScreenSlot<Interface>::SetPanelType(std::type_index(typeid(Fake)));
    resets_.push_back([] { Corvane::PanelManager::ScreenSlot<Interface>::SetPanelType(std::nullopt); });
    return fake;
  }

  Corvane::PanelManager::PanelDispatcher& GetPanelDispatcher() override { throw std::logic_error("no dispatcher"); }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(const Corvane::PanelManager::PanelTypeInfo&) override {
    throw std::logic_error("load by type identity");
  }
  // The key is the fake's own type, not its interface; an unknown type gives null instead of
  // throwing.
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(std::type_index type) override {
    auto it = screens_.find(type);
    return it == screens_.end() ? nullptr : it->second;
  }
  void OpenPanels(std::initializer_list<std::type_index>) override {}
  void ClosePanels(std::initializer_list<std::type_index>) override {}
  bool IsLoaded(std::type_index type) const override { return screens_.count(type) != 0; }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<Corvane::PanelManager::IPanelController>> screens_;
  std::vector<std::function<void()>> resets_;
};

// The four scene-switch notifications, raised by hand.
class FakeSceneLoadNotifier final : public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier {
 public:
  using Stream = platform::reactive::Observable<platform::reactive::Unit>;
  Stream TransitionBegan() const override { return began.AsObservable(); }
  Stream ContentLoadBegan() const override { return contentBegan.AsObservable(); }
  Stream ContentLoadCompleted() const override { return contentCompleted.AsObservable(); }
  Stream TransitionCompleted() const override { return completed.AsObservable(); }

  // Tests push into these directly; no order among the four is enforced.
  platform::reactive::Subject<platform::reactive::Unit> began, contentBegan, contentCompleted, completed;
};

}  // namespace Kordel::Script::Meta::testing
