#pragma once

#include <cstddef>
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
  using List = std::vector<std::shared_ptr<detail::TweenCore>>;

  void RunFramePass();
  void RunPhysicsPass();
  void SweepLinks();
  // Drops dead and sequenced tweens and moves those whose update mode changed.
  void Compact();
  template <typename Match>
  int KillWhere(Match match, bool complete);

  Engine& engine_;
  List frame_;
  List physics_;
  bool dirty_ = false;
  bool anyLinked_ = false;
  Engine::HandlerId frameHandler_ = 0, physicsHandler_ = 0, sweepHandler_ = 0;
};

}  // namespace platform::tween
