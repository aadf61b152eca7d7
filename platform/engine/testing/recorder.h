#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace platform::testing {

// Appends "<name>.<hook>" to a shared journal for every lifecycle and frame hook.
class HookRecorder : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
};

}  // namespace platform::testing
