#pragma once

#include "foundation/loading/loading_pattern.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Services::Modules::Loading::Config {

// The two patterns of the loading screen, as a configuration asset.
class LoadingPatternCatalog : public platform::ConfigAsset, public Runtime::Abstractions::ILoadingPatternCatalog {
 public:
  static constexpr const char* kPath = "Configs/LoadingPatternCatalog";

  Runtime::Abstractions::LoadingPattern StartupPattern;
  Runtime::Abstractions::LoadingPattern TransitionPattern;

  const Runtime::Abstractions::LoadingPattern& Startup() const override { return StartupPattern; }
  const Runtime::Abstractions::LoadingPattern& Transition() const override { return TransitionPattern; }
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Kordel::Script::Services::Modules::Loading::Config
