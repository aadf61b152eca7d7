#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace platform::animation {

namespace {

constexpr float kEpsilon = 1e-5f;
// A long frame on a short looping clip still fires each loop's events, up to this many loops.
constexpr int kMaxLoopsPerUpdate = 8;

// Names seen by StringToHash, so warnings and call records can name a hash.
std::unordered_map<int, std::string>& HashNames() {
  static std::unordered_map<int, std::string> names;
  return names;
}

std::string NameOfHash(int hash) {
  auto& names = HashNames();
  auto it = names.find(hash);
  return it == names.end() ? std::to_string(hash) : it->second;
}

// Runs one callback of game code; a throw is logged with what was called and on what.
// `callee` names what was called; it is only asked for when something was thrown.
template <typename Name, typename F>
void Guarded(const Animator& animator, const char* what, Name&& callee, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(what) + " of " + callee() + " on " + animator.ToString());
  } catch (...) {
    Log::Exception(std::string(what) + " of " + callee() + " on " + animator.ToString() + ": unknown exception");
  }
}

// Runs the animators of the engine in instance-id order in the animator phase.
class AnimatorSystem final : public EngineSubsystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {
    handler_ = engine_.AddPhaseHandler(Phase::Animators, [this] { Run(); });
  }
  ~AnimatorSystem() override { engine_.RemovePhaseHandler(handler_); }

  void Add(Animator& animator) {
    if (running_) {
      added_.push_back(&animator);
      return;
    }
    Insert(animator);
  }
  void Remove(Animator& animator) {
    std::erase(added_, &animator);
    auto it = std::find(list_.begin(), list_.end(), &animator);
    if (it == list_.end()) return;
    if (running_) {
      *it = nullptr;  // compacted after the pass
      dirty_ = true;
    } else {
      list_.erase(it);
    }
  }

 private:
  void Insert(Animator& animator) {
    auto at = std::lower_bound(list_.begin(), list_.end(), animator.InstanceId(),
                               [](const Animator* a, std::uint64_t id) { return a && a->InstanceId() < id; });
    if (at != list_.end() && *at == &animator) return;
    list_.insert(at, &animator);
  }
  void Run() {
    const TimeState& time = engine_.GetTime();
    running_ = true;
    for (std::size_t i = 0; i < list_.size(); ++i) {
      Animator* animator = list_[i];
      if (!animator || !animator->IsActiveAndEnabled()) continue;
      animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                                : time.deltaTime);
    }
    running_ = false;
    if (dirty_) std::erase(list_, nullptr);
    dirty_ = false;
    for (Animator* animator : std::exchange(added_, {})) Insert(*animator);
  }

  Engine& engine_;
  Engine::HandlerId handler_ = 0;
  std::vector<Animator*> list_;
  std::vector<Animator*> added_;
  bool running_ = false;
  bool dirty_ = false;
};

}  // namespace

// ---------------------------------------------------------------- state info

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int hash = Animator::StringToHash(name);
  return valid && (hash == shortNameHash || hash == fullPathHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return valid && Animator::StringToHash(tag) == tagHash; }

// ---------------------------------------------------------------- bound state machine

struct Animator::Param {
  int hash;
  AnimatorControllerParameterType type;
  float f = 0;
  int i = 0;
  bool b = false;
};

struct Animator::Playback {
  int state = -1;
  float time = 0;      // normalised
  float previous = 0;  // normalised time before the last advance
};

struct Animator::PlayRequest {
  int state;
  bool fade;
  bool fixed;
  float duration;
  float offset;  // normalised
  bool keepIfPlaying;
};

namespace {

struct Condition {
  int param;  // index into the parameters, -1 when the controller lacks it (never holds)
  AnimatorConditionMode mode;
  float threshold;
};

struct Transition {
  int destination;
  std::vector<Condition> conditions;
  bool hasExitTime;
  float exitTime;
  bool fixed;
  float duration;
  float offset;
  bool canTransitionToSelf;
};

struct State {
  std::string name;
  int shortHash, fullHash, tagHash;
  float length;
  float speed;
  bool loop;
  const AnimationClip* clip;
  std::vector<Transition> transitions;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

}  // namespace

struct Animator::Bound {
  std::shared_ptr<AnimatorController> source;
  std::vector<Param> params;
  struct Layer {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> any;
    int defaultState = -1;
    float weight = 1;
    bool started = false;
    Playback current, next;
    bool inTransition = false;
    float elapsed = 0, duration = 0;  // seconds
    std::optional<PlayRequest> pending;
  };
  std::vector<Layer> layers;
  bool hasRootMotion = false;

  int FindState(const Layer& layer, int hash) const {
    for (std::size_t s = 0; s < layer.states.size(); ++s)
      if (layer.states[s].shortHash == hash || layer.states[s].fullHash == hash) return static_cast<int>(s);
    return -1;
  }
  int ParamIndex(const std::string& name) const {
    int hash = StringToHash(name);
    for (std::size_t p = 0; p < params.size(); ++p)
      if (params[p].hash == hash) return static_cast<int>(p);
    return -1;
  }
  std::vector<Transition> BindTransitions(const Layer& layer, const std::vector<AnimatorStateTransition>& list,
                                          const std::string& owner) const {
    std::vector<Transition> out;
    for (const auto& t : list) {
      int destination = FindState(layer, StringToHash(t.destination));
      if (destination < 0) {
        Log::Warning("Animator controller '" + source->AssetName() + "': transition from " + owner +
                     " to unknown state '" + t.destination + "' is ignored");
        continue;
      }
      Transition bound{destination, {}, t.hasExitTime, t.exitTime, t.hasFixedDuration, t.duration, t.offset,
                       t.canTransitionToSelf};
      for (const auto& c : t.conditions) bound.conditions.push_back({ParamIndex(c.parameter), c.mode, c.threshold});
      out.push_back(std::move(bound));
    }
    return out;
  }
};

Animator::Bound* Animator::EnsureBound() {
  const std::shared_ptr<AnimatorController>& source = controller.Shared();
  if (!source) {
    bound_.reset();
    return nullptr;
  }
  if (bound_ && bound_->source == source) return bound_.get();
  ++rebuilds_;
  auto bound = std::make_shared<Bound>();
  bound->source = source;
  for (const auto& p : source->parameters)
    bound->params.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  for (const auto& layerData : source->layers) {
    Bound::Layer layer;
    layer.name = layerData.name;
    layer.weight = layerData.defaultWeight;
    for (const auto& s : layerData.states) {
      const AnimationClip* clip = source->FindClip(s.clip);
      float length = clip && clip->length > kEpsilon ? clip->length : 1.0f;
      if (clip && (clip->rootVelocity.SqrMagnitude() > 0 || clip->rootAngularSpeed != 0)) bound->hasRootMotion = true;
      layer.states.push_back({s.name, StringToHash(s.name), StringToHash(layerData.name + "." + s.name),
                              StringToHash(s.tag), length, s.speed, s.loop, clip, {}, s.behaviours.Make()});
    }
    // Transitions name states, so they are bound once every state of the layer is known.
    for (std::size_t s = 0; s < layerData.states.size(); ++s)
      layer.states[s].transitions =
          bound->BindTransitions(layer, layerData.states[s].transitions, "'" + layerData.states[s].name + "'");
    layer.any = bound->BindTransitions(layer, layerData.anyStateTransitions, "any state");
    layer.defaultState = layerData.defaultState.empty() ? (layer.states.empty() ? -1 : 0)
                                                        : bound->FindState(layer, StringToHash(layerData.defaultState));
    bound->layers.push_back(std::move(layer));
  }
  bound_ = std::move(bound);
  return bound_.get();
}

// ---------------------------------------------------------------- stepping

// One update of one animator, step by step. Every step that calls game code answers false
// when the animator went away or was rebuilt meanwhile; the update then stops at once.
class Animator::Stepper {
 public:
  // Holds the machine it steps: a callback that rebuilds the animator leaves it intact.
  Stepper(Animator& animator, float dt)
      : a_(animator), self_(&animator), bound_(animator.bound_), rebuilds_(animator.rebuilds_), dt_(dt) {}

  bool Layer(int index) {
    layer_ = index;
    Bound::Layer& L = Lay();
    if (!L.started) {
      L.started = true;
      if (L.defaultState >= 0) {
        L.current = {L.defaultState, 0, 0};
        if (!Enter(L.current)) return false;
      }
    }
    if (Lay().pending) {
      PlayRequest request = *Lay().pending;
      Lay().pending.reset();
      if (!Apply(request)) return false;
    }
    if (Lay().current.state < 0) return true;
    Advance(Lay().current);
    if (Lay().inTransition) {
      Advance(Lay().next);
      Lay().elapsed += std::fabs(dt_);
    }
    if (!Run(Lay().current)) return false;
    if (Lay().inTransition && !Run(Lay().next)) return false;
    if (Lay().inTransition && Lay().elapsed + kEpsilon >= Lay().duration && !Complete()) return false;
    if (!Lay().inTransition) return Evaluate();
    return true;
  }

  // Root motion of the base layer's states, blended through a transition.
  void RootMotion(Vector3& localDelta, float& degrees) const {
    const Bound::Layer& L = bound_->layers.front();
    auto add = [&](const Playback& p, float weight) {
      if (p.state < 0) return;
      const State& s = L.states[static_cast<std::size_t>(p.state)];
      if (!s.clip) return;
      float seconds = dt_ * s.speed * weight;
      localDelta = localDelta + s.clip->rootVelocity * seconds;
      degrees += s.clip->rootAngularSpeed * seconds;
    };
    float w = L.inTransition && L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 0.0f;
    add(L.current, 1 - w);
    if (L.inTransition) add(L.next, w);
  }

  bool Intact() const { return self_ && a_.rebuilds_ == rebuilds_; }

 private:
  Bound::Layer& Lay() const { return bound_->layers[static_cast<std::size_t>(layer_)]; }
  const State& StateOf(const Playback& p) const { return Lay().states[static_cast<std::size_t>(p.state)]; }

  void Advance(Playback& p) const {
    const State& s = StateOf(p);
    p.previous = p.time;
    p.time += dt_ * s.speed / s.length;
  }

  template <typename F>
  bool EachBehaviour(const Playback& p, const char* what, F&& call) {
    const auto& behaviours = StateOf(p).behaviours;
    if (behaviours.empty()) return true;
    AnimatorStateInfo info = a_.InfoOf(layer_, p);
    for (const auto& b : behaviours) {
      Guarded(
          a_, what,
          [&] {
            const auto& behaviour = *b;
            return TypeNames::Of(typeid(behaviour)).shortName;
          },
          [&] { call(*b, info); });
      if (!Intact()) return false;
    }
    return true;
  }
  bool Enter(const Playback& p) {
    return EachBehaviour(p, "OnStateEnter", [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
      b.OnStateEnter(a_, info, layer_);
    });
  }
  bool Exit(const Playback& p) {
    return EachBehaviour(p, "OnStateExit", [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
      b.OnStateExit(a_, info, layer_);
    });
  }

  // Clip events passed by the last advance, then the state's update callbacks.
  bool Run(const Playback& p) {
    const State& s = StateOf(p);
    if (s.clip && !s.clip->events.empty() && p.time > p.previous) {
      const std::vector<AnimationEvent>& events = s.clip->events;
      const std::string& clipName = s.clip->name;
      float from = p.previous, to = p.time;
      int first = s.loop ? static_cast<int>(std::floor(from)) : 0;
      int last = s.loop ? std::min(static_cast<int>(std::floor(to)), first + kMaxLoopsPerUpdate) : 0;
      for (int loop = first; loop <= last; ++loop)
        for (const auto& e : events) {
          float at = static_cast<float>(loop) + e.time;
          if (at >= from && at < to && !Fire(e, clipName)) return false;
        }
    }
    return EachBehaviour(p, "OnStateUpdate", [&](StateMachineBehaviour& b, const AnimatorStateInfo& info) {
      b.OnStateUpdate(a_, info, layer_);
    });
  }

  bool Fire(const AnimationEvent& e, const std::string& clip) {
    std::vector<Ref<Component>> components;
    for (const auto& c : a_.GetGameObject().Components()) components.emplace_back(c.get());
    int receivers = 0;
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      const OperationInfo* op = TypeRegistry::FindOperation(*c, e.functionName);
      if (!op) continue;
      ++receivers;
      OpArg arg;
      switch (op->arg) {
        case ArgKind::None: break;
        case ArgKind::Int: arg = e.intParameter; break;
        case ArgKind::Float: arg = e.floatParameter; break;
        case ArgKind::Bool: arg = e.intParameter != 0; break;
        case ArgKind::String: arg = e.stringParameter; break;
        case ArgKind::Object: arg = Ref<Object>(); break;
      }
      Guarded(a_, "Animation event", [&] { return e.functionName + " of " + c->ToString(); },
              [&] { op->invoke(*c, arg); });
      if (!Intact()) return false;
    }
    if (receivers == 0)
      a_.WarnOnce(StringToHash(clip + "/" + e.functionName),
                  "Animation event '" + e.functionName + "' of clip '" + clip + "' has no receiver on " + a_.ToString());
    return true;
  }

  bool Apply(const PlayRequest& r) {
    Bound::Layer& L = Lay();
    if (r.keepIfPlaying && !L.inTransition && L.current.state == r.state) return true;
    if (L.inTransition && !Complete()) return false;
    const State& target = Lay().states[static_cast<std::size_t>(r.state)];
    float seconds = r.fixed ? r.duration : r.duration * target.length / std::max(std::fabs(target.speed), kEpsilon);
    if (!r.fade || seconds <= 0) return SwitchTo(r.state, r.offset);
    return Begin(r.state, seconds, r.offset);
  }

  bool SwitchTo(int state, float offset) {
    Playback old = Lay().current;
    Lay().current = {state, offset, offset};
    if (old.state >= 0 && !Exit(old)) return false;
    return Enter(Lay().current);
  }

  bool Begin(int state, float seconds, float offset) {
    Bound::Layer& L = Lay();
    L.next = {state, offset, offset};
    L.inTransition = true;
    L.elapsed = 0;
    L.duration = seconds;
    return Enter(L.next);
  }

  bool Complete() {
    Bound::Layer& L = Lay();
    Playback old = L.current;
    L.current = L.next;
    L.next = {};
    L.inTransition = false;
    L.elapsed = L.duration = 0;
    return Exit(old);
  }

  static bool ExitReached(const State& s, const Playback& p, float exitTime) {
    if (!s.loop || exitTime >= 1) return p.time >= exitTime;
    // A looping state leaves at that point of whichever loop it is in.
    return p.time > p.previous && std::floor(p.time - exitTime) > std::floor(p.previous - exitTime);
  }

  bool ConditionsHold(const Transition& t) const {
    const auto& params = bound_->params;
    for (const auto& c : t.conditions) {
      if (c.param < 0) return false;
      const Param& p = params[static_cast<std::size_t>(c.param)];
      float value = p.type == AnimatorControllerParameterType::Float ? p.f
                    : p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i)
                                                                     : (p.b ? 1.0f : 0.0f);
      bool holds = false;
      switch (c.mode) {
        case AnimatorConditionMode::If: holds = value != 0; break;
        case AnimatorConditionMode::IfNot: holds = value == 0; break;
        case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
        case AnimatorConditionMode::Less: holds = value < c.threshold; break;
        case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
      }
      if (!holds) return false;
    }
    return true;
  }

  bool Holds(const Transition& t, const Playback& from) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    if (t.hasExitTime && !ExitReached(StateOf(from), from, t.exitTime)) return false;
    return ConditionsHold(t);
  }

  // Any-state transitions first, then the current state's own, in list order.
  bool Evaluate() {
    const Bound::Layer& L = Lay();
    for (const auto& t : L.any) {
      if (!t.canTransitionToSelf && t.destination == L.current.state) continue;
      if (!t.conditions.empty() && ConditionsHold(t)) return Fire(t);
    }
    for (const auto& t : StateOf(L.current).transitions)
      if (Holds(t, L.current)) return Fire(t);
    return true;
  }

  bool Fire(const Transition& t) {
    auto& params = bound_->params;
    for (const auto& c : t.conditions)
      if (c.param >= 0 && params[static_cast<std::size_t>(c.param)].type == AnimatorControllerParameterType::Trigger)
        params[static_cast<std::size_t>(c.param)].b = false;
    const State& source = StateOf(Lay().current);
    float seconds = t.fixed ? t.duration : t.duration * source.length / std::max(std::fabs(source.speed), kEpsilon);
    int destination = t.destination;
    float offset = t.offset;
    if (seconds <= 0) return SwitchTo(destination, offset);
    return Begin(destination, seconds, offset);
  }

  Animator& a_;
  Ref<Animator> self_;
  std::shared_ptr<Bound> bound_;
  std::uint64_t rebuilds_;
  float dt_;
  int layer_ = 0;
};

void Animator::Advance(float deltaTime) {
  if (!EnsureBound()) return;
  Stepper stepper(*this, deltaTime * speed);
  deltaPosition_ = Vector3::Zero();
  deltaRotation_ = Quaternion::Identity();
  std::size_t layers = bound_->layers.size();
  for (std::size_t i = 0; i < layers; ++i)
    if (!stepper.Layer(static_cast<int>(i))) return;
  if (!bound_->hasRootMotion || layers == 0) return;

  Vector3 local{};
  float degrees = 0;
  stepper.RootMotion(local, degrees);
  Transform& transform = GetTransform();
  deltaPosition_ = transform.Rotation() * local;
  deltaRotation_ = Quaternion::AngleAxis(degrees, Vector3::Up());
  std::vector<Ref<Component>> components;
  for (const auto& c : GetGameObject().Components())
    if (c.get() != this) components.emplace_back(c.get());
  Vector3 dp = deltaPosition_;
  Quaternion dr = deltaRotation_;
  for (auto& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    Guarded(*this, "OnRootMotion", [&] { return c->ToString(); }, [&] { c->OnRootMotion(dp, dr); });
    if (!stepper.Intact()) return;
  }
  if (applyRootMotion) transform.SetPositionAndRotation(transform.Position() + dp, dr * transform.Rotation());
}

// ---------------------------------------------------------------- component

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
  // FNV-1a, 32 bits: stable across runs and machines.
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  int hash = static_cast<int>(h);
  auto& names = HashNames();
  if (names.find(hash) == names.end()) names.emplace(hash, std::string(name));
  return hash;
}

void Animator::SetController(std::shared_ptr<AnimatorController> replacement) {
  controller = AssetRef<AnimatorController>(std::move(replacement));
  Rebind();
}

void Animator::Rebind() {
  bound_.reset();
  ++rebuilds_;
}

void Animator::OnEnable() { Engine::Current().Subsystem<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
  if (auto* system = Engine::Current().FindSubsystem<AnimatorSystem>()) system->Remove(*this);
  if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::WarnOnce(int hash, const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return;
  warned_.push_back(hash);
  Log::Warning(text);
}

std::string AnimatorCall::Name() const { return NameOfHash(hash); }

void Animator::Record(AnimatorCall::Kind kind, int hash, int layer, float value, float duration) {
  calls_.push_back({kind, hash, layer, value, duration, Engine::Current().GetTime().frameCount});
  if (calls_.size() > kCallHistory) calls_.pop_front();
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::FindParam(int hash, AnimatorControllerParameterType type) {
  Bound* b = EnsureBound();
  if (!b) {
    WarnOnce(0, ToString() + " has no animator controller");
    return nullptr;
  }
  for (auto& p : b->params) {
    if (p.hash != hash) continue;
    if (p.type == type) return &p;
    WarnOnce(hash, "Parameter '" + NameOfHash(hash) + "' of " + ToString() + " is of another type");
    return nullptr;
  }
  WarnOnce(hash, "Parameter '" + NameOfHash(hash) + "' does not exist in the controller of " + ToString());
  return nullptr;
}

bool Animator::HasParameter(int hash) {
  Bound* b = EnsureBound();
  return b && std::any_of(b->params.begin(), b->params.end(), [&](const Param& p) { return p.hash == hash; });
}

void Animator::SetBool(int hash, bool value) {
  Record(AnimatorCall::Kind::SetBool, hash, -1, value ? 1.0f : 0.0f, 0);
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(int hash) {
  Param* p = FindParam(hash, AnimatorControllerParameterType::Bool);
  return p && p->b;
}
void Animator::SetInteger(int hash, int value) {
  Record(AnimatorCall::Kind::SetInteger, hash, -1, static_cast<float>(value), 0);
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Int)) p->i = value;
}
int Animator::GetInteger(int hash) {
  Param* p = FindParam(hash, AnimatorControllerParameterType::Int);
  return p ? p->i : 0;
}
void Animator::SetFloat(int hash, float value) {
  Record(AnimatorCall::Kind::SetFloat, hash, -1, value, 0);
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Float)) p->f = value;
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  int hash = StringToHash(name);
  Param* p = FindParam(hash, AnimatorControllerParameterType::Float);
  float next = value;
  if (p && dampTime > 0) next = p->f + (value - p->f) * std::clamp(deltaTime / dampTime, 0.0f, 1.0f);
  SetFloat(hash, next);
}
float Animator::GetFloat(int hash) {
  Param* p = FindParam(hash, AnimatorControllerParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetTrigger(int hash) {
  Record(AnimatorCall::Kind::SetTrigger, hash, -1, 1, 0);
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int hash) {
  Record(AnimatorCall::Kind::ResetTrigger, hash, -1, 0, 0);
  if (Param* p = FindParam(hash, AnimatorControllerParameterType::Trigger)) p->b = false;
}

// ---------------------------------------------------------------- requests

void Animator::Enqueue(AnimatorCall::Kind kind, int stateHash, int layer, float duration, float offset) {
  Record(kind, stateHash, layer, 0, duration);
  Bound* b = EnsureBound();
  if (!b) {
    WarnOnce(0, ToString() + " has no animator controller");
    return;
  }
  int first = layer < 0 ? 0 : layer, last = layer < 0 ? static_cast<int>(b->layers.size()) - 1 : layer;
  for (int i = first; i <= last && i < static_cast<int>(b->layers.size()); ++i) {
    Bound::Layer& L = b->layers[static_cast<std::size_t>(i)];
    int state = b->FindState(L, stateHash);
    if (state < 0) continue;
    const State& s = L.states[static_cast<std::size_t>(state)];
    PlayRequest r{state, kind != AnimatorCall::Kind::Play, kind == AnimatorCall::Kind::CrossFadeFixed, duration, 0,
                  false};
    if (kind == AnimatorCall::Kind::Play) {
      r.keepIfPlaying = std::isinf(offset);
      r.offset = std::isinf(offset) ? 0 : offset;
    } else {
      r.offset = kind == AnimatorCall::Kind::CrossFadeFixed ? offset / s.length : offset;
    }
    L.pending = r;
    return;
  }
  WarnOnce(stateHash, "State '" + NameOfHash(stateHash) + "' could not be found in the controller of " + ToString());
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Play(StringToHash(state), layer, normalizedTime);
}
void Animator::Play(int stateHash, int layer, float normalizedTime) {
  Enqueue(AnimatorCall::Kind::Play, stateHash, layer, 0, normalizedTime);
}
void Animator::CrossFadeFixed(std::string_view state, float seconds, int layer, float fixedTimeOffset) {
  CrossFadeFixed(StringToHash(state), seconds, layer, fixedTimeOffset);
}
void Animator::CrossFadeFixed(int stateHash, float seconds, int layer, float fixedTimeOffset) {
  Enqueue(AnimatorCall::Kind::CrossFadeFixed, stateHash, layer, seconds, fixedTimeOffset);
}
void Animator::CrossFadeNormalised(std::string_view state, float fraction, int layer, float normalizedTimeOffset) {
  CrossFadeNormalised(StringToHash(state), fraction, layer, normalizedTimeOffset);
}
void Animator::CrossFadeNormalised(int stateHash, float fraction, int layer, float normalizedTimeOffset) {
  Enqueue(AnimatorCall::Kind::CrossFadeNormalised, stateHash, layer, fraction, normalizedTimeOffset);
}

// ---------------------------------------------------------------- layers and state info

int Animator::LayerCount() {
  Bound* b = EnsureBound();
  return b ? static_cast<int>(b->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return {};
  return b->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) {
  Bound* b = EnsureBound();
  if (!b) return -1;
  for (std::size_t i = 0; i < b->layers.size(); ++i)
    if (b->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return 0;
  return b->layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return;
  b->layers[static_cast<std::size_t>(layer)].weight = weight;
}

bool Animator::HasState(int layer, int stateHash) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return false;
  return b->FindState(b->layers[static_cast<std::size_t>(layer)], stateHash) >= 0;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  if (!bound_ || p.state < 0) return info;
  const State& s = bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
  info.fullPathHash = s.fullHash;
  info.shortNameHash = s.shortHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = p.time;
  info.length = s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  info.valid = true;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return {};
  const Bound::Layer& L = b->layers[static_cast<std::size_t>(layer)];
  // Before the first update the layer shows its default state at its start.
  if (!L.started) return InfoOf(layer, {L.defaultState, 0, 0});
  return InfoOf(layer, L.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return {};
  const Bound::Layer& L = b->layers[static_cast<std::size_t>(layer)];
  return L.inTransition ? InfoOf(layer, L.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) {
  Bound* b = EnsureBound();
  return b && layer >= 0 && layer < static_cast<int>(b->layers.size()) &&
         b->layers[static_cast<std::size_t>(layer)].inTransition;
}

float Animator::GetTransitionProgress(int layer) {
  Bound* b = EnsureBound();
  if (!b || layer < 0 || layer >= static_cast<int>(b->layers.size())) return 0;
  const Bound::Layer& L = b->layers[static_cast<std::size_t>(layer)];
  return L.inTransition && L.duration > 0 ? std::clamp(L.elapsed / L.duration, 0.0f, 1.0f) : 0.0f;
}

}  // namespace platform::animation
