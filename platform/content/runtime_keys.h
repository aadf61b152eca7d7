#pragma once

// Content by runtime key: content/Keys.json maps keys to content paths
// ({"keys": {"SceneManager": "Templates/SceneManager"}}); a content path is a key too.
// Asset packs stand in for on-demand downloads: every pack is on the device.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"
#include "platform/engine/async_op.h"
#include "platform/engine/game_object.h"

namespace platform {

class RuntimeKeys {
 public:
  // The content path of a key; empty when it names nothing.
  static std::string PathOf(std::string_view key);
  static bool IsValid(std::string_view key) { return !PathOf(key).empty(); }
};

// Makes a copy of the template named by the key in a later routine pass. The operation is the
// handle; Release destroys the instance it made.
AsyncOp<Ref<GameObject>> InstantiateAsync(std::string key, Transform* parent = nullptr);
inline AsyncOp<Ref<GameObject>> InstantiateAsync(const AssetRef<Template>& reference, Transform* parent = nullptr) {
  return InstantiateAsync(reference.RuntimeKey(), parent);
}
// Destroys the instance of a completed operation; false when there is none.
bool ReleaseInstance(const AsyncOp<Ref<GameObject>>& handle);

enum class AssetPackStatus {
  Unknown = 0,
  Pending = 1,
  Downloading = 2,
  Transferring = 3,
  Completed = 4,
  Failed = 5,
  Canceled = 6,
  WaitingForWifi = 7,
  NotInstalled = 8,
};
const char* AssetPackStatusName(AssetPackStatus status);

struct AssetPackState {
  std::string name;
  AssetPackStatus status = AssetPackStatus::Unknown;
};

class AssetPacks {
 public:
  // The states of the packs, in the order asked, in a later routine pass.
  static AsyncOp<std::vector<AssetPackState>> GetStates(const std::vector<std::string>& names);
  // Brings the packs to Completed; progress reaches 1 when it ends.
  static AsyncOp<std::vector<AssetPackState>> Download(const std::vector<std::string>& names);
  // Test mode: a pack answers this status until it is downloaded (Failed stays Failed, and a
  // download of a pack WaitingForWifi never ends).
  static void SetStatus(const std::string& name, AssetPackStatus status);
  static void ResetStatuses();
};

}  // namespace platform
