#pragma once

// Types the content tests register: one of every field kind, a hook recorder with operations,
// a record, an enum and a configuration asset.

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/persistent_event.h"
#include "platform/content/type_registry.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace platform::testing {

enum class Rarity { Common = 0, Rare = 1, Epic = 5 };

struct Reward {
  std::string id;
  int amount = 0;
  Ref<GameObject> marker;
};

class Tuning : public ConfigAsset {
 public:
  float speed = 1.0f;
  std::vector<int> steps;
  AssetRef<Tuning> next;
  void Validate(std::vector<std::string>& errors) const override {
    if (speed < 0) errors.push_back("speed must not be negative");
  }
};

// Journal shared by the probes of a test.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Behaviour {
 public:
  std::string label = "probe";
  int total = 0;
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Hit() { Journal().push_back(label + ".Hit"); }
  void Add(int amount) {
    total += amount;
    Journal().push_back(label + ".Add(" + std::to_string(amount) + ")");
  }
  void Rename(const std::string& text) { label = text; }
  void Explode() { throw std::runtime_error(label + " exploded"); }
};

class Everything : public Behaviour {
 public:
  bool flag = false;
  int count = 3;
  float speed = 1.5f;
  double precise = 0.25;
  std::string title = "untitled";
  Rarity rarity = Rarity::Common;
  Vector2 size{1, 2};
  Vector3 offset{};
  Vector4 border{};
  Vector3Int cell{};
  Quaternion turn{};
  Color tint = Color::White();
  LayerMask mask;
  std::vector<float> weights;
  std::vector<Reward> rewards;
  Reward reward;
  Ref<GameObject> other;
  Ref<Transform> anchor;
  Ref<Probe> probe;
  std::vector<Ref<Probe>> probes;
  AssetRef<Tuning> tuning;
  AssetRef<Template> prefab;
  PersistentEvent<> onClick;
  PersistentEvent<int> onValue;
};

inline void RegisterContentTestTypes() {
  static const bool once = [] {
    TypeRegistry::Enum<Rarity>("Test.Content.Rarity")
        .Value("Common", Rarity::Common)
        .Value("Rare", Rarity::Rare)
        .Value("Epic", Rarity::Epic);
    TypeRegistry::Record<Reward>("Test.Content.Reward")
        .Field("id", &Reward::id)
        .Field("amount", &Reward::amount)
        .Field("marker", &Reward::marker);
    TypeRegistry::Asset<Tuning>("Test.Content.Tuning")
        .Field("speed", &Tuning::speed)
        .Field("steps", &Tuning::steps)
        .Field("next", &Tuning::next);
    TypeRegistry::Component<Probe>("Test.Content.Probe")
        .Base<Behaviour>()
        .Field("label", &Probe::label)
        .Field("total", &Probe::total)
        .Operation("Hit", &Probe::Hit)
        .Operation("Add", &Probe::Add)
        .Operation("Rename", &Probe::Rename)
        .Operation("Explode", &Probe::Explode);
    TypeRegistry::Component<Everything>("Test.Content.Everything")
        .Base<Behaviour>()
        .Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("precise", &Everything::precise)
        .Field("title", &Everything::title)
        .Field("rarity", &Everything::rarity)
        .Field("size", &Everything::size)
        .Field("offset", &Everything::offset)
        .Field("border", &Everything::border)
        .Field("cell", &Everything::cell)
        .Field("turn", &Everything::turn)
        .Field("tint", &Everything::tint)
        .Field("mask", &Everything::mask)
        .Field("weights", &Everything::weights)
        .Field("rewards", &Everything::rewards)
        .Field("reward", &Everything::reward)
        .Field("other", &Everything::other)
        .Field("anchor", &Everything::anchor)
        .Field("probe", &Everything::probe)
        .Field("probes", &Everything::probes)
        .Field("tuning", &Everything::tuning)
        .Field("prefab", &Everything::prefab)
        .Field("onClick", &Everything::onClick)
        .Field("onValue", &Everything::onValue);
    return true;
  }();
  (void)once;
}

// A content folder of its own for one test, removed afterwards.
class TempContent {
 public:
  TempContent() {
    static int counter = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("ascendo_content_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)) / "content";
    std::filesystem::create_directories(root_);
    Content::SetRoot(root_);
  }
  ~TempContent() {
    Content::ResetRoot();
    std::error_code error;
    std::filesystem::remove_all(root_.parent_path(), error);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes content/<path>.json; the index is read again on next use.
  void Write(const std::string& path, const std::string& text) {
    auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    Content::SetRoot(root_);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace platform::testing
