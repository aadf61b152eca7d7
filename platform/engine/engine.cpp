/*
 * Runs the frame and owns the scenes, game objects, subsystems and routine scheduler that take
 * part in it. Tick advances the clocks, then goes through input, starts, fixed steps, updates,
 * routines and late work, and finishes with destruction and list clean-up. Lifecycle changes meet
 * in SyncLifecycle, which compares a component's flags with its wanted state and delivers the
 * hooks that are due. Destruction delivers the last hooks first, then blanks the component's list
 * slots instead of erasing them, so a loop over those lists keeps its place until CompactLists
 * closes the gaps.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/scheduler.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
// With steps of 0.02 s, one frame simulates at most 1 s. The rest is dropped from the fixed clock,
// while time_.time still counts it.
constexpr int kMaxFixedStepsPerFrame = 50;
// Absorbs rounding in summed doubles: 0.1 added ten times gives slightly less than 1.0, yet must
// count as having reached it.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

// An exception is logged with the hook and component it came from and goes no further, so one
// failing component does not stop the rest of the frame.
template <typename F>
void Engine::Guarded(Component& component, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(what) + " of " + component.ToString());
  } catch (...) {
    Log::Exception(std::string(what) + " of " + component.ToString() + ": unknown exception");
  }
}

Engine::Engine() {
  if (g_current) throw std::logic_error("Only one engine can run at a time");
  g_current = this;
  routines_ = std::make_unique<RoutineScheduler>();
  activeScene_ = &CreateScene("Untitled");
  // Reactive timers measure from the live clocks and run in the routine pass.
  auto frame = [this] { return static_cast<std::int64_t>(time_.frameCount); };
  reactive::Schedulers::GameTime().Reset();
  // The lambdas capture this engine while the schedulers are reached through static functions, so
  // the destructor resets both. Inside a fixed step game time reads as fixedTime, otherwise as the
  // scaled time.
  reactive::Schedulers::GameTime().SetTimeSource(
      [this] { return time_.inFixedTimeStep ? time_.fixedTime : time_.time; }, frame);
  reactive::Schedulers::RealTime().Reset();
  reactive::Schedulers::RealTime().SetTimeSource([this] { return time_.realtimeSinceStartup; }, frame);
}

Engine::~Engine() {
  // Makes SyncLifecycle return at once and keeps UnloadSceneNow from choosing a new active scene.
  // OnDisable and OnDestroy still arrive, because TearDownComponent calls them directly.
  tearingDown_ = true;
  // Scenes go first so hooks still find the subsystems; the persistent scene goes last.
  std::vector<Scene*> order;
  // The pointers are collected beforehand because UnloadSceneNow erases from scenes_.
  for (auto& scene : scenes_)
    if (!scene->IsPersistent()) order.push_back(scene.get());
  if (persistentScene_) order.push_back(persistentScene_);
  for (Scene* scene : order) UnloadSceneNow(*scene);
  objects_.clear();
  routines_->StopEverything();
  reactive::Schedulers::GameTime().Reset();
  reactive::Schedulers::RealTime().Reset();
  while (!subsystems_.empty()) subsystems_.pop_back();
  routines_.reset();
  // Cleared last, so hooks and subsystem destructors run above still find this engine through
  // Current().
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("No engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- frame

void Engine::Tick(double dt) {
  // A negative step becomes an empty frame, so no clock runs backwards.
  if (dt < 0) dt = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  // Scaling touches game time and the fixed accumulator, not the unscaled clocks. With dt 0.1 and
  // timeScale 0.5, time gains 0.05 and unscaledTime 0.1. At timeScale 0 Update still runs, with a
  // deltaTime of 0.
  double scaled = dt * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;
  time_.fixedAccumulator += scaled;

  RunPhase(Phase::Input);
  // Lets components enabled since the last frame start before its first fixed step. The second
  // call, after the steps, does the same for those the steps enabled, ahead of Update.
  RunStarts();

  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // Whole steps are taken and the remainder carries over: with 0.05 accumulated and steps of 0.02,
  // two steps run and 0.01 waits for the next frame.
  while (time_.fixedAccumulator + kTimeEpsilon >= fixed) {
    time_.fixedAccumulator -= fixed;
    if (++steps > kMaxFixedStepsPerFrame) {
      // A frame this long would spiral; drop the backlog.
      time_.fixedAccumulator = 0;
      break;
    }
    RunFixedStep();
  }

  RunStarts();
  RunPhase(Phase::UIEvents);
  RunHookList<&Component::Update>(updateList_, "Update");
  onUpdate_.Invoke(time_.deltaTime);
  // Routines resume after Update and before LateUpdate, so late hooks see what both have changed.
  routines_->RunPass();
  reactive::Schedulers::GameTime().Advance(time_.time, static_cast<std::int64_t>(time_.frameCount));
  reactive::Schedulers::RealTime().Advance(time_.realtimeSinceStartup, static_cast<std::int64_t>(time_.frameCount));
  RunPhase(Phase::Tweens);
  RunPhase(Phase::Navigation);
  RunPhase(Phase::Animators);
  RunHookList<&Component::LateUpdate>(lateList_, "LateUpdate");
  onLateUpdate_.Invoke(time_.deltaTime);
  RunPhase(Phase::LateTick);
  RunPhase(Phase::Layout);
  RunPhase(Phase::Render);
  routines_->RunEndOfFrame();
  // Runs after rendering and end-of-frame routines, so an object marked during the frame lasts
  // until they are done. CompactLists follows because this pass leaves blanks in the lists.
  RunDestructionPass();
  RunPhase(Phase::AfterFrame);
  CompactLists();
}

void Engine::RunFixedStep() {
  time_.fixedTime += time_.fixedDeltaTime;
  // While this is set, the game-time scheduler's source returns fixedTime, which has already moved
  // on by one step.
  time_.inFixedTimeStep = true;
  RunHookList<&Component::FixedUpdate>(fixedList_, "FixedUpdate");
  onFixedUpdate_.Invoke(time_.fixedDeltaTime);
  RunPhase(Phase::PhysicsTweens);
  RunPhase(Phase::PhysicsSync);
  RunPhase(Phase::PhysicsSimulate);
  RunPhase(Phase::PhysicsWriteBack);
  RunPhase(Phase::PhysicsCallbacks);
  routines_->RunFixedStep();
  time_.inFixedTimeStep = false;
}

void Engine::AdvanceFrames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Tick(dt);
}

void Engine::AdvanceSeconds(double seconds, double dt) {
  // Measured on the unscaled clock, so a timeScale of 0 does not keep the loop from ending; dt
  // must be above 0 for that. One second at dt 0.25 takes four ticks, and the epsilon prevents a
  // fifth caused by rounding.
  double end = time_.unscaledTime + seconds - kTimeEpsilon;
  while (time_.unscaledTime < end) Tick(dt);
}

void Engine::RunStarts() {
  // A Start may enable components that queue their own, hence the rounds. The limit ends a chain
  // that keeps feeding itself, and what is left stays queued for the next call.
  for (int round = 0; round < 100 && !startQueue_.empty(); ++round) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& entry : queue) {
      // The lifeline is checked before the component pointer is used, since the component may have
      // been destroyed while queued.
      if (!entry.life->target) continue;
      Component* c = entry.component;
      c->startQueued_ = false;
      // A component disabled before its start is queued again by its next OnEnable.
      if (c->started_ || !c->enabledDelivered_) continue;
      // Set before the call, so a Start that throws is not tried again and the component still
      // gets its frame hooks.
      c->started_ = true;
      CallHook(*c, &Component::Start, "Start");
    }
  }
}

// Components added meanwhile are walked too; they have not started, so they are skipped.
template <void (Component::*Hook)()>
void Engine::RunHookList(std::vector<Component*>& list, const char* name) {
  // Walked by index with the size read afresh, because a hook that adds a component can make the
  // vector move its storage. A component destroyed meanwhile leaves a null slot.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabledDelivered_) continue;
    Guarded(*c, name, [c] { (c->*Hook)(); });
  }
}

void Engine::RunPhase(Phase phase) {
  // The count spares phases without handlers a walk over the whole handler list.
  if (phaseHandlerCounts_[static_cast<std::size_t>(phase)] == 0) return;
  // Handlers may add or remove handlers; walk the ones present now.
  std::vector<HandlerId> ids;
  for (auto& h : phaseHandlers_)
    if (h.phase == phase) ids.push_back(h.id);
  for (HandlerId id : ids) {
    // Looked up again by id, since an earlier handler may have removed this one or shifted its
    // position.
    auto it = std::find_if(phaseHandlers_.begin(), phaseHandlers_.end(), [&](const auto& h) { return h.id == id; });
    if (it == phaseHandlers_.end()) continue;
    // A copy, so a handler that removes itself does not destroy the function being run.
    auto handler = it->handler;
    try {
      handler();
    } catch (const std::exception& e) {
      Log::Exception(e, "Engine phase");
    }
  }
}

Engine::HandlerId Engine::AddPhaseHandler(Phase phase, std::function<void()> handler, int order) {
  PhaseHandler h{++lastHandlerId_, phase, order, std::move(handler)};
  // Keeps the vector sorted by phase, then order. The new handler goes before the first larger
  // one, so equal orders run as registered: adding order 0 to 0 and 10 puts it between them.
  auto pos = std::find_if(phaseHandlers_.begin(), phaseHandlers_.end(), [&](const PhaseHandler& other) {
    return other.phase > phase || (other.phase == phase && other.order > order);
  });
  phaseHandlers_.insert(pos, std::move(h));
  ++phaseHandlerCounts_[static_cast<std::size_t>(phase)];
  return lastHandlerId_;
}

void Engine::RemovePhaseHandler(HandlerId id) {
  // An id that is not present matches nothing here, so removing a handler twice leaves the counts
  // correct.
  for (const auto& h : phaseHandlers_)
    if (h.id == id) --phaseHandlerCounts_[static_cast<std::size_t>(h.phase)];
  phaseHandlers_.erase(
      std::remove_if(phaseHandlers_.begin(), phaseHandlers_.end(), [&](const auto& h) { return h.id == id; }),
      phaseHandlers_.end());
}

// ---------------------------------------------------------------- hooks

void Engine::CallHook(Component& component, void (Component::*hook)(), const char* hookName) {
  Guarded(component, hookName, [&] { (component.*hook)(); });
}

// Brings one component to the state its object and enabled flag ask for. Calling it again with
// nothing changed delivers nothing, so callers need not know which hooks are due.
void Engine::SyncLifecycle(Component& c) {
  if (suspendDepth_ > 0 || tearingDown_) return;
  if (c.IsDestroyed() || c.destroyDelivered_) return;
  GameObject& go = c.GetGameObject();
  if (go.ActiveInHierarchy() && !c.awakened_) {
    // Each flag is set before its hook, because the hook may come back here, for example through
    // SetEnabled, and must not be delivered twice.
    c.awakened_ = true;
    CallHook(c, &Component::Awake, "Awake");
    if (c.IsDestroyed() || c.destroyDelivered_) return;
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object.
  bool want = c.awakened_ && go.ActiveInHierarchy() && c.Enabled();
  if (want && !c.enabledDelivered_) {
    c.enabledDelivered_ = true;
    CallHook(c, &Component::OnEnable, "OnEnable");
    // Switching off and on again before the start finds startQueued_ set, so the queue holds one
    // entry for the component.
    if (!c.started_ && !c.startQueued_ && !c.IsDestroyed()) {
      c.startQueued_ = true;
      startQueue_.push_back({&c, c.GetLifeline()});
    }
  } else if (!want && c.enabledDelivered_) {
    c.enabledDelivered_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
  }
}

void Engine::RunLifecycle(GameObject& root) {
  if (suspendDepth_ > 0) return;
  // References are gathered before any hook runs, since hooks may add or destroy components. Ones
  // destroyed on the way are skipped below.
  std::vector<Ref<Component>> components;
  root.ForEachInHierarchy([&](GameObject& go) {
    for (auto& c : go.components_) components.emplace_back(c.get());
  });
  for (auto& c : components)
    if (c) SyncLifecycle(*c);
}

void Engine::RunLifecycle(Scene& scene) {
  for (GameObject* root : scene.GetRootObjects()) RunLifecycle(*root);
}

// Works in two passes: active flags are settled for the whole subtree, then hooks are delivered,
// so no hook sees a half-updated hierarchy.
void Engine::OnHierarchyActiveChanged(GameObject& root) {
  std::vector<Ref<GameObject>> changed;
  auto recompute = [&](auto& self, GameObject& go, bool parentActive) -> void {
    // An object is active when its own flag and its parent's state both are. Reactivating a root
    // therefore leaves a child that was switched off itself inactive.
    bool now = go.activeSelf_ && parentActive;
    if (now != go.activeInHierarchy_) {
      go.activeInHierarchy_ = now;
      changed.emplace_back(&go);
    }
    for (Transform* child : go.transform_->Children()) self(self, child->GetGameObject(), now);
  };
  Transform* parent = root.transform_->Parent();
  recompute(recompute, root, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
  // The flags above are updated even while hooks are suspended, so a later RunLifecycle sees the
  // right state.
  if (suspendDepth_ > 0 || tearingDown_) return;
  for (auto& ref : changed) {
    GameObject* go = ref.Get();
    if (!go) continue;
    std::vector<Ref<Component>> components;
    for (auto& c : go->components_) components.emplace_back(c.get());
    for (auto& c : components) {
      if (!c) continue;
      SyncLifecycle(*c);
      // The state is read again because the hooks may have changed it. Deactivating the object
      // ends the component's routines, whereas disabling the component alone leaves them running.
      if (c && !go->ActiveInHierarchy()) {
        routines_->StopAll(*c);
        c->calls_.clear();
      }
    }
  }
}

void Engine::SendToActive(const std::function<void(Component&)>& send, const char* what) {
  // The count is fixed up front, so components added by a receiver do not get this signal.
  // Disabled behaviours on active objects do get it, as only the object's state is tested.
  std::size_t count = allComponents_.size();
  for (std::size_t i = 0; i < count && i < allComponents_.size(); ++i) {
    if (!allComponents_[i].life || !allComponents_[i].life->target) continue;
    Component* c = allComponents_[i].component;
    if (!c->GetGameObject().ActiveInHierarchy()) continue;
    Guarded(*c, what, [&] { send(*c); });
  }
}

void Engine::SendApplicationPause(bool paused) {
  SendToActive([paused](Component& c) { c.OnApplicationPause(paused); }, "OnApplicationPause");
}
void Engine::SendApplicationFocus(bool focused) {
  SendToActive([focused](Component& c) { c.OnApplicationFocus(focused); }, "OnApplicationFocus");
}
void Engine::SendApplicationQuit() {
  SendToActive([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
}
void Engine::GoToBackground() {
  // Focus goes before the pause, and ComeToForeground undoes the two in reverse order.
  SendApplicationFocus(false);
  SendApplicationPause(true);
}
void Engine::ComeToForeground() {
  SendApplicationPause(false);
  SendApplicationFocus(true);
}

// ---------------------------------------------------------------- objects

void Engine::Register(GameObject& object, std::unique_ptr<GameObject> owned) {
  // The map takes ownership; erasing the entry in DestroyGameObjectNow is what frees the object.
  objects_.emplace(object.InstanceId(), std::move(owned));
}

std::uint64_t Engine::NextComponentsVersion() {
  // Shared by all engines in the process, so a version seen under one engine does not come up
  // again under the next.
  static std::uint64_t last = 0;
  return ++last;
}

void Engine::Register(Component& component) {
  allComponents_.push_back({&component, component.GetLifeline()});
  componentsVersion_ = NextComponentsVersion();
  if (dynamic_cast<Transform*>(&component)) return;  // transforms have no frame hooks
  const unsigned hooks = component.FrameHooks();
  std::vector<Component*>* lists[3] = {&fixedList_, &updateList_, &lateList_};
  const unsigned bits[3] = {Component::kFixedUpdateBit, Component::kUpdateBit, Component::kLateUpdateBit};
  for (int k = 0; k < 3; ++k) {
    if (!(hooks & bits[k])) continue;
    // Remembering the slot lets DropFromHookLists blank the entry without a search. If updateList_
    // already holds two components, the new one gets slot 2.
    component.hookSlots_[k] = static_cast<std::uint32_t>(lists[k]->size());
    lists[k]->push_back(&component);
  }
}

// Entries are set to null rather than erased, because erasing would shift the ones a running
// RunHookList has yet to reach.
void Engine::DropFromHookLists(Component& c) {
  std::vector<Component*>* lists[3] = {&fixedList_, &updateList_, &lateList_};
  for (int k = 0; k < 3; ++k) {
    if (c.hookSlots_[k] == Component::kNoSlot) continue;
    (*lists[k])[c.hookSlots_[k]] = nullptr;
    c.hookSlots_[k] = Component::kNoSlot;
  }
  listsDirty_ = true;
}

void Engine::DestroyDeferred(Object& target, float delaySeconds) {
  auto& life = target.lifeline_;
  // Due on scaled game time, so a delayed destruction waits while timeScale is 0. A negative delay
  // counts as none.
  double due = time_.time + std::max(0.0f, delaySeconds);
  // An immediate request after a delayed one still adds an entry: with one due in 5 s, the new one
  // fires first and the old one later finds its target gone.
  if (life->pendingDestroy && delaySeconds <= 0) {
    // Already marked for this frame's pass, or earlier: another call changes nothing.
    for (auto& p : pendingDestroy_)
      if (p.life == life && p.due <= due) return;
  }
  life->pendingDestroy = true;
  pendingDestroy_.push_back({life, due});
}

void Engine::RunDestructionPass() {
  // The lists keep their storage from frame to frame: freeing a large one in the middle of a
  // big teardown makes the allocator sweep every small block freed so far.
  std::vector<PendingDestroy> due = std::move(dueScratch_);
  // Hooks of dying objects may mark others, which go in the next round of the same pass. After 16
  // rounds the remainder waits for the next frame.
  for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
    due.clear();
    // Entries not yet due move to the front in their existing order, reusing the storage.
    std::size_t kept = 0;
    for (auto& p : pendingDestroy_) {
      if (p.due <= time_.time + kTimeEpsilon)
        due.push_back(std::move(p));
      else
        pendingDestroy_[kept++] = std::move(p);
    }
    pendingDestroy_.resize(kept);
    if (due.empty()) break;
    // The target is checked at its turn, since destroying an earlier entry may have taken this one
    // with it, as a child goes with its parent.
    for (auto& p : due)
      if (p.life->target) DestroyNow(*p.life->target);
  }
  due.clear();
  dueScratch_ = std::move(due);
}

void Engine::DestroyNow(Object& target) {
  if (target.IsDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(&target)) {
    DestroyGameObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the transform component is not allowed; destroy the game object instead.");
      return;
    }
    DestroyComponentNow(*c);
  }
}

// Delivers the last hooks and ends routines and subscriptions, but frees nothing; the callers do
// that afterwards.
void Engine::TearDownComponent(Component& c) {
  if (c.destroyDelivered_) return;
  c.GetLifeline()->pendingDestroy = true;
  if (c.enabledDelivered_) {
    c.enabledDelivered_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
  }
  // Set before OnDestroy, so a hook that destroys the same component again returns at the top of
  // this method.
  c.destroyDelivered_ = true;
  // A component never awakened never saw its object active; it gets no OnDestroy either.
  if (c.awakened_) CallHook(c, &Component::OnDestroy, "OnDestroy");
  // Comes after the hooks so that routines started from OnDisable or OnDestroy are stopped too.
  if (routines_) routines_->StopAll(c);
  c.calls_.clear();
  if (c.lifetime_) c.lifetime_->Dispose();
}

void Engine::DestroyGameObjectNow(GameObject& root) {
  if (root.IsDestroyed()) return;
  Ref<GameObject> rootRef(&root);
  std::vector<GameObject*> subtree;
  // Hooks may add children or components to a dying object; go round until nothing is new.
  for (int round = 0; round < 8; ++round) {
    subtree.clear();
    root.ForEachInHierarchy([&](GameObject& go) { subtree.push_back(&go); });
    bool any = false;
    for (GameObject* go : subtree) go->lifeline_->pendingDestroy = true;
    for (GameObject* go : subtree) {
      // Indexed because a hook may add components to this object while it is being walked.
      for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyDelivered_) continue;
        any = true;
        TearDownComponent(*c);
      }
    }
    if (!any || !rootRef) break;
  }
  if (!rootRef) return;
  subtree.clear();
  // Collected again, because hooks may have changed the hierarchy since the last round began.
  root.ForEachInHierarchy([&](GameObject& go) { subtree.push_back(&go); });
  root.transform_->DetachFromParent();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    for (auto& c : go->components_) {
      // List slots and lifelines are cleared before the erase below frees the object, so neither
      // is left pointing at freed memory.
      DropFromHookLists(*c);
      c->KillLifeline();
    }
    go->KillLifeline();
    objects_.erase(go->InstanceId());
  }
  listsDirty_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
  TearDownComponent(c);
  if (c.IsDestroyed()) return;
  DropFromHookLists(c);
  c.KillLifeline();
  // Comes after the slot and lifeline steps, which still need the component.
  c.GetGameObject().RemoveComponent(&c);
  listsDirty_ = true;
}

void Engine::CompactLists() {
  if (!listsDirty_) return;
  listsDirty_ = false;
  const std::size_t before = allComponents_.size();
  allComponents_.erase(std::remove_if(allComponents_.begin(), allComponents_.end(),
                                      [](const ComponentEntry& e) { return !e.life || !e.life->target; }),
                       allComponents_.end());
  // The version moves only when entries really went away, so blanked hook slots alone do not
  // change it.
  if (allComponents_.size() != before) componentsVersion_ = NextComponentsVersion();
  std::vector<Component*>* lists[3] = {&fixedList_, &updateList_, &lateList_};
  for (int k = 0; k < 3; ++k) {
    std::vector<Component*>& list = *lists[k];
    std::size_t kept = 0;
    for (Component* c : list) {
      if (!c) continue;
      // Slots must follow the entries as they move, or a later drop would blank the wrong
      // component. A list of A, null, B becomes A, B, and B's slot goes from 2 to 1.
      c->hookSlots_[k] = static_cast<std::uint32_t>(kept);
      list[kept++] = c;
    }
    list.resize(kept);
  }
}

// ---------------------------------------------------------------- scenes

Scene& Engine::CreateScene(std::string name) {
  // Scenes are held by pointer, so references handed out stay valid when the vector grows.
  scenes_.push_back(std::make_unique<Scene>(std::move(name), ++lastSceneHandle_));
  Scene& scene = *scenes_.back();
  if (!activeScene_) activeScene_ = &scene;
  return scene;
}

Scene* Engine::FindScene(std::string_view name) const {
  for (auto& scene : scenes_)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

Scene& Engine::ActiveScene() {
  // Covers the time after the last ordinary scene was unloaded: the next request makes a new one.
  if (!activeScene_) activeScene_ = &CreateScene("Untitled");
  return *activeScene_;
}

void Engine::SetActiveScene(Scene& scene) {
  // A request to activate the persistent scene is ignored.
  if (!scene.IsPersistent()) activeScene_ = &scene;
}

Scene& Engine::PersistentScene() {
  if (!persistentScene_) {
    // Built here and not through CreateScene, which would make it the active scene when there is
    // none.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", ++lastSceneHandle_));
    persistentScene_ = scenes_.back().get();
    persistentScene_->persistent_ = true;
  }
  return *persistentScene_;
}

void Engine::MakePersistent(GameObject& object) {
  Transform& root = object.GetTransform().Root();
  // Asking for a child moves the whole tree it belongs to, through its root.
  GameObject& rootObject = root.GetGameObject();
  Scene& persistent = PersistentScene();
  if (rootObject.scene_ == &persistent) return;
  root.DetachFromParent();
  rootObject.scene_ = &persistent;
  persistent.AddRoot(&rootObject);
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& scene : scenes_)
    if (scene->IsLoaded()) out.push_back(scene.get());
  return out;
}

Scene& Engine::CreationScene() { return creationScene_ ? *creationScene_ : ActiveScene(); }

void Engine::UnloadSceneNow(Scene& scene) {
  for (GameObject* root : scene.GetRootObjects()) DestroyGameObjectNow(*root);
  scene.loaded_ = false;
  // Moved out first, so a callback that touches the scene's own list does not disturb this loop.
  auto callbacks = std::move(scene.unloaded_);
  for (auto& callback : callbacks) {
    try {
      callback();
    } catch (const std::exception& e) {
      Log::Exception(e, "Scene unload of " + scene.Name());
    }
  }
  // The three pointers are cleared before the erase below frees the scene.
  if (activeScene_ == &scene) activeScene_ = nullptr;
  if (persistentScene_ == &scene) persistentScene_ = nullptr;
  if (creationScene_ == &scene) creationScene_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  if (!activeScene_ && !tearingDown_) {
    // The first remaining ordinary scene takes over. If there is none, the pointer stays null
    // until ActiveScene creates one.
    for (auto& s : scenes_)
      if (!s->IsPersistent()) {
        activeScene_ = s.get();
        break;
      }
  }
}

Engine::BuildScope::BuildScope(Engine& engine, Scene* target) : engine_(engine), previous_(engine.creationScene_) {
  // A null target keeps the current creation scene, so the scope then just suspends hooks.
  if (target) engine_.creationScene_ = target;
  ++engine_.suspendDepth_;
}

Engine::BuildScope::~BuildScope() {
  // A counter, so nested scopes hold hooks back until the outermost one ends. Ending it delivers
  // nothing by itself: the objects built still need RunLifecycle.
  --engine_.suspendDepth_;
  engine_.creationScene_ = previous_;
}

GameObject* Engine::FindObject(const std::function<bool(const GameObject&)>& test) const {
  for (auto& scene : scenes_) {
    for (GameObject* root : scene->GetRootObjects()) {
      GameObject* found = nullptr;
      root->ForEachInHierarchy([&](GameObject& go) {
        // The walk carries on after a match, so the found test keeps the first one. Inactive
        // objects are passed over.
        if (!found && go.ActiveInHierarchy() && test(go)) found = &go;
      });
      if (found) return found;
    }
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view name) const {
  return FindObject([name](const GameObject& go) { return go.Name() == name; });
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  return FindObject([tag](const GameObject& go) { return go.CompareTag(tag); });
}

}  // namespace platform
