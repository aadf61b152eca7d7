#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace platform {

class RoutineScheduler;

// Frame phases other layers hook into, in the order a frame runs them. The fixed-step ones
// run once per fixed step.
enum class Phase {
  Input,
  // fixed step, after FixedUpdate
  PhysicsTweens,
  PhysicsSync,
  PhysicsSimulate,
  PhysicsWriteBack,
  PhysicsCallbacks,
  // frame
  UIEvents,
  Tweens,
  Navigation,
  Animators,
  LateTick,
  Layout,
  Render,
  AfterFrame,
};

// A subsystem owned by the engine (physics world, tween manager...), made on first use and
// destroyed after every object when the engine goes.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
};

// The frame loop and the object world. One engine runs at a time; the game's static facades
// (Time, Object::Destroy, GameObject::Create) act on it.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame of dt seconds of real time.
  void Tick(double dt);
  void AdvanceFrames(int frames, double dt = 1.0 / 60.0);
  // Frames of dt until at least `seconds` of unscaled time have passed.
  void AdvanceSeconds(double seconds, double dt = 1.0 / 60.0);

  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  RoutineScheduler& Routines() { return *routines_; }

  // Scenes.
  Scene& CreateScene(std::string name);
  Scene* FindScene(std::string_view name) const;
  Scene& ActiveScene();
  void SetActiveScene(Scene& scene);
  // "DontDestroyOnLoad": single-mode loads never unload it.
  Scene& PersistentScene();
  // Moves the object's root into the persistent scene.
  void MakePersistent(GameObject& object);
  std::vector<Scene*> LoadedScenes() const;
  // Destroys every object of the scene at once, then removes it.
  void UnloadSceneNow(Scene& scene);
  // Where new root objects go; the active scene when unset.
  Scene& CreationScene();

  // While a build scope lives, new roots go to its scene and no lifecycle hook runs; call
  // RunLifecycle on the built roots afterwards (after injection).
  class BuildScope {
   public:
    BuildScope(Engine& engine, Scene* target);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
    Scene* previous_;
  };
  bool LifecycleSuspended() const { return suspendDepth_ > 0; }
  // Awake then OnEnable, component by component in pre-order, for what is active in hierarchy.
  void RunLifecycle(GameObject& root);
  void RunLifecycle(Scene& scene);

  // All components of type T in the loaded scenes, in instance-id order.
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitOfType<T>(includeInactive, [&](T* t) {
      out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T>
  T* FindFirstObjectOfType(bool includeInactive = false) const {
    T* first = nullptr;
    VisitOfType<T>(includeInactive, [&](T* t) {
      first = t;
      return false;
    });
    return first;
  }
  // Objects by name in the loaded scenes (active only), pre-order per scene.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // The first active object in the loaded scenes, pre-order per scene, that the test accepts.
  GameObject* FindObject(const std::function<bool(const GameObject&)>& test) const;

  // Application signals (components on active objects, instance-id order).
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  // Focus(false), then Pause(true); and back: Pause(false), then Focus(true).
  void GoToBackground();
  void ComeToForeground();
  void SendLowMemory() { lowMemory_.Invoke(); }
  CallbackList<>& OnLowMemory() { return lowMemory_; }

  // Phase handlers run in (order, registration) order.
  using HandlerId = std::uint64_t;
  HandlerId AddPhaseHandler(Phase phase, std::function<void()> handler, int order = 0);
  void RemovePhaseHandler(HandlerId id);
  // Frame-phase streams: called after the phase's hooks with the phase delta.
  CallbackList<float>& OnFixedUpdate() { return onFixedUpdate_; }
  CallbackList<float>& OnUpdate() { return onUpdate_; }
  CallbackList<float>& OnLateUpdate() { return onLateUpdate_; }

  template <typename T>
  T& Subsystem() {
    auto key = std::type_index(typeid(T));
    for (auto& [type, system] : subsystems_)
      if (type == key) return static_cast<T&>(*system);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    subsystems_.emplace_back(key, std::move(made));
    return ref;
  }
  template <typename T>
  T* FindSubsystem() const {
    auto key = std::type_index(typeid(T));
    for (auto& [type, system] : subsystems_)
      if (type == key) return static_cast<T*>(system.get());
    return nullptr;
  }

  // Object plumbing used by GameObject, Component and Object.
  std::uint64_t NextInstanceId() { return ++lastInstanceId_; }
  void Register(GameObject& object, std::unique_ptr<GameObject> owned);
  void Register(Component& component);
  void SyncLifecycle(Component& component);
  void OnHierarchyActiveChanged(GameObject& root);
  void DestroyDeferred(Object& target, float delaySeconds);
  void DestroyNow(Object& target);
  void CallHook(Component& component, void (Component::*hook)(), const char* hookName);

 private:
  // Calls visit with each live component of type T in instance-id order until it answers false.
  template <typename T, typename Visit>
  void VisitOfType(bool includeInactive, Visit&& visit) const {
    for (std::size_t i : IndicesOfType<T>()) {
      const auto& entry = allComponents_[i];
      if (!entry.life->target) continue;
      Component& component = *entry.component;
      if (!includeInactive && !component.GetGameObject().ActiveInHierarchy()) continue;
      if (!visit(ComponentCast<T>(&component))) return;
    }
  }
  // Where the components of type T sit in allComponents_, found again whenever that list
  // changes: the UI looks up its canvases and event system every frame among all components.
  template <typename T>
  const std::vector<std::size_t>& IndicesOfType() const {
    static struct {
      std::uint64_t version = 0;
      std::vector<std::size_t> at;
    } index;
    if (index.version != componentsVersion_) {
      index.at.clear();
      for (std::size_t i = 0; i < allComponents_.size(); ++i)
        if (allComponents_[i].life->target && ComponentCast<T>(allComponents_[i].component)) index.at.push_back(i);
      index.version = componentsVersion_;
    }
    return index.at;
  }
  // Rises with every change of allComponents_, across engines too, so an index of an earlier
  // engine never passes for this one's.
  static std::uint64_t NextComponentsVersion();

  // Runs f, logging what escapes it with the component's type and object names.
  template <typename F>
  void Guarded(Component& component, const char* what, F&& f);

  struct ComponentEntry {
    Component* component;
    std::shared_ptr<Lifeline> life;
  };
  struct PendingDestroy {
    std::shared_ptr<Lifeline> life;
    double due;
  };
  struct PhaseHandler {
    HandlerId id;
    Phase phase;
    int order;
    std::function<void()> handler;
  };

  void RunPhase(Phase phase);
  void RunStarts();
  void RunFixedStep();
  template <void (Component::*Hook)()>
  void RunHookList(std::vector<Component*>& list, const char* name);
  void DropFromHookLists(Component& component);
  void RunDestructionPass();
  void DestroyGameObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void TearDownComponent(Component& component);
  void CompactLists();
  void SendToActive(const std::function<void(Component&)>& send, const char* what);

  TimeState time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::uint64_t lastInstanceId_ = 0;
  int lastSceneHandle_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  Scene* creationScene_ = nullptr;
  int suspendDepth_ = 0;

  std::map<std::uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<ComponentEntry> allComponents_;
  std::uint64_t componentsVersion_ = NextComponentsVersion();
  // The frame hooks' callees, in registration order; a destroyed component's slot reads null
  // until the end-of-frame compaction (Component::hookSlots_ say where it sits).
  std::vector<Component*> fixedList_, updateList_, lateList_;
  std::vector<ComponentEntry> startQueue_;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<PendingDestroy> dueScratch_;  // the destruction pass's, kept for its storage
  bool listsDirty_ = false;

  std::vector<PhaseHandler> phaseHandlers_;
  // Handlers per phase, so that a phase nobody hooks costs nothing.
  std::array<int, static_cast<std::size_t>(Phase::AfterFrame) + 1> phaseHandlerCounts_{};
  HandlerId lastHandlerId_ = 0;
  CallbackList<float> onFixedUpdate_, onUpdate_, onLateUpdate_;
  CallbackList<> lowMemory_;

  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSubsystem>>> subsystems_;
  bool tearingDown_ = false;
};

}  // namespace platform
