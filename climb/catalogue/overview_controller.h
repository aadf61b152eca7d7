#pragma once

#include "foundation/scenes/scene_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Ascendo {

// A fly-through of the course that starts while the map scene loads; the scene switch waits only
// until it has started, so the session begins under it. It can be skipped.
class OverviewController : public platform::Behaviour,
                           public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadRequirement {
 public:
  int _priority = 100;
  platform::Ref<platform::camera::VirtualCamera> _camera;
  platform::Ref<platform::GameObject> _renderCamera;
  float _duration = 20;
  platform::reactive::ReactiveCommand<> OnCompleteCommand;

  int Priority() const override { return _priority; }
  platform::Routine WaitUntilRequirementMet() override;
  void Play();
  void SkipOverview();

 private:
  platform::Routine PlayRoutine();
  void SwitchCameras();

  platform::tween::Tween _overviewTween;
  platform::tween::Tween _switchTween;
  platform::RoutineHandle _playRoutine;
  bool _playStarted = false;
};

}  // namespace Kordel::Script::Core::Ascendo
