#pragma once

#include <initializer_list>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "foundation/panels/panel_controller_base.h"
#include "foundation/panels/panel_dispatcher.h"
#include "foundation/panels/panel_factory.h"

namespace Corvane::PanelManager {

class IPanelManager {
 public:
  virtual ~IPanelManager() = default;
  virtual PanelDispatcher& GetPanelDispatcher() = 0;

  // The one controller of type T; the first call makes the pair, with the view closed.
  template <typename T>
  std::shared_ptr<T> LoadPanel() {
    return std::static_pointer_cast<T>(LoadPanel(PanelTypeInfo::Of<T>()));
  }
  // For each type in order: load it and open it.
  template <typename... T>
  void OpenPanels() {
    (LoadPanel<T>()->Open(), ...);
  }
  template <typename... T>
  void ClosePanels() {
    (LoadPanel<T>()->Close(), ...);
  }

  virtual std::shared_ptr<IPanelController> LoadPanel(const PanelTypeInfo& type) = 0;
  // By type identity, for controller types registered with RegisterPanel<T> (or met through
  // LoadPanel<T>); any other fails with "Not found Attribute.Panel for controller: ".
  virtual std::shared_ptr<IPanelController> LoadPanel(std::type_index type) = 0;
  virtual void OpenPanels(std::initializer_list<std::type_index> types) = 0;
  virtual void ClosePanels(std::initializer_list<std::type_index> types) = 0;
  virtual bool IsLoaded(std::type_index type) const = 0;
};

// Controllers are cached by their type's identity, each with its view, until released.
class PanelManager : public IPanelManager {
 public:
  // Without a factory: a plain controller factory over the content folder. Without a live
  // dispatcher: one built with the default settings.
  explicit PanelManager(std::shared_ptr<IPanelControllerFactory> factory = nullptr,
                        PanelDispatcher* dispatcher = nullptr);
  ~PanelManager() override;

  PanelDispatcher& GetPanelDispatcher() override;
  using IPanelManager::ClosePanels;
  using IPanelManager::LoadPanel;
  using IPanelManager::OpenPanels;
  std::shared_ptr<IPanelController> LoadPanel(const PanelTypeInfo& type) override;
  std::shared_ptr<IPanelController> LoadPanel(std::type_index type) override;
  void OpenPanels(std::initializer_list<std::type_index> types) override;
  void ClosePanels(std::initializer_list<std::type_index> types) override;
  bool IsLoaded(std::type_index type) const override { return _panelsCashed.count(type) != 0; }

 private:
  void OnOpenPanel(IPanel& panel);
  void OnClosePanel(IPanel& panel);
  void OnReleasePanel(std::type_index type, IPanelController& controller);

  std::unordered_map<std::type_index, std::shared_ptr<IPanelController>> _panelsCashed;
  // Released controllers wait here until the release call has returned.
  std::vector<std::shared_ptr<IPanelController>> _released;
  std::shared_ptr<IPanelControllerFactory> _panelControllerFactory;
  platform::Ref<PanelDispatcher> _panelDispatcher;
};

class PanelManagerBuilder {
 public:
  PanelManagerBuilder& SetPanelDispatcher(PanelDispatcher* dispatcher);
  PanelManagerBuilder& SetPanelControllerFactory(std::shared_ptr<IPanelControllerFactory> factory);
  std::shared_ptr<IPanelManager> Build();

 private:
  PanelDispatcher* _dispatcher = nullptr;
  std::shared_ptr<IPanelControllerFactory> _factory;
};

}  // namespace Corvane::PanelManager
