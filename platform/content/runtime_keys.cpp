#include "platform/content/runtime_keys.h"

#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"

namespace platform {

std::string RuntimeKeys::PathOf(std::string_view key) {
  if (key.empty()) return {};
  auto& database = AssetDatabase::Instance();
  if (const ContentFile* keys = database.File("Keys"); keys && keys->kind == ContentFileKind::Keys) {
    const Json& table = (*keys->document)["keys"];
    if (table.is_object()) {
      auto it = table.find(std::string(key));
      if (it != table.end() && it->is_string() && database.File(it->get<std::string>())) return it->get<std::string>();
    }
  }
  if (database.File(key)) return std::string(key);
  std::string byGuid = database.PathOfGuid(key);
  return byGuid;
}

namespace {
Routine InstantiateRoutine(std::string key, Ref<Transform> parent, bool hadParent, AsyncOp<Ref<GameObject>> op) {
  co_await NextFrame{};
  std::string path = RuntimeKeys::PathOf(key);
  if (path.empty()) {
    op.Fail("Invalid key: '" + key + "'");
    co_return;
  }
  auto source = Resources::Load<Template>(path);
  if (!source) {
    op.Fail("Key '" + key + "' names no template");
    co_return;
  }
  if (hadParent && !parent) {
    op.Fail("The parent for '" + key + "' was destroyed");
    co_return;
  }
  Ref<GameObject> made = Instantiate(*source, parent.Get(), true);
  if (!made) {
    op.Fail("Template '" + path + "' could not be made");
    co_return;
  }
  op.Complete(made);
}

std::map<std::string, AssetPackStatus>& Statuses() {
  static std::map<std::string, AssetPackStatus> statuses;
  return statuses;
}

std::vector<AssetPackState> StatesOf(const std::vector<std::string>& names) {
  std::vector<AssetPackState> states;
  for (const auto& name : names) {
    auto it = Statuses().find(name);
    states.push_back({name, it == Statuses().end() ? AssetPackStatus::Completed : it->second});
  }
  return states;
}
}  // namespace

AsyncOp<Ref<GameObject>> InstantiateAsync(std::string key, Transform* parent) {
  AsyncOp<Ref<GameObject>> op;
  StartRoutine(nullptr, InstantiateRoutine(std::move(key), Ref<Transform>(parent), parent != nullptr, op));
  return op;
}

bool ReleaseInstance(const AsyncOp<Ref<GameObject>>& handle) {
  if (!handle.Succeeded()) return false;
  GameObject* instance = handle.Result().Get();
  if (!instance) return false;
  Object::Destroy(instance);
  return true;
}

const char* AssetPackStatusName(AssetPackStatus status) {
  switch (status) {
    case AssetPackStatus::Unknown: return "Unknown";
    case AssetPackStatus::Pending: return "Pending";
    case AssetPackStatus::Downloading: return "Downloading";
    case AssetPackStatus::Transferring: return "Transferring";
    case AssetPackStatus::Completed: return "Completed";
    case AssetPackStatus::Failed: return "Failed";
    case AssetPackStatus::Canceled: return "Canceled";
    case AssetPackStatus::WaitingForWifi: return "WaitingForWifi";
    case AssetPackStatus::NotInstalled: return "NotInstalled";
  }
  return "Unknown";
}

AsyncOp<std::vector<AssetPackState>> AssetPacks::GetStates(const std::vector<std::string>& names) {
  AsyncOp<std::vector<AssetPackState>> op;
  CallNextPass([op, names] { op.Complete(StatesOf(names)); });
  return op;
}

AsyncOp<std::vector<AssetPackState>> AssetPacks::Download(const std::vector<std::string>& names) {
  AsyncOp<std::vector<AssetPackState>> op;
  CallNextPass([op, names] {
    // A pack waiting for Wi-Fi gets none here: its download never ends.
    for (const auto& name : names) {
      auto it = Statuses().find(name);
      if (it != Statuses().end() && it->second == AssetPackStatus::WaitingForWifi) return;
    }
    for (const auto& name : names) {
      auto it = Statuses().find(name);
      if (it != Statuses().end() && it->second != AssetPackStatus::Failed) Statuses().erase(it);
    }
    op.Complete(StatesOf(names));
  });
  return op;
}

void AssetPacks::SetStatus(const std::string& name, AssetPackStatus status) { Statuses()[name] = status; }
void AssetPacks::ResetStatuses() { Statuses().clear(); }

}  // namespace platform
