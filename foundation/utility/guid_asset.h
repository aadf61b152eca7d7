#pragma once

#include <string>

#include "platform/content/asset.h"

namespace Kordel::Script::Utility {

// Base of configuration assets that saved records and lookups name by a persistent GUID. The
// GUID is the one authored in the asset's file ("guid"); the asset database checks its form
// and that no two files share it.
class GuidAsset : public platform::ConfigAsset {
 public:
  const std::string& Guid() const { return AssetGuid(); }

 protected:
  GuidAsset() = default;
};

}  // namespace Kordel::Script::Utility
