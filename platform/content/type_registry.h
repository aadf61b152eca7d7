#pragma once

// The type registry: the closed list of component, transform, asset, record, interface and
// enum types that content may name. Each type registers once, explicitly:
//
//   TypeRegistry::Component<PauseOverlay>("Kordel.Script.UI.PauseOverlay")
//       .Base<Behaviour>()
//       .Field("_speed", &PauseOverlay::_speed)
//       .Field("_target", &PauseOverlay::_target)
//       .Field("_onClose", &PauseOverlay::_onClose)
//       .Operation("Close", &PauseOverlay::Close);
//
// Fields keep declaration order (bases first); their kind follows from the member's C++ type.
// An unknown name is an error, never a lookup by arbitrary text.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/codec/json.h"
#include "platform/content/asset.h"
#include "platform/content/content_error.h"
#include "platform/core/layer_mask.h"
#include "platform/engine/object.h"

namespace platform {

class Component;
class GameObject;
class Transform;
class TypeInfo;
// In component.h: the frame hooks a component class declares.
template <typename T>
constexpr unsigned FrameHooksOf();

enum class FieldKind {
  Bool, Int, Float, Double, String, Enum,
  Vector2, Vector3, Vector4, Vector3Int, Quaternion, Color, LayerMask,
  List, Record, ObjectRef, AssetRef, Event,
};
const char* FieldKindName(FieldKind kind);

// Local ids of one file (or one template instance) and, for copies of live objects, the
// objects and assets outside the copied tree.
struct IdTable {
  std::unordered_map<long long, Object*> ids;
  const std::vector<Ref<Object>>* externals = nullptr;
  const std::vector<std::shared_ptr<void>>* externalAssets = nullptr;
  Object* Find(long long id) const {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
  }
};

// Where a read is and where its faults go. Readers report and go on; they never throw.
class ReadContext {
 public:
  // `file` must outlive the context.
  ReadContext(std::string_view file, ContentErrors& errors, const IdTable* ids = nullptr, std::string path = {})
      : file_(file), errors_(errors), ids_(ids), path_(std::move(path)) {}
  void Error(std::string message) { errors_.Add(std::string(file_), path_, std::move(message)); }
  void Push(std::string_view segment);
  void Pop() {
    path_.resize(marks_.back());
    marks_.pop_back();
  }
  // A JSON pointer: "/objects/2/components/0/fields/speed".
  const std::string& Path() const { return path_; }
  std::string_view File() const { return file_; }
  ContentErrors& Errors() { return errors_; }
  const IdTable* Ids() const { return ids_; }
  void SetIds(const IdTable* ids) { ids_ = ids; }

  class Member {
   public:
    Member(ReadContext& context, std::string_view segment) : context_(context) { context_.Push(segment); }
    Member(ReadContext& context, std::size_t index) : context_(context) { context_.Push(std::to_string(index)); }
    ~Member() { context_.Pop(); }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

   private:
    ReadContext& context_;
  };

 private:
  std::string_view file_;
  ContentErrors& errors_;
  const IdTable* ids_;
  std::string path_;
  std::vector<std::size_t> marks_;
};

// A JSON pointer one segment deeper, escaped.
std::string JsonPointer(std::string_view base, std::string_view segment);
std::string JsonPointer(std::string_view base, std::string_view segment, std::size_t index);

// Local ids of the objects being written; references leaving the tree go to the externals
// tables when given, else are written as null.
class WriteContext {
 public:
  std::unordered_map<const Object*, long long> ids;
  std::vector<Ref<Object>>* externals = nullptr;
  std::vector<std::shared_ptr<void>>* externalAssets = nullptr;
  Json ObjectRef(Object* target);
};

// Reads and writes values of one C++ type.
class ValueOps {
 public:
  ValueOps(FieldKind kind, std::type_index type) : kind_(kind), type_(type) {}
  virtual ~ValueOps() = default;
  FieldKind Kind() const { return kind_; }
  std::type_index Type() const { return type_; }
  virtual void Read(const Json& json, void* value, ReadContext& context) const = 0;
  virtual Json Write(const void* value, WriteContext& context) const = 0;
  // Back to a default value; drops what the value holds (asset references among assets).
  virtual void Reset(void* value) const = 0;

 private:
  FieldKind kind_;
  std::type_index type_;
};

struct FieldInfo {
  std::string name;
  const ValueOps* ops = nullptr;
  // The member's storage from the owner's root pointer (Component*, ConfigAsset* or the record).
  std::function<void*(void* root)> access;
  // Written from a default-made owner (components need a running engine); null for abstract owners.
  std::function<Json()> makeDefault;
  FieldKind Kind() const { return ops->Kind(); }
  Json Default() const { return makeDefault ? makeDefault() : Json(); }
};

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind kind);
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Object& target, const OpArg& arg)> invoke;
};

enum class TypeKind { Component, Transform, Asset, Record, Interface, Enum, Object };

class TypeInfo {
 public:
  TypeKind kind;
  std::string fullName;
  std::string shortName;
  std::string module;
  std::type_index type;
  std::vector<std::type_index> bases;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<std::pair<std::string, std::int64_t>> enumMembers;

  std::function<std::unique_ptr<Component>()> makeComponent;
  std::function<GameObject&(std::string name, Transform* parent)> makeObjectWithTransform;
  std::function<std::shared_ptr<ConfigAsset>()> makeAsset;

  TypeInfo(TypeKind k, std::string full, std::type_index t);
  // Bases' fields first, then the type's own, in declaration order.
  const std::vector<const FieldInfo*>& AllFields() const;
  const FieldInfo* FindField(std::string_view name) const;
  // The type's own operations first, then its bases'.
  const OperationInfo* FindOperation(std::string_view name) const;
  bool IsOrDerives(std::type_index base) const;
  template <typename B>
  bool IsOrDerives() const {
    return IsOrDerives(typeid(B));
  }

  // Enums.
  const std::string* EnumName(std::int64_t value) const;
  bool EnumValue(std::string_view name, std::int64_t& value) const;
  bool IsDefined(std::int64_t value) const { return EnumName(value) != nullptr; }

 private:
  friend class TypeRegistry;
  mutable std::vector<const FieldInfo*> allFields_;
  mutable std::uint64_t allFieldsGeneration_ = 0;
};

template <typename T>
class TypeRegistrar;
template <typename E>
class EnumRegistrar;

class TypeRegistry {
 public:
  template <typename T>
  static TypeRegistrar<T> Component(std::string fullName);
  // A transform type (a rect transform): objects are made with it in place of Transform.
  template <typename T>
  static TypeRegistrar<T> Transform(std::string fullName);
  template <typename T>
  static TypeRegistrar<T> Asset(std::string fullName);
  template <typename T>
  static TypeRegistrar<T> Record(std::string fullName);
  // A base class or interface named only for is-or-derives checks.
  template <typename T>
  static TypeRegistrar<T> Interface(std::string fullName);
  template <typename E>
  static EnumRegistrar<E> Enum(std::string fullName);

  static const TypeInfo* Find(std::type_index type);
  template <typename T>
  static const TypeInfo* Find() {
    return Find(typeid(T));
  }
  template <typename T>
  static bool IsRegistered() {
    return Find(typeid(T)) != nullptr;
  }
  // By full name, or by a short name no other type shares. `error` says why when none is found.
  static const TypeInfo* FindByName(std::string_view name, std::string* error = nullptr);
  // The registered type of a live object (its dynamic type).
  static const TypeInfo* TypeOf(const Object& object);
  static const OperationInfo* FindOperation(const Object& target, std::string_view name);
  // Calls a registered operation by name (developer console, tests). False when unknown.
  static bool Invoke(Object& target, std::string_view name, const OpArg& arg = {});
  // In registration order.
  static std::vector<const TypeInfo*> All();

  // Registry plumbing for the registrars.
  static TypeInfo& Add(TypeKind kind, std::string fullName, std::type_index type);
  static void Changed();
  static std::uint64_t Generation();

  // Reads and writes a record's fields (record, component or asset) through its registered
  // field list. Unknown members are reported.
  // Members named in `skip` are left to the caller.
  static void ReadFields(const TypeInfo& type, const Json& fields, void* root, ReadContext& context,
                         std::initializer_list<std::string_view> skip = {});
  static Json WriteFields(const TypeInfo& type, const void* root, WriteContext& context);
};

// Enum names and values through the registry.
namespace Enums {
template <typename E>
const std::string* Name(E value) {
  const TypeInfo* info = TypeRegistry::Find<E>();
  return info ? info->EnumName(static_cast<std::int64_t>(value)) : nullptr;
}
template <typename E>
bool TryParse(std::string_view name, E& out) {
  const TypeInfo* info = TypeRegistry::Find<E>();
  std::int64_t value = 0;
  if (!info || !info->EnumValue(name, value)) return false;
  out = static_cast<E>(value);
  return true;
}
template <typename E>
bool IsDefined(E value) {
  return Name(value) != nullptr;
}
}  // namespace Enums

}  // namespace platform

#include "platform/content/value_ops.h"

namespace platform {

namespace detail {
template <typename T>
void* CastRoot(void* root) {
  if constexpr (std::is_base_of_v<platform::Component, T>) {
    return static_cast<T*>(static_cast<platform::Component*>(root));
  } else if constexpr (std::is_base_of_v<ConfigAsset, T>) {
    return static_cast<T*>(static_cast<ConfigAsset*>(root));
  } else {
    return static_cast<T*>(root);
  }
}

template <typename A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
  else if constexpr (IsRef<D>::value || std::is_pointer_v<D>) return ArgKind::Object;
  else static_assert(sizeof(D) == 0, "operation arguments are int, float, bool, string or object handles");
}

template <typename A>
std::remove_cvref_t<A> ArgFrom(const OpArg& arg) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    return false;
  } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
    if (auto* s = std::get_if<std::string>(&arg)) return D(*s);
    return D{};
  } else if constexpr (IsRef<D>::value) {
    using Target = typename IsRef<D>::Target;
    if (auto* r = std::get_if<Ref<Object>>(&arg)) return D(dynamic_cast<Target*>(r->Get()));
    return D{};
  } else {
    using Target = std::remove_pointer_t<D>;
    if (auto* r = std::get_if<Ref<Object>>(&arg)) return dynamic_cast<Target*>(r->Get());
    return nullptr;
  }
}
}  // namespace detail

template <typename T>
class TypeRegistrar {
 public:
  explicit TypeRegistrar(TypeInfo& info) : info_(info) {}

  template <typename B>
  TypeRegistrar& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
    info_.bases.emplace_back(typeid(B));
    TypeRegistry::Changed();
    return *this;
  }

  template <typename V, typename C>
    requires(std::is_base_of_v<C, T> && !std::is_function_v<V>)
  TypeRegistrar& Field(std::string name, V C::*member) {
    for (const auto& field : info_.fields)
      if (field.name == name) throw std::logic_error("Field registered twice: " + info_.fullName + "." + name);
    FieldInfo field;
    field.name = std::move(name);
    field.ops = &OpsOf<V>();
    field.access = [member](void* root) -> void* {
      return &(static_cast<C*>(static_cast<T*>(detail::CastRoot<T>(root)))->*member);
    };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      field.makeDefault = [member]() {
        T owner{};
        WriteContext context;
        return OpsOf<V>().Write(&(static_cast<C&>(owner).*member), context);
      };
    }
    info_.fields.push_back(std::move(field));
    TypeRegistry::Changed();
    return *this;
  }

  template <typename C, typename R>
    requires std::is_base_of_v<C, T>
  TypeRegistrar& Operation(std::string name, R (C::*fn)()) {
    AddOperation(std::move(name), ArgKind::None, [fn](Object& target, const OpArg&) {
      if (auto* self = dynamic_cast<C*>(&target)) (self->*fn)();
    });
    return *this;
  }
  template <typename C, typename R, typename A>
    requires std::is_base_of_v<C, T>
  TypeRegistrar& Operation(std::string name, R (C::*fn)(A)) {
    AddOperation(std::move(name), detail::ArgKindOf<A>(), [fn](Object& target, const OpArg& arg) {
      if (auto* self = dynamic_cast<C*>(&target)) (self->*fn)(detail::ArgFrom<A>(arg));
    });
    return *this;
  }

  TypeRegistrar& Module(std::string module) {
    info_.module = std::move(module);
    return *this;
  }

  const TypeInfo& Info() const { return info_; }

 private:
  void AddOperation(std::string name, ArgKind arg, std::function<void(Object&, const OpArg&)> invoke) {
    for (const auto& op : info_.operations)
      if (op.name == name) throw std::logic_error("Operation registered twice: " + info_.fullName + "." + name);
    info_.operations.push_back({std::move(name), arg, std::move(invoke)});
  }
  TypeInfo& info_;
};

template <typename E>
class EnumRegistrar {
 public:
  explicit EnumRegistrar(TypeInfo& info) : info_(info) {}
  EnumRegistrar& Value(std::string name, E value) {
    info_.enumMembers.emplace_back(std::move(name), static_cast<std::int64_t>(value));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <typename T>
TypeRegistrar<T> TypeRegistry::Component(std::string fullName) {
  static_assert(std::is_base_of_v<platform::Component, T>, "Component<T> needs a component type");
  TypeInfo& info = Add(TypeKind::Component, fullName, typeid(T));
  TypeNames::Register<T>(std::move(fullName));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.makeComponent = [] {
      std::unique_ptr<T> made(new T());
      made->SetFrameHooks(platform::FrameHooksOf<T>());
      return std::unique_ptr<platform::Component>(std::move(made));
    };
  return TypeRegistrar<T>(info);
}

template <typename T>
TypeRegistrar<T> TypeRegistry::Asset(std::string fullName) {
  static_assert(std::is_base_of_v<ConfigAsset, T>, "Asset<T> needs a ConfigAsset type");
  TypeInfo& info = Add(TypeKind::Asset, fullName, typeid(T));
  TypeNames::Register<T>(std::move(fullName));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.makeAsset = [] { return std::shared_ptr<ConfigAsset>(std::make_shared<T>()); };
  return TypeRegistrar<T>(info);
}

template <typename T>
TypeRegistrar<T> TypeRegistry::Record(std::string fullName) {
  TypeInfo& info = Add(TypeKind::Record, fullName, typeid(T));
  TypeNames::Register<T>(std::move(fullName));
  return TypeRegistrar<T>(info);
}

template <typename T>
TypeRegistrar<T> TypeRegistry::Interface(std::string fullName) {
  TypeInfo& info = Add(TypeKind::Interface, fullName, typeid(T));
  TypeNames::Register<T>(std::move(fullName));
  return TypeRegistrar<T>(info);
}

template <typename E>
EnumRegistrar<E> TypeRegistry::Enum(std::string fullName) {
  static_assert(std::is_enum_v<E>);
  TypeInfo& info = Add(TypeKind::Enum, fullName, typeid(E));
  TypeNames::Register<E>(std::move(fullName));
  return EnumRegistrar<E>(info);
}

}  // namespace platform

#include "platform/engine/game_object.h"

namespace platform {
template <typename T>
TypeRegistrar<T> TypeRegistry::Transform(std::string fullName) {
  static_assert(std::is_base_of_v<platform::Transform, T>, "Transform<T> needs a transform type");
  TypeInfo& info = Add(TypeKind::Transform, fullName, typeid(T));
  TypeNames::Register<T>(std::move(fullName));
  info.makeObjectWithTransform = [](std::string name, platform::Transform* parent) -> GameObject& {
    return GameObject::CreateWith<T>(std::move(name), parent);
  };
  return TypeRegistrar<T>(info);
}
}  // namespace platform
