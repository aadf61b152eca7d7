#include "platform/content/instantiate.h"

#include "platform/content/object_tree.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace platform {

namespace {
ObjectHook& Hook() {
  static ObjectHook hook;
  return hook;
}

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

void ApplyPose(GameObject& root, const Pose& source, const InstantiateParams& params) {
  Transform& t = root.GetTransform();
  if (params.position || params.rotation) {
    if (params.position) t.SetPosition(*params.position);
    if (params.rotation) t.SetRotation(*params.rotation);
    return;
  }
  if (params.parent && !params.keepWorldPose) return;
  t.SetPositionAndRotation(source.position, source.rotation);
  if (params.parent) {
    Vector3 parentScale = params.parent->LossyScale();
    auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    t.SetLocalScale({divide(source.scale.x, parentScale.x), divide(source.scale.y, parentScale.y),
                     divide(source.scale.z, parentScale.z)});
  } else {
    t.SetLocalScale(source.scale);
  }
}

Ref<GameObject> Finish(Engine& engine, GameObject* root, const InstantiateParams& params) {
  if (!root) return {};
  root->SetName(root->Name() + "(Clone)");
  Ref<GameObject> handle(root);
  if (Hook()) Hook()(*root);
  if (params.beforeLifecycle && handle) params.beforeLifecycle(*root);
  if (handle) engine.RunLifecycle(*root);
  return handle;
}
}  // namespace

void SetInstantiateHook(ObjectHook hook) { Hook() = std::move(hook); }
const ObjectHook& GetInstantiateHook() { return Hook(); }

Ref<GameObject> InstantiateTemplate(const Template& source, const InstantiateParams& params) {
  Engine& engine = Engine::Current();
  ContentErrors errors;
  GameObject* root = nullptr;
  {
    Engine::BuildScope scope(engine, nullptr);
    ObjectTreeBuilder builder(source.File(), errors);
    auto roots = builder.Build(source.Document()["objects"], params.parent);
    if (!roots.empty()) {
      root = roots.front();
      Transform& t = root->GetTransform();
      ApplyPose(*root, {t.LocalPosition(), t.LocalRotation(), t.LocalScale()}, params);
    }
  }
  errors.LogAll();
  return Finish(engine, root, params);
}

Ref<GameObject> InstantiateCopy(GameObject& original, const InstantiateParams& params, Object* find,
                                Object** counterpart) {
  Engine& engine = Engine::Current();
  if (original.IsDestroyed()) return {};
  std::vector<Ref<Object>> externals;
  std::vector<std::shared_ptr<void>> externalAssets;
  WriteContext writer;
  writer.externals = &externals;
  writer.externalAssets = &externalAssets;
  AssignTreeIds(original, writer);
  Json objects = Json::array();
  objects.push_back(WriteObjectTree(original, writer));
  Transform& source = original.GetTransform();
  Pose pose{source.Position(), source.Rotation(), source.LossyScale()};

  ContentErrors errors;
  GameObject* root = nullptr;
  {
    Engine::BuildScope scope(engine, nullptr);
    IdTable outside;
    outside.externals = &externals;
    outside.externalAssets = &externalAssets;
    ObjectTreeBuilder builder("copy of " + original.Name(), errors, &outside);
    auto roots = builder.Build(objects, params.parent);
    if (!roots.empty()) {
      root = roots.front();
      ApplyPose(*root, pose, params);
      if (find && counterpart) {
        auto it = writer.ids.find(find);
        *counterpart = it == writer.ids.end() ? nullptr : builder.Ids().Find(it->second);
      }
    }
  }
  errors.LogAll();
  return Finish(engine, root, params);
}

}  // namespace platform
