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
  struct Pending {
    Component* component;
    const TypeInfo* type;
    const FieldInfo* field;  // one overridden field, or null for the whole "fields" object
    const Json* json;
    std::string where;
    const IdTable* ids;
    const std::string* file;
  };

  GameObject* BuildObject(const Json& json, Transform* parent, std::string where, IdTable& ids,
                          const std::string* file, int depth);
  GameObject* BuildInstance(const Json& json, Transform* parent, std::string where, IdTable& ids,
                            const std::string* file, int depth);
  void ApplyObjectProperties(GameObject& go, const Json& json, ReadContext& context, bool isInstance);
  void ApplyOverrides(GameObject& root, const Json& overrides, std::string where, const IdTable& ids,
                      const std::string* file);
  void Register(IdTable& ids, const Json& json, Object& target, ReadContext& context);
  ReadContext ContextAt(const std::string* file, const std::string& where, const IdTable* ids);

  std::string file_;
  ContentErrors& errors_;
  const IdTable* outside_;
  std::deque<std::unique_ptr<IdTable>> scopes_;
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
