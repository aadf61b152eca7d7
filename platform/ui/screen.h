#pragma once

#include "platform/engine/engine.h"
#include "platform/ui/rect.h"

namespace platform::ui {

// The current engine's screen: size in pixels, density (0 = unknown) and the safe area.
// Tests and the desktop window set it; every engine starts at 1920 x 1080, safe area full.
class ScreenState : public EngineSubsystem {
 public:
  explicit ScreenState(Engine&) {}
  int width = 1920;
  int height = 1080;
  float dpi = 0;
  bool safeAreaSet = false;
  Rect safeArea{};
};

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  // The full screen unless one was set.
  static Rect SafeArea();
  // Resizing keeps a safe area that was set explicitly.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);
  static void ClearSafeArea();
};

}  // namespace platform::ui
