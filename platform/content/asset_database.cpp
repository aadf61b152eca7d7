#include "platform/content/asset_database.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/content/content.h"
#include "platform/content/type_registry.h"

namespace platform {

bool IsGuidText(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

const std::string& Template::Name() const {
  static const std::string empty;
  const Json& root = Root();
  auto it = root.find("name");
  return it != root.end() && it->is_string() ? it->get_ref<const std::string&>() : empty;
}

AssetDatabase& AssetDatabase::Instance() {
  // Never destroyed: its teardown would read the type registry, which static destruction may
  // already have taken down. What it holds stays reachable until the process ends.
  static AssetDatabase* database = new AssetDatabase;
  return *database;
}

AssetDatabase::~AssetDatabase() { ReleaseAll(); }

void AssetDatabase::ReleaseAll() {
  for (auto& [path, file] : files_) {
    if (!file.config) continue;
    const ConfigAsset& config = *file.config;
    if (const TypeInfo* type = TypeRegistry::Find(typeid(config))) {
      for (const FieldInfo* field : type->AllFields())
        if (field->Kind() == FieldKind::AssetRef || field->Kind() == FieldKind::List ||
            field->Kind() == FieldKind::Record)
          field->ops->Reset(field->access(file.config.get()));
    }
  }
}

void AssetDatabase::Reset() {
  ReleaseAll();
  indexed_ = false;
  files_.clear();
  guids_.clear();
  indexErrors_ = {};
}

void AssetDatabase::AddDocument(std::string path, Json document) {
  memory_[path] = document;
  if (!indexed_) return;
  ContentFile& file = files_[path];
  file = ContentFile{};
  file.path = path;
  file.display = "memory:" + path;
  IndexDocument(file, std::move(document));
}

void AssetDatabase::IndexDocument(ContentFile& file, Json document) {
  if (!document.is_object()) {
    file.kind = ContentFileKind::Broken;
    file.parseError = "the top level is no object";
    return;
  }
  if (auto it = document.find("$type"); it != document.end()) {
    file.kind = ContentFileKind::Config;
    if (it->is_string()) file.type = it->get<std::string>();
  } else if (document.contains("objects")) {
    file.kind = file.path.rfind("Scenes/", 0) == 0 ? ContentFileKind::Scene : ContentFileKind::Template;
  } else if (file.path == "Keys" && document.contains("keys")) {
    file.kind = ContentFileKind::Keys;
  } else {
    file.kind = ContentFileKind::Broken;
    file.parseError = "neither a configuration asset (\"$type\") nor an object tree (\"objects\")";
  }
  if (auto it = document.find("guid"); it != document.end() && it->is_string()) {
    file.guid = it->get<std::string>();
    auto [existing, added] = guids_.emplace(file.guid, file.path);
    if (!added && existing->second != file.path)
      indexErrors_.Add(file.display, "/guid", "GUID " + file.guid + " is also used by " + existing->second);
  }
  file.document = std::make_shared<const Json>(std::move(document));
}

void AssetDatabase::EnsureIndexed() {
  if (indexed_) return;
  indexed_ = true;
  auto root = Content::Root();
  std::error_code error;
  if (std::filesystem::is_directory(root, error)) {
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file(error) && it->path().extension() == ".json") found.push_back(it->path());
    }
    // Path order, so that the first of two files sharing a GUID keeps it on every machine.
    std::sort(found.begin(), found.end());
    for (const auto& path : found) {
      auto relative = std::filesystem::relative(path, root, error);
      if (error) continue;
      std::string key = relative.replace_extension().generic_string();
      ContentFile& file = files_[key];
      file.path = key;
      file.display = Content::DisplayName(path);
      std::ifstream in(path, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string parseError;
      auto document = codec::TryParseJson(text.str(), false, &parseError);
      if (!document) {
        file.kind = ContentFileKind::Broken;
        file.parseError = "bad JSON: " + parseError;
        continue;
      }
      IndexDocument(file, std::move(*document));
    }
  }
  for (auto& [path, document] : memory_) {
    ContentFile& file = files_[path];
    file = ContentFile{};
    file.path = path;
    file.display = "memory:" + path;
    IndexDocument(file, document);
  }
}

ContentFile* AssetDatabase::Mutable(std::string_view path) {
  EnsureIndexed();
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

const ContentFile* AssetDatabase::File(std::string_view path) { return Mutable(path); }

std::vector<const ContentFile*> AssetDatabase::Files() {
  EnsureIndexed();
  std::vector<const ContentFile*> out;
  for (auto& [path, file] : files_) out.push_back(&file);
  return out;
}

std::vector<const ContentFile*> AssetDatabase::FilesUnder(std::string_view folder) {
  EnsureIndexed();
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  prefix += '/';
  std::vector<const ContentFile*> out;
  for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    out.push_back(&it->second);
  return out;
}

std::string AssetDatabase::PathOfGuid(std::string_view guid) {
  EnsureIndexed();
  auto it = guids_.find(guid);
  return it == guids_.end() ? std::string() : it->second;
}

const ContentErrors& AssetDatabase::IndexErrors() {
  EnsureIndexed();
  return indexErrors_;
}

std::shared_ptr<ConfigAsset> AssetDatabase::LoadConfig(std::string_view path, ContentErrors& errors) {
  ContentFile* file = Mutable(path);
  if (!file) return nullptr;
  if (file->config) return file->config;
  if (file->kind != ContentFileKind::Config) {
    if (file->kind == ContentFileKind::Broken) errors.Add(file->display, "", file->parseError);
    return nullptr;
  }
  const Json& document = *file->document;
  std::string typeError;
  const TypeInfo* type = file->type.empty() ? nullptr : TypeRegistry::FindByName(file->type, &typeError);
  if (!type || type->kind != TypeKind::Asset || !type->makeAsset) {
    if (file->type.empty()) typeError = "\"$type\" must be a type name";
    else if (type) typeError = type->fullName + " is no configuration asset type";
    errors.Add(file->display, "/$type", typeError);
    return nullptr;
  }
  if (file->guid.empty()) {
    errors.Add(file->display, "/guid", "a configuration asset needs a GUID");
  } else if (!IsGuidText(file->guid)) {
    errors.Add(file->display, "/guid", "'" + file->guid + "' is no 36-character lowercase GUID");
  }
  std::shared_ptr<ConfigAsset> asset = type->makeAsset();
  std::string name = file->path.substr(file->path.find_last_of('/') + 1);
  asset->SetIdentity(file->guid, file->path, name);
  // Cached before the fields are read, so assets that name each other resolve.
  file->config = asset;
  ReadContext context(file->display, errors);
  TypeRegistry::ReadFields(*type, document, asset.get(), context, {"$type", "guid"});
  std::vector<std::string> faults;
  asset->OnFieldsRead(faults);
  asset->Validate(faults);
  for (auto& fault : faults) errors.Add(file->display, "", std::move(fault));
  return asset;
}

std::shared_ptr<Template> AssetDatabase::LoadTemplate(std::string_view path, ContentErrors& errors) {
  ContentFile* file = Mutable(path);
  if (!file) return nullptr;
  if (file->tmpl) return file->tmpl;
  if (file->kind != ContentFileKind::Template) {
    if (file->kind == ContentFileKind::Broken) errors.Add(file->display, "", file->parseError);
    return nullptr;
  }
  const Json& objects = (*file->document)["objects"];
  if (!objects.is_array() || objects.size() != 1 || !objects[0].is_object()) {
    errors.Add(file->display, "/objects", "a template holds exactly one root object");
    return nullptr;
  }
  file->tmpl = std::make_shared<Template>(file->path, file->display, file->guid, *file->document);
  return file->tmpl;
}

void AssetDatabase::UnloadUnused() {
  for (auto& [path, file] : files_) {
    if (file.config && file.config.use_count() == 1) file.config.reset();
    if (file.tmpl && file.tmpl.use_count() == 1) file.tmpl.reset();
  }
}

// ---- Asset references inside content --------------------------------------------------------

namespace content_detail {

namespace {
// The path an asset reference names, or empty with the fault reported.
std::string TargetPath(const Json& json, ReadContext& context, std::string& guid, std::string& path,
                       std::shared_ptr<void>& external) {
  if (json.is_null()) return {};
  if (!json.is_object()) {
    context.Error(std::string("expected an asset reference {\"guid\": ...} or {\"path\": ...}, got ") +
                  codec::KindName(json));
    return {};
  }
  auto& database = AssetDatabase::Instance();
  if (auto it = json.find("guid"); it != json.end()) {
    ReadContext::Member at(context, "guid");
    if (!it->is_string()) {
      context.Error("expected a string");
      return {};
    }
    guid = it->get<std::string>();
    std::string found = database.PathOfGuid(guid);
    if (found.empty()) context.Error("dangling asset reference: no asset has GUID " + guid);
    return found;
  }
  if (auto it = json.find("path"); it != json.end()) {
    ReadContext::Member at(context, "path");
    if (!it->is_string()) {
      context.Error("expected a string");
      return {};
    }
    path = it->get<std::string>();
    if (!database.File(path)) context.Error("dangling asset reference: no content file " + path);
    return database.File(path) ? path : std::string();
  }
  if (auto it = json.find("externalAsset"); it != json.end()) {
    const IdTable* ids = context.Ids();
    if (ids && ids->externalAssets && it->is_number_unsigned() && it->get<std::size_t>() < ids->externalAssets->size())
      external = (*ids->externalAssets)[it->get<std::size_t>()];
    else
      context.Error("no outside asset " + it->dump());
    return {};
  }
  context.Error("expected an asset reference {\"guid\": ...} or {\"path\": ...}");
  return {};
}
}  // namespace

std::shared_ptr<ConfigAsset> ResolveConfigRef(const Json& json, ReadContext& context, std::string& guid,
                                              std::string& path, std::shared_ptr<void>& external) {
  std::string target = TargetPath(json, context, guid, path, external);
  if (target.empty()) return nullptr;
  auto asset = AssetDatabase::Instance().LoadConfig(target, context.Errors());
  if (!asset) context.Error("asset " + target + " is no configuration asset or could not be read");
  return asset;
}

std::shared_ptr<Template> ResolveTemplateRef(const Json& json, ReadContext& context, std::string& guid,
                                             std::string& path, std::shared_ptr<void>& external) {
  std::string target = TargetPath(json, context, guid, path, external);
  if (target.empty()) return nullptr;
  auto found = AssetDatabase::Instance().LoadTemplate(target, context.Errors());
  if (!found) context.Error("asset " + target + " is no template or could not be read");
  return found;
}

Json WriteAssetRef(const std::string& guid, const std::string& path, std::shared_ptr<void> asset,
                   WriteContext& context) {
  if (!guid.empty()) return Json{{"guid", guid}};
  if (!path.empty()) return Json{{"path", path}};
  if (!asset) return nullptr;
  if (!context.externalAssets) return nullptr;
  context.externalAssets->push_back(std::move(asset));
  return Json{{"externalAsset", context.externalAssets->size() - 1}};
}

}  // namespace content_detail
}  // namespace platform
