#pragma once

#include <memory>
#include <vector>

#include "foundation/sound/sound_type.h"
#include "platform/audio/audio.h"

namespace Kordel::Script::Core::Sounds {

struct SoundConfigItem {
  SoundType _soundType = SoundType::None;
  std::shared_ptr<const platform::audio::AudioClip> _audioClip;
};

// Clips by sound type; each type at most once. Filled from a configuration asset.
struct SoundConfig {
  std::vector<SoundConfigItem> _soundConfigItems;
};

}  // namespace Kordel::Script::Core::Sounds
