#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/content_error.h"

namespace platform {

enum class ContentFileKind { Config, Template, Scene, Keys, Broken };

// One JSON file under the content root, known by its path without the extension.
struct ContentFile {
  std::string path;     // "Configs/GardenConfig"
  std::string display;  // "content/Configs/GardenConfig.json"
  ContentFileKind kind = ContentFileKind::Broken;
  std::string type;  // "$type" of a configuration asset
  std::string guid;
  std::shared_ptr<const Json> document;
  std::string parseError;
  std::shared_ptr<ConfigAsset> config;
  std::shared_ptr<Template> tmpl;
};

// The index of the content folder and the cache of loaded assets. Files are read and indexed
// on first use; assets are made on first load and shared after that.
class AssetDatabase {
 public:
  static AssetDatabase& Instance();
  ~AssetDatabase();

  // Forgets the index and every cached asset. The references among cached assets are
  // cleared, so assets still held elsewhere lose their asset references.
  void Reset();
  // A document held in memory in place of a file (tests, generated content).
  void AddDocument(std::string path, Json document);

  const ContentFile* File(std::string_view path);
  // Every file, in path order.
  std::vector<const ContentFile*> Files();
  // Files whose path lies under `folder` (any depth), in path order.
  std::vector<const ContentFile*> FilesUnder(std::string_view folder);
  std::string PathOfGuid(std::string_view guid);
  // Faults of the index itself: duplicate GUIDs.
  const ContentErrors& IndexErrors();

  // Loaded once; faults go to `errors` and the asset stays usable where it can be.
  std::shared_ptr<ConfigAsset> LoadConfig(std::string_view path, ContentErrors& errors);
  std::shared_ptr<Template> LoadTemplate(std::string_view path, ContentErrors& errors);
  // Drops cached assets nobody else holds.
  void UnloadUnused();

 private:
  void EnsureIndexed();
  // Assets may name each other; their references are cleared before they are let go.
  void ReleaseAll();
  void IndexDocument(ContentFile& file, Json document);
  ContentFile* Mutable(std::string_view path);

  bool indexed_ = false;
  std::map<std::string, ContentFile, std::less<>> files_;
  std::map<std::string, std::string, std::less<>> guids_;
  std::map<std::string, Json, std::less<>> memory_;
  ContentErrors indexErrors_;
};

// 36-character lowercase GUID text: 8-4-4-4-12 hex digits.
bool IsGuidText(std::string_view text);

// Assets by content path ("Window/...", "Overlay/...", "Configs/...").
class Resources {
 public:
  // Empty when missing or of another type. Faults of the file are logged.
  template <typename T>
  static std::shared_ptr<T> Load(std::string_view path) {
    ContentErrors errors;
    std::shared_ptr<T> out;
    if constexpr (std::is_same_v<T, Template>) {
      out = AssetDatabase::Instance().LoadTemplate(path, errors);
    } else {
      static_assert(std::is_base_of_v<ConfigAsset, T>, "Resources load configuration assets and templates");
      out = std::dynamic_pointer_cast<T>(AssetDatabase::Instance().LoadConfig(path, errors));
    }
    errors.LogAll();
    return out;
  }
  // Every asset of type T under the folder, in path order.
  template <typename T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const ContentFile* file : AssetDatabase::Instance().FilesUnder(folder))
      if (auto asset = Load<T>(file->path)) out.push_back(std::move(asset));
    return out;
  }
  static void UnloadUnused() { AssetDatabase::Instance().UnloadUnused(); }
};

class Assets {
 public:
  template <typename T>
  static std::shared_ptr<T> ByGuid(std::string_view guid) {
    std::string path = AssetDatabase::Instance().PathOfGuid(guid);
    if (path.empty()) return nullptr;
    return Resources::Load<T>(path);
  }
};

}  // namespace platform
