#pragma once

#include <memory>
#include <vector>

#include "foundation/contracts/map_catalogue.h"
#include "foundation/contracts/meta_services.h"
#include "meta/map_lock/map_transition_trigger.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/ui/graphic.h"

namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::Meta {

// A map portal in a hub scene: the map's name and picture, decorations for the locked and the
// open state, the lock's status text, and the walk-in trigger.
class MapWorldViewItem final : public platform::Behaviour {
 public:
  platform::AssetRef<MapViewDataConfig> _mapConfig;
  platform::Ref<MapTransitionTrigger> _trigger;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _mapNameText;
  platform::Ref<UI::View::Component::Texts::ShadowedText> _lockStatusText;
  platform::Ref<platform::ui::Image> _backgroundImage;
  std::vector<platform::Ref<platform::GameObject>> _lockedObjects;
  std::vector<platform::Ref<platform::GameObject>> _unlockedObjects;

  void Construct(IMapLockService& mapLockService) { _mapLockService = &mapLockService; }
  static inline const platform::di::Members<&MapWorldViewItem::Construct> InjectMembers{};

  void Start() override;

 private:
  void ShowLockState(bool locked);
  void ShowStatus(const std::shared_ptr<const ILockDisplayInfo>& info);

  IMapLockService* _mapLockService = nullptr;
};

}  // namespace Kordel::Script::Meta
