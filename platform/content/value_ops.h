/*
 * Converts registered field values to and from content JSON, with the conversion picked at compile
 * time from the member's C++ type. OpsOf hands the registry a shared, type-erased TypedOps, which
 * casts the raw pointer back and goes through ReadValue or WriteValue to the matching
 * ContentValueCodec. Lists call the same two functions for their items, so nesting needs no extra
 * code. Read faults are collected in the ReadContext under the current path. The code needs
 * ValueOps, ReadContext and FieldKind declared before it, which is why the registry header
 * includes it midway.
 */
#pragma once

// Value kinds of registered fields: how each C++ member type reads from and writes to JSON.
// Included by type_registry.h.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/codec/json_mapping.h"
#include "platform/core/math.h"

namespace platform {

// A declaration is enough here: std::is_base_of needs only the derived type to be complete, and
// the event functions take references.
class PersistentEventBase;
class GameObject;

template <typename T>
struct IsAssetRef : std::false_type {};
template <typename T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
  using Target = T;
};
// The second parameter lets vectors with a custom allocator count as lists too.
template <typename T>
struct IsStdVector : std::false_type {};
template <typename T, typename A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

// The first match wins, so order matters: bool is also an integral type and would become Int if it
// were not tested first. A new kind needs a branch here as well as a codec below.
template <typename V>
constexpr FieldKind FieldKindOf() {
  if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
  else if constexpr (std::is_enum_v<V>) return FieldKind::Enum;
  else if constexpr (std::is_integral_v<V>) return FieldKind::Int;
  else if constexpr (std::is_same_v<V, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<V, double>) return FieldKind::Double;
  else if constexpr (std::is_same_v<V, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<V, Vector2>) return FieldKind::Vector2;
  else if constexpr (std::is_same_v<V, Vector3>) return FieldKind::Vector3;
  else if constexpr (std::is_same_v<V, Vector4>) return FieldKind::Vector4;
  else if constexpr (std::is_same_v<V, Vector3Int>) return FieldKind::Vector3Int;
  else if constexpr (std::is_same_v<V, Quaternion>) return FieldKind::Quaternion;
  else if constexpr (std::is_same_v<V, Color>) return FieldKind::Color;
  else if constexpr (std::is_same_v<V, LayerMask>) return FieldKind::LayerMask;
  else if constexpr (IsStdVector<V>::value) return FieldKind::List;
  else if constexpr (IsRef<V>::value) return FieldKind::ObjectRef;
  else if constexpr (IsAssetRef<V>::value) return FieldKind::AssetRef;
  else if constexpr (std::is_base_of_v<PersistentEventBase, V>) return FieldKind::Event;
  else {
    // Only the shape can be checked at compile time; registration is a run-time matter. The
    // default constructor is needed because list items start as Item{} and Reset assigns V{}.
    static_assert(std::is_class_v<V> && std::is_default_constructible_v<V>,
                  "no field kind for this type: register it as a record");
    return FieldKind::Record;
  }
}

namespace content_detail {
// On false the callers return without adding an error of their own, so the fault must already be
// reported here.
bool ReadInt64(const Json& json, std::int64_t& out, ReadContext& context);
void ReadEnum(const Json& json, std::type_index type, std::int64_t& out, ReadContext& context);
// The target a reference names, or null (reported unless the JSON was null).
Object* ResolveObjectRef(const Json& json, ReadContext& context);
// An object named by a reference turned into the field's target type T: the object itself,
// or its first component of type T.
Object* FirstComponentOf(Object* target, bool (*matches)(Object*));
// When external is set, the codec takes it in place of the returned asset; guid and path are
// stored in the reference in either case.
std::shared_ptr<ConfigAsset> ResolveConfigRef(const Json& json, ReadContext& context, std::string& guid,
                                              std::string& path, std::shared_ptr<void>& external);
std::shared_ptr<Template> ResolveTemplateRef(const Json& json, ReadContext& context, std::string& guid,
                                             std::string& path, std::shared_ptr<void>& external);
Json WriteAssetRef(const std::string& guid, const std::string& path, std::shared_ptr<void> asset,
                   WriteContext& context);
void ReadEvent(const Json& json, PersistentEventBase& event, ReadContext& context);
Json WriteEvent(const PersistentEventBase& event, WriteContext& context);
// The type-erased pointer must point at an object of exactly the given type.
void ReadRecord(std::type_index type, const Json& json, void* value, ReadContext& context);
Json WriteRecord(std::type_index type, const void* value, WriteContext& context);
std::string TypeLabel(std::type_index type);

// How one C++ type reads from and writes to content JSON: one specialisation per kind, the
// way codec::JsonValueCodec<T> gives plain JSON forms. Records are the primary template.
template <typename V>
struct ContentValueCodec {
  static void Read(const Json& json, V& value, ReadContext& context) { ReadRecord(typeid(V), json, &value, context); }
  static Json Write(const V& value, WriteContext& context) { return WriteRecord(typeid(V), &value, context); }
};

template <typename V>
void ReadValue(const Json& json, V& value, ReadContext& context) {
  ContentValueCodec<V>::Read(json, value, context);
}
template <typename V>
Json WriteValue(const V& value, WriteContext& context) {
  return ContentValueCodec<V>::Write(value, context);
}

template <>
struct ContentValueCodec<bool> {
  static void Read(const Json& json, bool& value, ReadContext& context) {
    // Numbers are not accepted as booleans: a 1 is reported and the value stays as it was.
    if (!json.is_boolean()) return context.Error(std::string("expected a boolean, got ") + codec::KindName(json));
    value = json.get<bool>();
  }
  static Json Write(bool value, WriteContext&) { return Json(value); }
};

// The constraints of these partial specialisations must not overlap, or a type matching two of
// them would be ambiguous and fail to compile.
template <typename V>
  requires std::is_enum_v<V>
struct ContentValueCodec<V> {
  static void Read(const Json& json, V& value, ReadContext& context) {
    std::int64_t number = 0;
    ReadEnum(json, typeid(V), number, context);
    // Assigned even after a fault: number starts at 0, so unless ReadEnum sets it the field
    // becomes 0 instead of keeping its old value.
    value = static_cast<V>(number);
  }
  static Json Write(V value, WriteContext&) { return Json(static_cast<std::int64_t>(value)); }
};

template <typename V>
  requires(std::is_integral_v<V> && !std::is_same_v<V, bool>)
struct ContentValueCodec<V> {
  static void Read(const Json& json, V& value, ReadContext& context) {
    std::int64_t number = 0;
    if (!ReadInt64(json, number, context)) return;
    // Checked before narrowing: 300 for an 8-bit unsigned field is reported and the field keeps
    // its value, where a bare cast would store 44.
    if (!std::in_range<V>(number)) return context.Error("integer " + json.dump() + " out of range");
    value = static_cast<V>(number);
  }
  static Json Write(V value, WriteContext&) { return Json(value); }
};

template <typename V>
  requires std::is_floating_point_v<V>
struct ContentValueCodec<V> {
  static void Read(const Json& json, V& value, ReadContext& context) {
    if (!json.is_number()) return context.Error(std::string("expected a number, got ") + codec::KindName(json));
    value = static_cast<V>(json.get<double>());
  }
  static Json Write(V value, WriteContext&) {
    // Widening 0.1f to double gives 0.10000000149..., so floats take their own conversion instead
    // of the plain cast used for double.
    if constexpr (std::is_same_v<V, float>) return Json(codec::FloatToJsonNumber(value));
    else return Json(static_cast<double>(value));
  }
};

template <>
struct ContentValueCodec<std::string> {
  static void Read(const Json& json, std::string& value, ReadContext& context) {
    // Null means an empty string, while any other wrong type is reported and keeps the old text.
    if (json.is_null()) {
      value.clear();
      return;
    }
    if (!json.is_string()) return context.Error(std::string("expected a string, got ") + codec::KindName(json));
    value = json.get_ref<const std::string&>();
  }
  static Json Write(const std::string& value, WriteContext&) { return Json(value); }
};

// Float-component values through their plain JSON codec; a fault leaves the value as it was.
template <typename V>
  requires(std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4> ||
           std::is_same_v<V, Color>)
struct ContentValueCodec<V> {
  static void Read(const Json& json, V& value, ReadContext& context) {
    // The codec may throw halfway through, so it fills a copy, and value is assigned only after a
    // complete read.
    V read = value;
    try {
      codec::JsonValueCodec<V>::Read(json, read);
    } catch (const std::exception& e) {
      return context.Error(e.what());
    }
    value = read;
  }
  static Json Write(const V& value, WriteContext&) { return codec::JsonValueCodec<V>::Write(value); }
};

// Authored either as (x, y, z, w) or as Euler angles {"euler": {"x": .., "y": .., "z": ..}}.
template <>
struct ContentValueCodec<Quaternion> {
  static void Read(const Json& json, Quaternion& value, ReadContext& context) {
    if (json.is_object()) {
      if (auto euler = json.find("euler"); euler != json.end()) {
        // Must be a named variable: it keeps "euler" on the error path until the block ends, and a
        // temporary would remove it at once.
        ReadContext::Member at(context, "euler");
        Vector3 angles;
        // ReadValue returns nothing, so success is judged by the error count: if it grew while the
        // angles were read, the rotation is left alone.
        std::size_t before = context.Errors().Count();
        ReadValue(*euler, angles, context);
        if (context.Errors().Count() == before) value = Quaternion::Euler(angles);
        return;
      }
    }
    Quaternion read = value;
    try {
      codec::JsonValueCodec<Quaternion>::Read(json, read);
    } catch (const std::exception& e) {
      return context.Error(e.what());
    }
    // Authored components need not have unit length; (0, 0, 0, 2) is stored as (0, 0, 0, 1).
    value = read.Normalized();
  }
  static Json Write(const Quaternion& value, WriteContext&) { return codec::JsonValueCodec<Quaternion>::Write(value); }
};

template <>
struct ContentValueCodec<Vector3Int> {
  static void Read(const Json& json, Vector3Int& value, ReadContext& context) {
    if (!json.is_object()) return context.Error(std::string("expected an object, got ") + codec::KindName(json));
    Vector3Int read = value;
    for (auto [name, member] : {std::pair{"x", &Vector3Int::x}, std::pair{"y", &Vector3Int::y},
                                std::pair{"z", &Vector3Int::z}}) {
      auto it = json.find(name);
      // Absent members keep their current value: {"y": 5} read into (1, 2, 3) gives (1, 5, 3).
      if (it == json.end()) continue;
      ReadContext::Member at(context, name);
      std::int64_t number = 0;
      // Leaves before the final assignment, so one bad member discards the members already read.
      if (!ReadInt64(*it, number, context)) return;
      read.*member = static_cast<int>(number);
    }
    value = read;
  }
  static Json Write(const Vector3Int& value, WriteContext&) {
    Json out = Json::object();
    out["x"] = value.x;
    out["y"] = value.y;
    out["z"] = value.z;
    return out;
  }
};

template <>
struct ContentValueCodec<LayerMask> {
  static void Read(const Json& json, LayerMask& value, ReadContext& context) {
    std::int64_t number = 0;
    if (!ReadInt64(json, number, context)) return;
    // Keeps the low 32 bits, so an authored -1 sets every bit and is written back as 4294967295.
    value.value = static_cast<std::uint32_t>(number);
  }
  static Json Write(const LayerMask& value, WriteContext&) { return Json(value.value); }
};

template <typename V>
  requires IsStdVector<V>::value
struct ContentValueCodec<V> {
  using Item = typename V::value_type;
  static void Read(const Json& json, V& value, ReadContext& context) {
    // Cleared before the checks, so null or a wrong type leaves an empty list, unlike scalars,
    // which keep their value.
    value.clear();
    if (json.is_null()) return;
    if (!json.is_array()) return context.Error(std::string("expected an array, got ") + codec::KindName(json));
    value.reserve(json.size());
    std::size_t index = 0;
    for (const auto& element : json) {
      ReadContext::Member at(context, index++);
      Item item{};
      ReadValue(element, item, context);
      // Added even when its read failed, so positions match the JSON: [true, 1, true] read as
      // booleans gives true, false, true and one error at index 1.
      value.push_back(std::move(item));
    }
  }
  static Json Write(const V& value, WriteContext& context) {
    Json out = Json::array();
    // The cast yields a real Item even where iteration gives a proxy, as std::vector<bool> may;
    // otherwise the proxy type would be deduced.
    for (const auto& item : value) out.push_back(WriteValue(static_cast<const Item&>(item), context));
    return out;
  }
};

template <typename V>
  requires IsRef<V>::value
struct ContentValueCodec<V> {
  using Target = typename IsRef<V>::Target;
  static void Read(const Json& json, V& value, ReadContext& context) {
    value = V();
    Object* target = ResolveObjectRef(json, context);
    // No error is added here, because ResolveObjectRef has already reported whatever was not a
    // plain null; the reference stays empty.
    if (!target) return;
    // Captures nothing, so it converts to a function pointer and FirstComponentOf need not be a
    // template.
    auto matches = [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; };
    Object* chosen = FirstComponentOf(target, matches);
    if (!chosen) return context.Error(target->ToString() + " is no " + TypeLabel(typeid(Target)) + " and has none");
    value = V(dynamic_cast<Target*>(chosen));
  }
  static Json Write(const V& value, WriteContext& context) {
    Object* target = nullptr;
    if (auto* raw = value.Get()) {
      // Target may be an interface unrelated to Object, in which case only a dynamic_cast can
      // reach the object behind it.
      if constexpr (std::is_base_of_v<Object, Target>) target = raw;
      else target = dynamic_cast<Object*>(raw);
    }
    return context.ObjectRef(target);
  }
};

template <typename V>
  requires IsAssetRef<V>::value
struct ContentValueCodec<V> {
  using Target = typename IsAssetRef<V>::Target;
  static void Read(const Json& json, V& value, ReadContext& context) {
    std::string guid, path;
    std::shared_ptr<void> external;
    value = V();
    if constexpr (std::is_same_v<Target, Template>) {
      auto found = ResolveTemplateRef(json, context, guid, path, external);
      if (external) found = std::static_pointer_cast<Template>(external);
      value = V(std::move(found), std::move(guid), std::move(path));
    } else {
      static_assert(std::is_base_of_v<ConfigAsset, Target>, "asset references name configuration assets or templates");
      auto found = ResolveConfigRef(json, context, guid, path, external);
      std::shared_ptr<Target> typed;
      // A cast from void checks nothing, so the external entry must have been stored from a
      // pointer to this same Target type.
      if (external) typed = std::static_pointer_cast<Target>(external);
      else if (found) {
        // A reference in a file can name an asset of another class, so this cast is checked and a
        // mismatch reported.
        typed = std::dynamic_pointer_cast<Target>(found);
        if (!typed) context.Error("asset " + found->AssetPath() + " is no " + TypeLabel(typeid(Target)));
      }
      // guid and path are kept even when no asset was found or its type was wrong, so the
      // reference still says what it named.
      value = V(std::move(typed), std::move(guid), std::move(path));
    }
  }
  static Json Write(const V& value, WriteContext& context) {
    return WriteAssetRef(value.Guid(), value.Path(), std::static_pointer_cast<void>(value.Shared()), context);
  }
};

template <typename V>
  requires std::is_base_of_v<PersistentEventBase, V>
struct ContentValueCodec<V> {
  // Passed on as the base class, so one pair of functions serves all event types.
  static void Read(const Json& json, V& value, ReadContext& context) { ReadEvent(json, value, context); }
  static Json Write(const V& value, WriteContext& context) { return WriteEvent(value, context); }
};

// Bridges the registry's untyped pointers to the typed codecs. The pointer must address a V
// itself, as the one from FieldInfo::access does, since the casts are unchecked.
template <typename V>
class TypedOps final : public ValueOps {
 public:
  TypedOps() : ValueOps(FieldKindOf<V>(), typeid(V)) {}
  void Read(const Json& json, void* value, ReadContext& context) const override {
    ReadValue(json, *static_cast<V*>(value), context);
  }
  Json Write(const void* value, WriteContext& context) const override {
    return WriteValue(*static_cast<const V*>(value), context);
  }
  // V{} is the type's own empty value, not the owner's initialiser: an int field declared as 3
  // resets to 0, while FieldInfo::Default() gives 3.
  void Reset(void* value) const override { *static_cast<V*>(value) = V{}; }
};
}  // namespace content_detail

template <typename V>
const ValueOps& OpsOf() {
  // A function-local static is built on first use, so types can register during static
  // initialisation. Its address stays fixed, which FieldInfo relies on when it keeps a bare
  // pointer.
  static const content_detail::TypedOps<V> ops;
  return ops;
}

}  // namespace platform
