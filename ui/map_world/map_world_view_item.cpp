/*
 * Fills a hub portal once from its map asset, then lets two lock streams drive it: the locked flag
 * swaps two sets of objects, and the display info sets the status text. Construct has to run
 * before Start; without a lock service the name and picture are still set, but nothing is
 * observed.
 */
#include "ui/map_world/map_world_view_item.h"

#include "foundation/utility/map_id_extensions.h"
#include "platform/engine/game_object.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::Meta {

void MapWorldViewItem::Start() {
  const MapViewDataConfig* config = _mapConfig.Get();
  if (!config) return;
  if (_mapNameText) _mapNameText->SetText(config->MapName());
  if (_backgroundImage) _backgroundImage->sprite = config->MapIcon();
  if (_mapLockService) {
    const std::string mapId = Core::Extensions::MapIdExtensions::AsString(config->MapId());
    // The callbacks hold an engine reference instead of a bare this, so each can check that the
    // component still exists before using it.
    platform::Ref<MapWorldViewItem> self(this);
    _mapLockService->ObserveLockState(mapId)
        .Subscribe([self](bool locked) {
          if (self) self->ShowLockState(locked);
        })
        .AddTo(*this);
    _mapLockService->ObserveDisplayInfo(mapId)
        .Subscribe([self](const std::shared_ptr<const ILockDisplayInfo>& info) {
          if (self) self->ShowStatus(info);
        })
        .AddTo(*this);
  }
  if (_trigger) _trigger->Initialize(config);
}

void MapWorldViewItem::ShowLockState(bool locked) {
  for (const auto& object : _lockedObjects)
    if (object) object->SetActive(locked);
  for (const auto& object : _unlockedObjects)
    if (object) object->SetActive(!locked);
}

void MapWorldViewItem::ShowStatus(const std::shared_ptr<const ILockDisplayInfo>& info) {
  if (!_lockStatusText) return;
  // Null info clears the text, so no earlier status stays up.
  const std::string text = info ? info->StatusText() : std::string();
  _lockStatusText->SetText(text);
}

}  // namespace Kordel::Script::Meta
