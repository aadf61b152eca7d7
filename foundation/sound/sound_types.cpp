#include "foundation/sound/sound_types.h"

#include "foundation/sound/scene_sound_manager.h"
#include "foundation/sound/sound_config.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/sound/sound_manager_installer.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Core::Sounds {

void RegisterSoundTypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    platform::audio::RegisterAudioContentTypes();
    TypeRegistry::Enum<SoundType>("_Kordel.Script.Core.Sounds.SoundType")
        .Value("None", SoundType::None)
        .Value("MainMenu", SoundType::MainMenu)
        .Value("GamePlay", SoundType::GamePlay)
        .Value("GamePlay1", SoundType::GamePlay1)
        .Value("GamePlay2", SoundType::GamePlay2);
    TypeRegistry::Record<SoundConfigItem>("_Kordel.Script.Core.Sounds.SoundConfigItem")
        .Field("_soundType", &SoundConfigItem::_soundType)
        .Field("_audioClip", &SoundConfigItem::_audioClip);
    TypeRegistry::Asset<SoundConfig>("_Kordel.Script.Core.Sounds.SoundConfig")
        .Field("_soundConfigItems", &SoundConfig::_soundConfigItems);
    TypeRegistry::Component<SoundManager>("_Kordel.Script.Core.Sounds.SoundManager")
        .Field("_audioSource", &SoundManager::_audioSource)
        .Field("_soundConfig", &SoundManager::_soundConfig)
        .Field("_masterVolume", &SoundManager::_masterVolume);
    TypeRegistry::Component<SoundManagerInstaller>("_Kordel.Script.Core.Sounds.SoundManagerInstaller")
        .Field("_soundManager", &SoundManagerInstaller::_soundManager)
        .Field("_dontDestroyOnLoad", &SoundManagerInstaller::_dontDestroyOnLoad);
    TypeRegistry::Component<SceneSoundManager>("_Kordel.Script.Core.Sounds.SceneSoundManager");
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Core::Sounds
