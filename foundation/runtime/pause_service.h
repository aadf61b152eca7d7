#pragma once

namespace Kordel::Script::Services {

// Holds the game still (time scale 0) while any screen that pauses it is open, so one screen
// closing does not unfreeze the game under another.
class IPauseService {
 public:
  virtual ~IPauseService() = default;
  virtual void AddPause() = 0;
  // A release without a hold is ignored.
  virtual void RemovePause() = 0;
  virtual bool IsPaused() const = 0;
};

class PauseService final : public IPauseService {
 public:
  void AddPause() override;
  void RemovePause() override;
  bool IsPaused() const override { return _holders > 0; }

 private:
  int _holders = 0;
};

}  // namespace Kordel::Script::Services
