#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/json.h"

namespace platform {

using Json = codec::Json;

// Base of configuration assets: one JSON file each with "$type", "guid" and the fields of the
// registered type. Loaded once and shared.
class ConfigAsset {
 public:
  virtual ~ConfigAsset() = default;
  // 36-character lowercase text; the asset's identity in saves and lookups.
  const std::string& AssetGuid() const { return guid_; }
  // Relative to the content root, without the extension ("Configs/GardenConfig").
  const std::string& AssetPath() const { return path_; }
  // The file name without the extension.
  const std::string& AssetName() const { return name_; }

  // Right after the fields are read, before Validate: an asset that loads more than its JSON
  // (a clip's samples) does it here. Faults as for Validate.
  virtual void OnFieldsRead(std::vector<std::string>& /*errors*/) {}
  // After the fields are read. Append a text for each fault (duplicate keys, empty pick lists,
  // bad ranges); they are logged with the file and the asset stays usable.
  virtual void Validate(std::vector<std::string>& /*errors*/) const {}

  void SetIdentity(std::string guid, std::string path, std::string name) {
    guid_ = std::move(guid);
    path_ = std::move(path);
    name_ = std::move(name);
  }

 private:
  std::string guid_, path_, name_;
};

// A parsed object tree in the scene format, with one root: instantiated, never activated.
class Template {
 public:
  Template(std::string path, std::string file, std::string guid, Json document)
      : path_(std::move(path)), file_(std::move(file)), guid_(std::move(guid)), document_(std::move(document)) {}
  const std::string& Path() const { return path_; }
  // The file as errors name it ("content/Window/Shop.json").
  const std::string& File() const { return file_; }
  const std::string& Guid() const { return guid_; }
  const Json& Document() const { return document_; }
  // The root object's description.
  const Json& Root() const { return document_.at("objects").at(0); }
  const std::string& Name() const;

 private:
  std::string path_, file_, guid_;
  Json document_;
};

// A reference to a configuration asset or a template, by GUID or by content path. Resolved
// when the owning data is read; empty when it names nothing.
template <typename T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
  AssetRef(std::shared_ptr<T> asset, std::string guid, std::string path)
      : asset_(std::move(asset)), guid_(std::move(guid)), path_(std::move(path)) {}

  T* Get() const { return asset_.get(); }
  T* operator->() const { return asset_.get(); }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return static_cast<bool>(asset_); }
  const std::shared_ptr<T>& Shared() const { return asset_; }
  const std::string& Guid() const { return guid_; }
  const std::string& Path() const { return path_; }
  // The text a runtime-key lookup uses: the path when given, else the GUID.
  const std::string& RuntimeKey() const { return path_.empty() ? guid_ : path_; }
  bool RuntimeKeyIsValid() const { return !guid_.empty() || !path_.empty(); }

 private:
  std::shared_ptr<T> asset_;
  std::string guid_, path_;
};

}  // namespace platform
