#pragma once

// The overlays of the map variants, as the climb sees them; the UI layer names its controllers
// for them (ScreenSlot<Screen>), else the headless stand-ins below are used.

#include <string>

#include "climb/screens/climb_screens.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Tsunami {
class TsunamiGenerator;
}

namespace Kordel::Script::Core::Ascendo::Screens {

// The wave warning: the wave's text and a countdown. While the overlay shows a chest window it
// calls the generator's SetWaveIgnorePlayer(true), and (false) when that window closes.
class ITsunamiOverlay : public IClimbScreen {
 public:
  virtual void SetGenerator(Tsunami::TsunamiGenerator* generator) = 0;
  virtual void SendTsunamiInfo(const std::string& text) = 0;
  virtual void SetTime(int seconds) = 0;
  virtual void ShowInfo() = 0;
  virtual void HideInfo() = 0;
};

// The safe colour and the countdown before the other colours drop.
class IColorRunOverlay : public IClimbScreen {
 public:
  virtual void SetTime(int seconds) = 0;
  virtual void SetColor(platform::Color color) = 0;
  virtual void ShowInfo() = 0;
  virtual void HideInfo() = 0;
};

class HeadlessTsunamiOverlay final : public HeadlessScreen<ITsunamiOverlay> {
 public:
  void SetGenerator(Tsunami::TsunamiGenerator* generator) override { _generator = generator; }
  void SendTsunamiInfo(const std::string& text) override { _info = text; }
  void SetTime(int seconds) override { _time = seconds; }
  void ShowInfo() override { _infoShown = true; }
  void HideInfo() override { _infoShown = false; }

  Tsunami::TsunamiGenerator* Generator() const { return _generator; }
  const std::string& Info() const { return _info; }
  int Time() const { return _time; }
  bool InfoShown() const { return _infoShown; }

 private:
  Tsunami::TsunamiGenerator* _generator = nullptr;
  std::string _info;
  int _time = 0;
  bool _infoShown = false;
};

class HeadlessColorRunOverlay final : public HeadlessScreen<IColorRunOverlay> {
 public:
  void SetTime(int seconds) override { _time = seconds; }
  void SetColor(platform::Color color) override { _color = color; }
  void ShowInfo() override { _infoShown = true; }
  void HideInfo() override { _infoShown = false; }

  int Time() const { return _time; }
  platform::Color Color() const { return _color; }
  bool InfoShown() const { return _infoShown; }

 private:
  int _time = 0;
  platform::Color _color;
  bool _infoShown = false;
};

template <> struct StandInOf<ITsunamiOverlay> { using type = HeadlessTsunamiOverlay; };
template <> struct StandInOf<IColorRunOverlay> { using type = HeadlessColorRunOverlay; };

}  // namespace Kordel::Script::Core::Ascendo::Screens
