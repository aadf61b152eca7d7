#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/ui/screen.h"

namespace platform::render {

namespace {

bool IsMain(const Camera& camera) {
  return camera.IsActiveAndEnabled() && camera.GetGameObject().CompareTag(Camera::MainCameraTag);
}

float TanHalf(float fieldOfView) { return std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad * 0.5f); }

}  // namespace

Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
  Quaternion inverse = Quaternion::Inverse(rotation);
  return Matrix4x4::Rotate(inverse) * Matrix4x4::Translate(-position);
}

Matrix4x4 PerspectiveMatrix(float fieldOfView, float aspect, float n, float f) {
  float t = 1.0f / TanHalf(fieldOfView);
  Matrix4x4 m;
  m.m00 = t / (aspect > 0 ? aspect : 1.0f);
  m.m11 = t;
  m.m22 = (f + n) / (f - n);
  m.m23 = -2 * f * n / (f - n);
  m.m32 = 1;  // w is the distance in front
  return m;
}

Matrix4x4 OrthographicMatrix(float size, float aspect, float n, float f) {
  Matrix4x4 m = Matrix4x4::Identity();
  float s = size > 0 ? size : 1.0f;
  m.m00 = 1.0f / (s * (aspect > 0 ? aspect : 1.0f));
  m.m11 = 1.0f / s;
  m.m22 = 2.0f / (f - n);
  m.m23 = -(f + n) / (f - n);
  return m;
}

Camera* Camera::Main() {
  static Ref<Camera> cached;
  if (Camera* known = cached.Get(); known && !known->IsPendingDestroy() && IsMain(*known)) return known;
  cached.Reset();
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
    if (!camera->IsPendingDestroy() && IsMain(*camera)) {
      cached.Reset(camera);
      return camera;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  RenderSystem* system = RenderSystem::Find();
  if (!system) return {};
  std::vector<Camera*> out = system->Cameras().Items();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
  targetTexture_ = AssetRef<RenderTexture>(std::move(texture));
}

Vector2 Camera::ScreenSize() const {
  if (const auto& target = targetTexture_.Shared())
    return {static_cast<float>(target->Width()), static_cast<float>(target->Height())};
  return {static_cast<float>(ui::Screen::Width()), static_cast<float>(ui::Screen::Height())};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(ScreenSize().x * rect.width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(ScreenSize().y * rect.height)); }

float Camera::Aspect() const {
  int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  return ViewMatrix(t.Position(), t.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
  return orthographic ? OrthographicMatrix(orthographicSize, Aspect(), nearClipPlane, farClipPlane)
                      : PerspectiveMatrix(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
  float aspect = Aspect();
  float x, y;
  if (orthographic) {
    x = local.x / (orthographicSize * aspect);
    y = local.y / orthographicSize;
  } else {
    float t = TanHalf(fieldOfView);
    // Points behind the camera mirror through it, as the projection does.
    float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    x = local.x / (z * t * aspect);
    y = local.y / (z * t);
  }
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1, z = viewport.z;
  float aspect = Aspect();
  Vector3 local;
  if (orthographic) {
    local = {x * orthographicSize * aspect, y * orthographicSize, z};
  } else {
    float t = TanHalf(fieldOfView);
    local = {x * z * t * aspect, y * z * t, z};
  }
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Vector2 size = ScreenSize();
  return {(rect.x + v.x * rect.width) * size.x, (rect.y + v.y * rect.height) * size.y, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Vector2 size = ScreenSize();
  float w = rect.width * size.x, h = rect.height * size.y;
  return {w > 0 ? (s.x - rect.x * size.x) / w : 0, h > 0 ? (s.y - rect.y * size.y) / h : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  Vector3 near = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  Vector3 far = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1});
  return {near, (far - near).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
  if (buffer) buffers_.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
  std::erase_if(buffers_, [&](const auto& b) { return b.first == event && b.second == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
  std::erase_if(buffers_, [&](const auto& b) { return b.first == event; });
}

void Camera::RemoveAllCommandBuffers() { buffers_.clear(); }

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
  std::vector<std::shared_ptr<CommandBuffer>> out;
  for (const auto& [e, b] : buffers_)
    if (e == event) out.push_back(b);
  return out;
}

void Camera::Render() { RenderSystem::Current().RenderCamera(*this); }

void Camera::OnEnable() { RenderSystem::Current().Cameras().Add(this); }

void Camera::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->Cameras().Remove(this);
}

}  // namespace platform::render
