#pragma once

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a drawn UI tree, or a nested canvas that may take its own place in the order.
// A root overlay canvas covers the screen: its rectangle is screen / scale factor, its scale the
// scale factor and its centre the screen centre, so its world space is screen pixels.
// A world-space canvas keeps the rectangle it is given (geometry only; not hit-tested).
class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  bool pixelPerfect = false;
  // Nested canvases draw inside their parent canvas unless they override the sorting.
  bool overrideSorting = false;
  int sortingOrder = 0;

  void OnEnable() override;

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  Canvas& RootCanvas();
  // The canvas whose sorting order places this one (itself when root or overriding).
  Canvas& SortingCanvas();
  // Screen pixels per canvas unit (the root's scaler; 1 without one).
  float ScaleFactor() const;
  RectTransform& Rect() const { return static_cast<RectTransform&>(GetTransform()); }

  // Drives a root overlay canvas's rectangle from the screen and scaler.
  void UpdateRootRect();
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920, 1080};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  float referencePixelsPerUnit = 100;
  float scaleFactor = 1;  // constant pixel size
  float fallbackScreenDpi = 96;
  float defaultSpriteDpi = 96;

  // A scaler added after its canvas applies at once.
  void OnEnable() override;
  // The factor for the current screen.
  float ScaleFactor() const;
  float ScaleFactorFor(Vector2 screen, float dpi) const;
  void SetScreenMatchMode(int mode) { screenMatchMode = static_cast<ScreenMatchMode>(mode); }
};

// Alpha, interactable and hit blocking for a subtree; inherited unless ignoring parents.
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }

  // The combined values that apply at an object.
  static float EffectiveAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace platform::ui
