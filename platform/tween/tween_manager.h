#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween_core.h"

namespace platform::tween {

// Runs every live tween: normal and unscaled ones in the frame's tween pass, physics-step ones
// in each fixed step. Holds the tweens it runs; handles share them.
class TweenManager : public EngineSubsystem {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;

  // The current engine's manager, made on first use.
  static TweenManager& Current();

  void Add(std::shared_ptr<detail::TweenCore> tween);

  // Kill every tween without completing it. Returns how many were killed.
  int KillAll(bool complete = false);
  int KillById(std::string_view id, bool complete = false);
  int KillByTarget(const void* target, bool complete = false);
  // Live top-level tweens (sequences count once).
  std::size_t ActiveCount() const;
  // A tween got a link: the end-of-frame sweep has work to do.
  void NoteLinked() { anyLinked_ = true; }

 private:
  using Lane = detail::TweenLane;

  void RunFramePass();
  void RunPhysicsPass();
  // One pass over a lane; `scaled` and `unscaled` are the same in the physics lane.
  void RunLane(Lane& lane, bool physicsLane, double scaled, double unscaled, std::uint64_t frame);
  // After a setter in a run of usual frames changed its tween.
  void AfterChangingSetter(detail::TweenCore& tween);
  void SweepLinks();
  // Drops dead and sequenced tweens and moves those whose update mode changed.
  void Compact();
  template <typename Match>
  int KillWhere(Match match, bool complete);

  Engine& engine_;
  Lane frame_;
  Lane physics_;
  bool dirty_ = false;
  bool anyLinked_ = false;
  Engine::HandlerId frameHandler_ = 0, physicsHandler_ = 0, sweepHandler_ = 0;
};

}  // namespace platform::tween
