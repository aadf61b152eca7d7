#pragma once

// The information panels of the tsunami and colour-run courses, as those courses drive them. The
// UI layer names their controllers in ScreenSlot<ITsunamiOverlay> and ScreenSlot<IColorRunOverlay>.

#include <string>

#include "climb/screens/climb_screens.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Ascendo::Screens {

// The waves of a tsunami course; the panel lets them pass the player while a chest is open.
class ITsunamiWaves {
 public:
  virtual ~ITsunamiWaves() = default;
  virtual void SetWaveIgnorePlayer(bool ignore) = 0;
};

class ITsunamiOverlay : public IClimbScreen {
 public:
  virtual void SetTsunamiGenerator(ITsunamiWaves* generator) = 0;
  virtual void SendTsunamiInfo(const std::string& info) = 0;
  // Whole seconds, written as a plain number.
  virtual void SetTime(int seconds) = 0;
  virtual void ShowInfo() = 0;
  virtual void HideInfo() = 0;
};

class IColorRunOverlay : public IClimbScreen {
 public:
  virtual void ShowInfo() = 0;
  virtual void HideInfo() = 0;
  virtual void SetTime(int seconds) = 0;
  virtual void SetColor(platform::Color color) = 0;
};

}  // namespace Kordel::Script::Core::Ascendo::Screens
