#include "platform/content/type_registry.h"

#include <algorithm>
#include <map>

#include "platform/content/persistent_event.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace platform {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::Double: return "double";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vector2: return "Vector2";
    case FieldKind::Vector3: return "Vector3";
    case FieldKind::Vector4: return "Vector4";
    case FieldKind::Vector3Int: return "Vector3Int";
    case FieldKind::Quaternion: return "Quaternion";
    case FieldKind::Color: return "Color";
    case FieldKind::LayerMask: return "LayerMask";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::AssetRef: return "asset reference";
    case FieldKind::Event: return "event";
  }
  return "?";
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "?";
}

namespace {
void AppendEscaped(std::string& out, std::string_view segment) {
  out += '/';
  for (char c : segment) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
}
}  // namespace

std::optional<std::string> JsonPointerOf(const Json& root, const Json& node) {
  if (&root == &node) return std::string();
  if (root.is_object()) {
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (auto inner = JsonPointerOf(*it, node)) {
        std::string out;
        AppendEscaped(out, it.key());
        return out + *inner;
      }
    }
  } else if (root.is_array()) {
    for (std::size_t i = 0; i < root.size(); ++i) {
      if (auto inner = JsonPointerOf(root[i], node)) return "/" + std::to_string(i) + *inner;
    }
  }
  return std::nullopt;
}

std::string ReadContext::Path() const {
  std::string out = base_;
  if (anchor_) {
    out = anchor_->path;
    if (anchor_->root && at_) out += JsonPointerOf(*anchor_->root, *at_).value_or("");
  }
  for (const Segment& segment : segments_) {
    if (segment.index == kName) {
      AppendEscaped(out, segment.name);
    } else {
      out += '/';
      out += std::to_string(segment.index);
    }
  }
  return out;
}

std::string JsonPointer(std::string_view base, std::string_view segment) {
  std::string out(base);
  AppendEscaped(out, segment);
  return out;
}

std::string JsonPointer(std::string_view base, std::string_view segment, std::size_t index) {
  std::string out = JsonPointer(base, segment);
  out += '/';
  out += std::to_string(index);
  return out;
}

Json WriteContext::ObjectRef(Object* target) {
  if (!target || target->IsDestroyed()) return nullptr;
  auto it = ids.find(target);
  if (it != ids.end()) return Json{{"ref", it->second}};
  if (!externals) return nullptr;
  for (std::size_t i = 0; i < externals->size(); ++i)
    if ((*externals)[i].Get() == target) return Json{{"external", i}};
  externals->emplace_back(target);
  return Json{{"external", externals->size() - 1}};
}

// ---- Registry storage -----------------------------------------------------------------------

namespace {
struct Storage {
  std::vector<std::unique_ptr<TypeInfo>> types;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::map<std::string, TypeInfo*, std::less<>> byFullName;
  std::multimap<std::string, TypeInfo*, std::less<>> byShortName;
  std::uint64_t generation = 1;
  bool builtins = false;
};

Storage& Raw() {
  static Storage storage;
  return storage;
}

void RegisterBuiltins() {
  TypeRegistry::Interface<Object>("Platform.Object");
  auto& go = TypeRegistry::Add(TypeKind::Object, "Platform.GameObject", typeid(GameObject));
  TypeNames::Register<GameObject>("Platform.GameObject");
  go.bases.emplace_back(typeid(Object));
  TypeRegistrar<GameObject>(go).Operation("SetActive", &GameObject::SetActive);
  TypeRegistry::Interface<Component>("Platform.Component").Base<Object>();
  TypeRegistry::Interface<Behaviour>("Platform.Behaviour").Base<Component>().Operation("SetEnabled",
                                                                                         &Behaviour::SetEnabled);
  TypeRegistry::Transform<Transform>("Platform.Transform")
      .Base<Component>()
      .Operation("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Operation("SetAsFirstSibling", &Transform::SetAsFirstSibling);
}

Storage& Ready() {
  Storage& s = Raw();
  if (!s.builtins) {
    s.builtins = true;
    RegisterBuiltins();
  }
  return s;
}

std::string ShortOf(const std::string& full) {
  auto cut = full.find_last_of(".+");
  return cut == std::string::npos ? full : full.substr(cut + 1);
}
}  // namespace

TypeInfo::TypeInfo(TypeKind k, std::string full, std::type_index t)
    : kind(k), fullName(std::move(full)), shortName(ShortOf(fullName)), type(t) {}

const std::vector<const FieldInfo*>& TypeInfo::AllFields() const {
  std::uint64_t now = TypeRegistry::Generation();
  if (allFieldsGeneration_ == now) return allFields_;
  allFields_.clear();
  for (auto base : bases) {
    if (const TypeInfo* info = TypeRegistry::Find(base)) {
      for (const FieldInfo* field : info->AllFields()) allFields_.push_back(field);
    }
  }
  for (const auto& field : fields) allFields_.push_back(&field);
  allFieldsGeneration_ = now;
  return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo* field : AllFields())
    if (field->name == name) return field;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (const auto& op : operations)
    if (op.name == name) return &op;
  for (auto base : bases)
    if (const TypeInfo* info = TypeRegistry::Find(base))
      if (const OperationInfo* op = info->FindOperation(name)) return op;
  return nullptr;
}

bool TypeInfo::IsOrDerives(std::type_index base) const {
  if (type == base) return true;
  for (auto b : bases)
    if (const TypeInfo* info = TypeRegistry::Find(b)) {
      if (info->IsOrDerives(base)) return true;
    } else if (b == base) {
      return true;
    }
  return false;
}

const std::string* TypeInfo::EnumName(std::int64_t value) const {
  for (const auto& [name, v] : enumMembers)
    if (v == value) return &name;
  return nullptr;
}

bool TypeInfo::EnumValue(std::string_view name, std::int64_t& value) const {
  for (const auto& [n, v] : enumMembers)
    if (n == name) {
      value = v;
      return true;
    }
  return false;
}

TypeInfo& TypeRegistry::Add(TypeKind kind, std::string fullName, std::type_index type) {
  Storage& s = Ready();
  if (s.byType.count(type)) throw std::logic_error("Type registered twice: " + fullName);
  if (s.byFullName.count(fullName)) throw std::logic_error("Type name registered twice: " + fullName);
  s.types.push_back(std::make_unique<TypeInfo>(kind, std::move(fullName), type));
  TypeInfo& info = *s.types.back();
  s.byType.emplace(type, &info);
  s.byFullName.emplace(info.fullName, &info);
  s.byShortName.emplace(info.shortName, &info);
  ++s.generation;
  return info;
}

void TypeRegistry::Changed() { ++Raw().generation; }
std::uint64_t TypeRegistry::Generation() { return Raw().generation; }

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Storage& s = Ready();
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name, std::string* error) {
  Storage& s = Ready();
  if (auto it = s.byFullName.find(name); it != s.byFullName.end()) return it->second;
  auto [first, last] = s.byShortName.equal_range(name);
  if (first != last && std::next(first) == last) return first->second;
  if (error) {
    if (first == last) {
      *error = "unknown type '" + std::string(name) + "'";
    } else {
      *error = "type name '" + std::string(name) + "' is ambiguous:";
      for (auto it = first; it != last; ++it) *error += " " + it->second->fullName;
    }
  }
  return nullptr;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) { return Find(typeid(object)); }

const OperationInfo* TypeRegistry::FindOperation(const Object& target, std::string_view name) {
  const TypeInfo* info = TypeOf(target);
  return info ? info->FindOperation(name) : nullptr;
}

bool TypeRegistry::Invoke(Object& target, std::string_view name, const OpArg& arg) {
  const OperationInfo* op = FindOperation(target, name);
  if (!op) return false;
  op->invoke(target, arg);
  return true;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  Storage& s = Ready();
  std::vector<const TypeInfo*> out;
  for (const auto& t : s.types) out.push_back(t.get());
  return out;
}

void TypeRegistry::ReadFields(const TypeInfo& type, const Json& fields, void* root, ReadContext& context,
                              std::initializer_list<std::string_view> skip) {
  if (fields.is_null()) return;
  if (!fields.is_object()) return context.Error(std::string("expected an object, got ") + codec::KindName(fields));
  for (const auto& [name, value] : fields.items()) {
    if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
    ReadContext::Member at(context, name);
    const FieldInfo* field = type.FindField(name);
    if (!field) {
      context.Error("unknown field '" + name + "' of " + type.fullName);
      continue;
    }
    field->ops->Read(value, field->access(root), context);
  }
}

Json TypeRegistry::WriteFields(const TypeInfo& type, const void* root, WriteContext& context) {
  Json out = Json::object();
  for (const FieldInfo* field : type.AllFields())
    out[field->name] = field->ops->Write(field->access(const_cast<void*>(root)), context);
  return out;
}

// ---- Non-template parts of the value kinds --------------------------------------------------

namespace content_detail {

bool ReadInt64(const Json& json, std::int64_t& out, ReadContext& context) {
  if (json.is_number_integer()) {
    if (json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      context.Error("integer " + json.dump() + " out of range");
      return false;
    }
    out = json.get<std::int64_t>();
    return true;
  }
  if (json.is_number_float()) {
    double value = json.get<double>();
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e18) {
      out = static_cast<std::int64_t>(value);
      return true;
    }
  }
  context.Error(std::string("expected an integer, got ") + (json.is_number() ? json.dump() : codec::KindName(json)));
  return false;
}

void ReadEnum(const Json& json, std::type_index type, std::int64_t& out, ReadContext& context) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (json.is_string()) {
    std::int64_t value = 0;
    if (info && info->EnumValue(json.get_ref<const std::string&>(), value)) {
      out = value;
      return;
    }
    return context.Error("'" + json.get<std::string>() + "' is no member of " + TypeLabel(type));
  }
  std::int64_t value = 0;
  if (!ReadInt64(json, value, context)) return;
  if (info && !info->enumMembers.empty() && !info->IsDefined(value))
    return context.Error(std::to_string(value) + " is no value of " + info->fullName);
  out = value;
}

Object* ResolveObjectRef(const Json& json, ReadContext& context) {
  if (json.is_null()) return nullptr;
  if (!json.is_object()) {
    context.Error(std::string("expected a reference {\"ref\": id}, got ") + codec::KindName(json));
    return nullptr;
  }
  const IdTable* ids = context.Ids();
  if (auto it = json.find("ref"); it != json.end()) {
    std::int64_t id = 0;
    ReadContext::Member at(context, "ref");
    if (!ReadInt64(*it, id, context)) return nullptr;
    if (!ids) {
      context.Error("object references need a scene or template");
      return nullptr;
    }
    Object* target = ids->Find(id);
    if (!target) context.Error("dangling reference: no object or component with id " + std::to_string(id));
    return target;
  }
  if (auto it = json.find("external"); it != json.end()) {
    std::int64_t index = 0;
    ReadContext::Member at(context, "external");
    if (!ReadInt64(*it, index, context)) return nullptr;
    if (!ids || !ids->externals || index < 0 || static_cast<std::size_t>(index) >= ids->externals->size()) {
      context.Error("no outside object " + std::to_string(index));
      return nullptr;
    }
    return (*ids->externals)[static_cast<std::size_t>(index)].Get();
  }
  context.Error("expected a reference {\"ref\": id}");
  return nullptr;
}

Object* FirstComponentOf(Object* target, bool (*matches)(Object*)) {
  if (matches(target)) return target;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    for (const auto& c : go->Components())
      if (matches(c.get())) return c.get();
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    // A component named where its object is wanted.
    if (matches(&component->GetGameObject())) return &component->GetGameObject();
  }
  return nullptr;
}

void ReadRecord(std::type_index type, const Json& json, void* value, ReadContext& context) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) return context.Error("record type " + TypeLabel(type) + " is not registered");
  TypeRegistry::ReadFields(*info, json, value, context);
}

Json WriteRecord(std::type_index type, const void* value, WriteContext& context) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) return nullptr;
  return TypeRegistry::WriteFields(*info, value, context);
}

std::string TypeLabel(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Find(type)) return info->fullName;
  return TypeNames::Of(type).full;
}

}  // namespace content_detail

}  // namespace platform
