#include "platform/content/object_tree.h"

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/transform.h"

namespace platform {

namespace {
constexpr int kMaxTemplateDepth = 16;

template <typename V>
bool ReadMember(const Json& json, const char* name, V& out, ReadContext& context) {
  auto it = json.find(name);
  if (it == json.end()) return false;
  ReadContext::Member at(context, name);
  std::size_t before = context.Errors().Count();
  V value = out;
  content_detail::ReadValue(*it, value, context);
  if (context.Errors().Count() != before) return false;
  out = std::move(value);
  return true;
}

}  // namespace

ObjectTreeBuilder::ObjectTreeBuilder(std::string file, ContentErrors& errors, const IdTable* outside)
    : file_(std::move(file)), errors_(errors), outside_(outside) {
  scopes_.push_back(std::make_unique<IdTable>());
  if (outside_) {
    scopes_.front()->externals = outside_->externals;
    scopes_.front()->externalAssets = outside_->externalAssets;
  }
}

const ObjectTreeBuilder::Source& ObjectTreeBuilder::AddSource(const std::string& file, const Json& root,
                                                              std::string path) {
  return sources_.emplace_back(Source{&file, JsonAnchor{&root, std::move(path)}});
}

std::vector<GameObject*> ObjectTreeBuilder::Build(const Json& objects, Transform* parent, std::string where) {
  std::vector<GameObject*> roots;
  if (!objects.is_array()) {
    errors_.Add(file_, where, std::string("expected an array of objects, got ") + codec::KindName(objects));
    return roots;
  }
  const Source& source = AddSource(file_, objects, std::move(where));
  IdTable& ids = *scopes_.front();
  for (const Json& object : objects)
    if (GameObject* go = BuildObject(object, parent, source, ids, 0)) roots.push_back(go);
  ReadPendingFields();
  return roots;
}

// Fields last: every object and component of the tree exists, so references resolve.
void ObjectTreeBuilder::ReadPendingFields() {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    if (!p.component || p.component->IsDestroyed()) continue;
    ReadContext context(*p.source->file, errors_, p.ids, p.source->anchor, *p.json);
    void* root = static_cast<Component*>(p.component);
    if (p.field) {
      p.field->ops->Read(*p.json, p.field->access(root), context);
    } else {
      TypeRegistry::ReadFields(*p.type, *p.json, root, context);
    }
  }
  pending_.clear();
}

void ObjectTreeBuilder::Register(IdTable& ids, const Json& json, Object& target, ReadContext& context) {
  auto it = json.find("id");
  if (it == json.end()) return;
  ReadContext::Member at(context, "id");
  std::int64_t id = 0;
  if (!content_detail::ReadInt64(*it, id, context)) return;
  if (!ids.ids.emplace(id, &target).second) context.Error("id " + std::to_string(id) + " is used twice");
}

void ObjectTreeBuilder::ApplyObjectProperties(GameObject& go, const Json& json, ReadContext& context,
                                              bool isInstance) {
  std::string name;
  if (isInstance && ReadMember(json, "name", name, context)) go.SetName(name);
  std::string tag = go.Tag();
  if (ReadMember(json, "tag", tag, context)) go.SetTag(tag);
  int layer = go.Layer();
  if (ReadMember(json, "layer", layer, context)) {
    if (layer < 0 || layer > 31) {
      ReadContext::Member at(context, "layer");
      context.Error("layer " + std::to_string(layer) + " is outside 0..31");
    } else {
      go.SetLayer(layer);
    }
  }
  bool isStatic = go.IsStatic();
  if (ReadMember(json, "static", isStatic, context)) go.SetStatic(isStatic);

  auto t = json.find("transform");
  if (t == json.end()) return;
  ReadContext::Member at(context, "transform");
  if (!t->is_object()) return context.Error(std::string("expected an object, got ") + codec::KindName(*t));
  Transform& transform = go.GetTransform();
  Vector3 position = transform.LocalPosition();
  if (ReadMember(*t, "position", position, context)) transform.SetLocalPosition(position);
  Quaternion rotation = transform.LocalRotation();
  if (ReadMember(*t, "rotation", rotation, context)) transform.SetLocalRotation(rotation.Normalized());
  Vector3 euler;
  if (ReadMember(*t, "euler", euler, context)) transform.SetLocalEulerAngles(euler);
  Vector3 scale = transform.LocalScale();
  if (ReadMember(*t, "scale", scale, context)) transform.SetLocalScale(scale);
}

GameObject* ObjectTreeBuilder::BuildObject(const Json& json, Transform* parent, const Source& source, IdTable& ids,
                                           int depth) {
  ReadContext context(*source.file, errors_, &ids, source.anchor, json);
  if (!json.is_object()) {
    context.Error(std::string("expected an object, got ") + codec::KindName(json));
    return nullptr;
  }
  if (json.contains("template")) return BuildInstance(json, parent, source, ids, depth);

  GameObject& go = MakeObject(json, parent, source, ids, context);
  if (auto list = json.find("components"); list != json.end()) AddComponents(go, *list, source, ids, context);
  bool active = true;
  if (ReadMember(json, "active", active, context) && !active) go.SetActive(false);
  if (auto children = json.find("children"); children != json.end())
    BuildChildren(go, *children, source, ids, context, depth);
  return &go;
}

// The object with its transform: a registered transform type (rect transforms) replaces the
// plain one. Then its properties; the transform's own fields wait for the pending pass.
GameObject& ObjectTreeBuilder::MakeObject(const Json& json, Transform* parent, const Source& source, IdTable& ids,
                                          ReadContext& context) {
  std::string name = "GameObject";
  ReadMember(json, "name", name, context);
  GameObject* made = nullptr;
  const TypeInfo* transformType = TypeRegistry::Find<Transform>();
  auto t = json.find("transform");
  const bool hasTransform = t != json.end() && t->is_object();
  if (hasTransform) {
    if (auto type = t->find("type"); type != t->end()) {
      ReadContext::Member a(context, "transform");
      ReadContext::Member b(context, "type");
      std::string error;
      const TypeInfo* found = type->is_string() ? TypeRegistry::FindByName(type->get<std::string>(), &error) : nullptr;
      if (found && found->kind == TypeKind::Transform && found->makeObjectWithTransform) {
        transformType = found;
        made = &found->makeObjectWithTransform(name, parent);
      } else {
        context.Error(found ? found->fullName + " is no transform type" : (error.empty() ? "expected a type name" : error));
      }
    }
  }
  GameObject& go = made ? *made : GameObject::Create(name, parent);
  Register(ids, json, go, context);
  ApplyObjectProperties(go, json, context, false);
  if (hasTransform) {
    if (auto fields = t->find("fields"); fields != t->end())
      pending_.push_back({&go.GetTransform(), transformType, nullptr, &*fields, &source, &ids});
    if (t->contains("id")) {
      ReadContext::Member a(context, "transform");
      Register(ids, *t, go.GetTransform(), context);
    }
  }
  return go;
}

void ObjectTreeBuilder::AddComponents(GameObject& go, const Json& list, const Source& source, IdTable& ids,
                                      ReadContext& context) {
  ReadContext::Member at(context, "components");
  if (!list.is_array()) return context.Error(std::string("expected an array, got ") + codec::KindName(list));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    ReadContext::Member item(context, i);
    if (!entry.is_object()) {
      context.Error(std::string("expected a component object, got ") + codec::KindName(entry));
      continue;
    }
    const TypeInfo* type = nullptr;
    {
      ReadContext::Member typeAt(context, "type");
      auto typeIt = entry.find("type");
      if (typeIt == entry.end() || !typeIt->is_string()) {
        context.Error("a component needs a type name");
        continue;
      }
      std::string error;
      type = TypeRegistry::FindByName(typeIt->get_ref<const std::string&>(), &error);
      if (!type) {
        context.Error(error);
        continue;
      }
      if (type->kind != TypeKind::Component || !type->makeComponent) {
        context.Error(type->fullName + " is no component type that can be made");
        continue;
      }
    }
    Component& component = go.AddComponent(type->makeComponent());
    Register(ids, entry, component, context);
    bool enabled = true;
    if (ReadMember(entry, "enabled", enabled, context) && !enabled) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->SetEnabled(false);
    }
    if (auto fields = entry.find("fields"); fields != entry.end())
      pending_.push_back({&component, type, nullptr, &*fields, &source, &ids});
  }
}

void ObjectTreeBuilder::BuildChildren(GameObject& go, const Json& children, const Source& source, IdTable& ids,
                                      ReadContext& context, int depth) {
  if (!children.is_array()) {
    ReadContext::Member at(context, "children");
    return context.Error(std::string("expected an array, got ") + codec::KindName(children));
  }
  for (const Json& child : children) BuildObject(child, &go.GetTransform(), source, ids, depth);
}

GameObject* ObjectTreeBuilder::BuildInstance(const Json& json, Transform* parent, const Source& source, IdTable& ids,
                                             int depth) {
  ReadContext context(*source.file, errors_, &ids, source.anchor, json);
  std::shared_ptr<Template> made;
  {
    ReadContext::Member at(context, "template");
    if (depth >= kMaxTemplateDepth) {
      context.Error("templates nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
      return nullptr;
    }
    std::string guid, path;
    std::shared_ptr<void> external;
    const Json& reference = json["template"];
    made = content_detail::ResolveTemplateRef(reference, context, guid, path, external);
    if (external) made = std::static_pointer_cast<Template>(external);
    if (!made) {
      if (reference.is_null()) context.Error("expected a template reference");
      return nullptr;
    }
  }
  held_.push_back(made);
  scopes_.push_back(std::make_unique<IdTable>());
  IdTable& inner = *scopes_.back();
  const Source& templateSource = AddSource(made->File(), made->Root(), "/objects/0");
  GameObject* root = BuildObject(made->Root(), parent, templateSource, inner, depth + 1);
  if (!root) return nullptr;
  Register(ids, json, *root, context);
  ApplyObjectProperties(*root, json, context, true);
  bool active = root->ActiveSelf();
  if (ReadMember(json, "active", active, context)) root->SetActive(active);
  if (auto overrides = json.find("overrides"); overrides != json.end()) ApplyOverrides(*root, *overrides, source, ids);
  return root;
}

void ObjectTreeBuilder::ApplyOverrides(GameObject& root, const Json& overrides, const Source& source,
                                       const IdTable& ids) {
  ReadContext context(*source.file, errors_, &ids, source.anchor, overrides);
  if (!overrides.is_array()) {
    context.Error(std::string("expected an array, got ") + codec::KindName(overrides));
    return;
  }
  for (std::size_t i = 0; i < overrides.size(); ++i) {
    const Json& entry = overrides[i];
    ReadContext::Member item(context, i);
    if (!entry.is_object() || !entry.contains("value")) {
      context.Error("an override is {\"path\", \"component\", \"field\", \"value\"}");
      continue;
    }
    GameObject* target = &root;
    std::string path;
    if (ReadMember(entry, "path", path, context) && !path.empty()) {
      Transform* found = root.GetTransform().Find(path);
      if (!found) {
        ReadContext::Member at(context, "path");
        context.Error("the template has no child '" + path + "'");
        continue;
      }
      target = &found->GetGameObject();
    }
    const Json& value = entry["value"];
    std::string property;
    if (ReadMember(entry, "property", property, context)) {
      ReadContext::Member at(context, "value");
      OverrideProperty(*target, property, value, context);
    } else {
      OverrideField(*target, entry, value, source, ids, context);
    }
  }
}

void ObjectTreeBuilder::OverrideProperty(GameObject& target, const std::string& property, const Json& value,
                                         ReadContext& context) {
  if (property == "active") {
    bool v = true;
    content_detail::ReadValue(value, v, context);
    target.SetActive(v);
  } else if (property == "name") {
    std::string v;
    content_detail::ReadValue(value, v, context);
    target.SetName(v);
  } else if (property == "tag") {
    std::string v;
    content_detail::ReadValue(value, v, context);
    target.SetTag(v);
  } else if (property == "layer") {
    int v = 0;
    content_detail::ReadValue(value, v, context);
    target.SetLayer(v);
  } else {
    context.Error("property is one of active, name, tag, layer");
  }
}

// A field of the target's first component of the named type (or the first with that field);
// "enabled" switches a behaviour at once, other fields wait for the pending pass.
void ObjectTreeBuilder::OverrideField(GameObject& target, const Json& entry, const Json& value, const Source& source,
                                      const IdTable& ids, ReadContext& context) {
  std::string componentName, fieldName;
  ReadMember(entry, "component", componentName, context);
  if (!ReadMember(entry, "field", fieldName, context)) return context.Error("an override names a property or a field");
  const TypeInfo* wanted = nullptr;
  if (!componentName.empty()) {
    std::string error;
    wanted = TypeRegistry::FindByName(componentName, &error);
    if (!wanted) {
      ReadContext::Member at(context, "component");
      return context.Error(error);
    }
  }
  Component* component = nullptr;
  const TypeInfo* type = nullptr;
  for (const auto& c : target.Components()) {
    const TypeInfo* info = TypeRegistry::TypeOf(*c);
    if (!info) continue;
    if (wanted ? info->IsOrDerives(wanted->type) : info->FindField(fieldName) != nullptr) {
      component = c.get();
      type = info;
      break;
    }
  }
  if (!component)
    return context.Error(target.Name() + " has no component " + (wanted ? wanted->fullName : "with field " + fieldName));
  if (fieldName == "enabled") {
    bool v = true;
    ReadContext::Member at(context, "value");
    content_detail::ReadValue(value, v, context);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) behaviour->SetEnabled(v);
    return;
  }
  const FieldInfo* field = type->FindField(fieldName);
  if (!field) {
    ReadContext::Member at(context, "field");
    return context.Error("unknown field '" + fieldName + "' of " + type->fullName);
  }
  pending_.push_back({component, type, field, &value, &source, &ids});
}

// ---- Writing --------------------------------------------------------------------------------

void AssignTreeIds(GameObject& root, WriteContext& context) {
  long long next = static_cast<long long>(context.ids.size()) + 1;
  root.ForEachInHierarchy([&](GameObject& go) {
    context.ids.emplace(&go, next++);
    for (const auto& c : go.Components()) context.ids.emplace(c.get(), next++);
  });
}

Json WriteObjectTree(GameObject& go, WriteContext& context) {
  Json out = Json::object();
  if (auto it = context.ids.find(&go); it != context.ids.end()) out["id"] = it->second;
  out["name"] = go.Name();
  out["tag"] = go.Tag();
  out["layer"] = go.Layer();
  out["active"] = go.ActiveSelf();
  out["static"] = go.IsStatic();
  Transform& transform = go.GetTransform();
  Json t = Json::object();
  const TypeInfo* transformType = TypeRegistry::TypeOf(transform);
  if (transformType && transformType->type != std::type_index(typeid(Transform))) t["type"] = transformType->fullName;
  if (auto it = context.ids.find(&transform); it != context.ids.end()) t["id"] = it->second;
  t["position"] = content_detail::WriteValue(transform.LocalPosition(), context);
  t["rotation"] = content_detail::WriteValue(transform.LocalRotation(), context);
  t["scale"] = content_detail::WriteValue(transform.LocalScale(), context);
  if (transformType && !transformType->AllFields().empty())
    t["fields"] = TypeRegistry::WriteFields(*transformType, static_cast<Component*>(&transform), context);
  out["transform"] = std::move(t);
  Json components = Json::array();
  for (const auto& c : go.Components()) {
    if (c.get() == &transform) continue;
    const TypeInfo* type = TypeRegistry::TypeOf(*c);
    if (!type || type->kind != TypeKind::Component) {
      Log::Warning("Not copied: " + c->ToString() + " has no registered type");
      continue;
    }
    Json entry = Json::object();
    entry["type"] = type->fullName;
    if (auto it = context.ids.find(c.get()); it != context.ids.end()) entry["id"] = it->second;
    if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) entry["enabled"] = behaviour->Enabled();
    entry["fields"] = TypeRegistry::WriteFields(*type, static_cast<Component*>(c.get()), context);
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  for (Transform* child : transform.Children()) children.push_back(WriteObjectTree(child->GetGameObject(), context));
  out["children"] = std::move(children);
  return out;
}

}  // namespace platform
