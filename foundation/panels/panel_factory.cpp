#include "foundation/panels/panel_factory.h"

#include <stdexcept>
#include <string>

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace Corvane::PanelManager {

IPanel& ResourcesPanelFactory::Create(const PanelAttribute& meta, platform::Transform* parent) {
  std::string path(meta.AssetId);
  auto source = platform::Resources::Load<platform::Template>(path);
  if (!source) throw std::runtime_error("Not found asset in Resources for path: " + path);
  platform::Ref<platform::GameObject> copy = platform::Instantiate(*source, parent, false);
  if (!copy) throw std::runtime_error("Not found asset in Resources for path: " + path);
  auto* view = copy->GetComponent<IPanel>();
  if (!view) {
    platform::Object::DestroyNow(*copy);
    throw PanelTypeError("Template at " + path + " has no panel on its root");
  }
  return *view;
}

PanelControllerFactory::PanelControllerFactory(std::shared_ptr<IPanelFactory> panelFactory)
    : _panelFactory(panelFactory ? std::move(panelFactory) : std::make_shared<ResourcesPanelFactory>()) {}

std::shared_ptr<IPanelController> PanelControllerFactory::Create(const PanelTypeInfo& type,
                                                                 platform::Transform* parent) {
  IPanel& view = _panelFactory->Create(type.meta, parent);
  platform::Ref<platform::GameObject> object(&view.GetSceneObject());
  try {
    auto controller = CreateInstance(type, view);
    if (!controller) throw PanelTypeError("No controller was made for " + type.shortName);
    return controller;
  } catch (...) {
    if (object) platform::Object::DestroyNow(*object);
    throw;
  }
}

std::shared_ptr<IPanelController> PanelControllerFactory::CreateInstance(const PanelTypeInfo& type, IPanel& view) {
  return type.construct(view);
}

}  // namespace Corvane::PanelManager
