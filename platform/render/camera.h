#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/command_buffer.h"
#include "platform/render/render_types.h"

namespace platform::render {

class RenderTexture;
void RegisterRenderContentTypes();

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Clip-space matrices for column vectors, OpenGL style (depth -1 at the near plane, +1 at the
// far one). Camera space is the engine's: x right, y up, z forward.
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);
Matrix4x4 PerspectiveMatrix(float fieldOfView, float aspect, float nearClip, float farClip);
Matrix4x4 OrthographicMatrix(float size, float aspect, float nearClip, float farClip);

// A viewpoint. Screen points are pixels from the bottom-left of the screen (or of the target
// texture) with z the distance in front of the camera; viewport points run 0..1 over the
// camera's rectangle.
class Camera : public Behaviour {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height
  float depth = 0;                // cameras draw in rising depth
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  Rect rect{0, 0, 1, 1};  // normalised viewport rectangle

  // The first enabled camera on an active object tagged "MainCamera", or null. The answer is
  // kept and looked up again once it no longer qualifies.
  static Camera* Main();
  // Enabled cameras on active objects, by depth, then creation order.
  static std::vector<Camera*> AllCameras();

  const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture_.Shared(); }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

  // The target texture's size, else the screen's, times the rectangle.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

  // Command lists run after the camera has drawn, in the order attached.
  void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
  void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
  void RemoveCommandBuffers(CameraEvent event);
  void RemoveAllCommandBuffers();
  std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
  int CommandBufferCount() const { return static_cast<int>(buffers_.size()); }

  // Draws into the target texture now, then runs the command lists.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterRenderContentTypes();
  Vector2 ScreenSize() const;
  AssetRef<RenderTexture> targetTexture_;
  std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> buffers_;
};

}  // namespace platform::render
