#include "foundation/scenes/environment_loader.h"

#include "foundation/scenes/asset_pack_loader.h"
#include "platform/content/runtime_keys.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

platform::Routine EnvironmentLoader::WaitUntilRequirementMet() {
  if (!_environmentAssetReference.RuntimeKeyIsValid()) {
    platform::Log::Warning("Environment reference not set in inspector");
    co_return;
  }
  auto packs =
      AssetPackLoader::For(_requiredAssetPacks)
          .WhenAnyState([](const AssetPackLoader::States& states) {
            for (const auto& state : states)
              platform::Log::Info(platform::Format("[AssetPack] '{0}' status: {1}", state.name,
                                                   platform::AssetPackStatusName(state.status)));
          })
          .WhenStatusIs(platform::AssetPackStatus::Failed,
                        [] { platform::Log::Error("[AssetPack] One or more packs failed to load."); })
          .DownloadIfNotDelivered()
          .ReportProgressTo(
              [](float p) { platform::Log::Info(platform::Format("[AssetPack] Downloading... {0:P0}", p)); })
          .Finally([] { platform::Log::Info("[AssetPack] Download complete"); })
          .Catch([](const std::string& error) { platform::Log::Error(error); });
  co_await packs.Execute();

  const std::string key = _environmentAssetReference.RuntimeKey();
  auto instance = platform::InstantiateAsync(key);
  co_await instance;
  if (instance.Succeeded() && instance.Result()) {
    _loadedEnvironmentInstance = instance.Result();
    _loadedEnvironmentInstance->SetName(key);
    platform::Log::Info("Environment '" + key + "' successfully loaded");
  } else {
    platform::Log::Error(platform::Format("Failed to load environment with key '{0}'", key));
  }
  co_await platform::NextFrame{};
}

}  // namespace KV::SomeProject::Infrastructure::SceneManager
