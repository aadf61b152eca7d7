#pragma once

#include <string>
#include <string_view>

#include "foundation/contracts/remote_config.h"

namespace Kordel::Script::RemoteConfig {

using ConfigData::RemoteConfigRoot;

class RemoteConfigUtils {
 public:
  static constexpr const char* REMOTE_CONFIG_KEY_PROD = "ProductionConfig";
  static constexpr const char* REMOTE_CONFIG_KEY_DEV = "DevConfig";
  static std::string GetRemoteConfigKey() { return REMOTE_CONFIG_KEY_PROD; }

  enum class ParseOutcome { Parsed, Empty, Failed };

  // The record in a remote value. An empty value or a text that is no JSON object gives a copy
  // of `defaultRoot` (logged). A member that is missing keeps zero, false or none; a member of
  // the wrong kind or out of range keeps the default's value for that field (logged) while the
  // others apply.
  static RemoteConfigRoot Parse(std::string_view json, const RemoteConfigRoot& defaultRoot,
                                ParseOutcome* outcome = nullptr);
  // The compact JSON object, members in field order, none as null.
  static std::string ToJson(const RemoteConfigRoot& root);
  // One log line with every field, after `desc`.
  static void ShowDebug(const RemoteConfigRoot& root, std::string_view desc);
};

}  // namespace Kordel::Script::RemoteConfig
