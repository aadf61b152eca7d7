#pragma once

#include <vector>

#include "foundation/sound/sound_type.h"
#include "platform/audio/audio.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Core::Sounds {

struct SoundConfigItem {
  SoundType _soundType = SoundType::None;
  platform::AssetRef<platform::audio::AudioClip> _audioClip;
};

// Clips by sound type; each type at most once. A configuration asset
// ("Configs/Sound/SoundConfig").
class SoundConfig : public platform::ConfigAsset {
 public:
  SoundConfig() = default;
  explicit SoundConfig(std::vector<SoundConfigItem> items) : _soundConfigItems(std::move(items)) {}
  std::vector<SoundConfigItem> _soundConfigItems;
};

}  // namespace Kordel::Script::Core::Sounds
