#pragma once

// Objects from the scene and template format, and live objects back to it.
//
// {"objects": [{"id": 1, "name": "Door", "tag": "Untagged", "layer": 0, "active": true, "static": false,
//   "transform": {"position": {"x": 0, "y": 1, "z": 0}, "euler": {"x": 0, "y": 90, "z": 0},
//                 "scale": {"x": 1, "y": 1, "z": 1}},
//   "components": [{"type": "Kordel.Script.Door", "id": 2, "enabled": true,
//                   "fields": {"_speed": 2.5, "_target": {"ref": 3}, "_config": {"guid": "..."}}}],
//   "children": [...]},
//  {"id": 7, "template": {"path": "Window/Shop"}, "name": "Shop", "transform": {...},
//   "overrides": [{"path": "Body/Title", "component": "Text", "field": "_text", "value": "Hi"},
//                 {"path": "Body", "property": "active", "value": false}]}]}

#include <deque>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/type_registry.h"

namespace platform {

class GameObject;
class Transform;

// Reading is split into named steps: BuildObject makes an object (MakeObject: transform and
// type, then its properties), adds its components (AddComponents) and builds its children
// (BuildChildren); BuildInstance makes a template instance and applies its overrides
// (ApplyOverrides); fields are read last (ReadPendingFields), once every object exists.
class ObjectTreeBuilder {
 public:
  ObjectTreeBuilder(std::string file, ContentErrors& errors, const IdTable* outside = nullptr);

  // Makes the objects of the array (at JSON pointer `where`) under `parent`, or as
  // roots of the engine's creation scene, then reads every field and reference. Call it
  // inside an Engine::BuildScope. What cannot be read is reported and skipped.
  std::vector<GameObject*> Build(const Json& objects, Transform* parent, std::string where = "/objects");
  // The ids of the built file itself.
  const IdTable& Ids() const { return *scopes_.front(); }

 private:
  // One document being read (the file, or a template it instantiates): error paths are found
  // in it from node addresses, only when there is an error.
  struct Source {
    const std::string* file;
    JsonAnchor anchor;
  };
  struct Pending {
    Component* component;
    const TypeInfo* type;
    const FieldInfo* field;  // one overridden field, or null for the whole "fields" object
    const Json* json;
    const Source* source;
    const IdTable* ids;
  };

  GameObject* BuildObject(const Json& json, Transform* parent, const Source& source, IdTable& ids, int depth);
  GameObject& MakeObject(const Json& json, Transform* parent, const Source& source, IdTable& ids,
                         ReadContext& context);
  void AddComponents(GameObject& go, const Json& list, const Source& source, IdTable& ids, ReadContext& context);
  void BuildChildren(GameObject& go, const Json& children, const Source& source, IdTable& ids,
                     ReadContext& context, int depth);
  GameObject* BuildInstance(const Json& json, Transform* parent, const Source& source, IdTable& ids, int depth);
  void ApplyObjectProperties(GameObject& go, const Json& json, ReadContext& context, bool isInstance);
  void ApplyOverrides(GameObject& root, const Json& overrides, const Source& source, const IdTable& ids);
  void OverrideProperty(GameObject& target, const std::string& property, const Json& value, ReadContext& context);
  void OverrideField(GameObject& target, const Json& entry, const Json& value, const Source& source,
                     const IdTable& ids, ReadContext& context);
  void ReadPendingFields();
  void Register(IdTable& ids, const Json& json, Object& target, ReadContext& context);
  const Source& AddSource(const std::string& file, const Json& root, std::string path);

  std::string file_;
  ContentErrors& errors_;
  const IdTable* outside_;
  std::deque<std::unique_ptr<IdTable>> scopes_;
  std::deque<Source> sources_;
  std::vector<Pending> pending_;
  // Templates whose documents pending reads point into.
  std::vector<std::shared_ptr<Template>> held_;
};

// A live tree in the same format. Ids are given in pre-order (objects and components);
// references leaving the tree go to the context's externals.
Json WriteObjectTree(GameObject& root, WriteContext& context);
// Gives ids to the tree in pre-order, from 1; call before WriteObjectTree.
void AssignTreeIds(GameObject& root, WriteContext& context);

}  // namespace platform
