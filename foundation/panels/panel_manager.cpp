#include "foundation/panels/panel_manager.h"

#include <stdexcept>

#include "platform/content/asset_database.h"
#include "platform/engine/game_object.h"
#include "platform/core/type_name.h"
#include "platform/ui/rect_transform.h"

namespace Corvane::PanelManager {

PanelManager::PanelManager(std::shared_ptr<IPanelControllerFactory> factory, PanelDispatcher* dispatcher)
    : _panelControllerFactory(factory ? std::move(factory)
                                      : std::make_shared<PanelControllerFactory>(
                                            std::make_shared<ResourcesPanelFactory>())),
      _panelDispatcher(dispatcher) {
  if (!_panelDispatcher) _panelDispatcher = platform::Ref<PanelDispatcher>(&PanelDispatcherBuilder::Create().Build());
}

PanelManager::~PanelManager() = default;

PanelDispatcher& PanelManager::GetPanelDispatcher() {
  if (!_panelDispatcher) _panelDispatcher = platform::Ref<PanelDispatcher>(&PanelDispatcherBuilder::Create().Build());
  return *_panelDispatcher.Get();
}

std::shared_ptr<IPanelController> PanelManager::LoadPanel(std::type_index type) {
  const PanelTypeInfo* info = PanelTypeRegistry::Find(type);
  if (!info) throw std::invalid_argument("Not found Attribute.Panel for controller: " + platform::TypeNames::Of(type).shortName);
  return LoadPanel(*info);
}

std::shared_ptr<IPanelController> PanelManager::LoadPanel(const PanelTypeInfo& type) {
  _released.clear();
  if (auto it = _panelsCashed.find(type.type); it != _panelsCashed.end()) return it->second;

  PanelDispatcher& dispatcher = GetPanelDispatcher();
  std::shared_ptr<IPanelController> controller = _panelControllerFactory->Create(type, &dispatcher.CachedContent());
  IPanel& view = controller->GetPanel();
  controller->SetPanelManager(this);
  view.SetMeta(type.meta);
  dispatcher.PlaceClosed(view);
  view.Constructor();
  controller->NotifyLoaded();

  controller->RegisterCallback<OpenPanelCallback>(
      MakePanelCallback<OpenPanelCallback>([this](const OpenPanelCallback& e) { OnOpenPanel(*e.Panel); }));
  controller->RegisterCallback<ClosePanelCallback>(
      MakePanelCallback<ClosePanelCallback>([this](const ClosePanelCallback& e) { OnClosePanel(*e.Panel); }));
  controller->RegisterCallback<ReleasePanelCallback>(MakePanelCallback<ReleasePanelCallback>(
      [this, key = type.type](const ReleasePanelCallback& e) { OnReleasePanel(key, *e.PanelController); }));

  _panelsCashed.emplace(type.type, controller);
  return controller;
}

void PanelManager::OpenPanels(std::initializer_list<std::type_index> types) {
  for (auto type : types) LoadPanel(type)->Open();
}

void PanelManager::ClosePanels(std::initializer_list<std::type_index> types) {
  for (auto type : types) LoadPanel(type)->Close();
}

void PanelManager::OnOpenPanel(IPanel& panel) {
  PanelType layer = panel.Meta().PanelType;
  if (layer != PanelType::Window && layer != PanelType::Overlay) {
    throw std::out_of_range(std::string("Panel type ") + PanelTypeName(layer) + " cannot be opened");
  }
  GetPanelDispatcher().PlaceOpened(panel);
  panel.OnOpen();
}

void PanelManager::OnClosePanel(IPanel& panel) {
  panel.OnClose();
  GetPanelDispatcher().PlaceClosed(panel);
}

void PanelManager::OnReleasePanel(std::type_index type, IPanelController& controller) {
  IPanel& view = controller.GetPanel();
  platform::Ref<platform::GameObject> object(&view.GetSceneObject());
  if (_panelDispatcher) _panelDispatcher->Remove(view);
  view.Dispose();
  if (object) view.SetActive(false);
  controller.Dispose();
  if (object) platform::Object::DestroyNow(*object);
  platform::Resources::UnloadUnused();
  if (auto it = _panelsCashed.find(type); it != _panelsCashed.end()) {
    _released.push_back(std::move(it->second));
    _panelsCashed.erase(it);
  }
}

PanelManagerBuilder& PanelManagerBuilder::SetPanelDispatcher(PanelDispatcher* dispatcher) {
  _dispatcher = dispatcher;
  return *this;
}

PanelManagerBuilder& PanelManagerBuilder::SetPanelControllerFactory(std::shared_ptr<IPanelControllerFactory> factory) {
  _factory = std::move(factory);
  return *this;
}

std::shared_ptr<IPanelManager> PanelManagerBuilder::Build() {
  return std::make_shared<PanelManager>(_factory, _dispatcher);
}

}  // namespace Corvane::PanelManager
