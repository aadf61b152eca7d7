#include "platform/content/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace platform::render {

// Materials, meshes and render textures are configuration assets; the components name them.
void RegisterRenderContentTypes() {
  static const bool once = [] {
    TypeRegistry::Record<MaterialFloat>("Platform.Render.MaterialFloat")
        .Field("name", &MaterialFloat::name)
        .Field("value", &MaterialFloat::value);
    TypeRegistry::Record<MaterialColor>("Platform.Render.MaterialColor")
        .Field("name", &MaterialColor::name)
        .Field("value", &MaterialColor::value);
    TypeRegistry::Record<MaterialTextureOffset>("Platform.Render.MaterialTextureOffset")
        .Field("name", &MaterialTextureOffset::name)
        .Field("value", &MaterialTextureOffset::value);
    TypeRegistry::Asset<Material>("Platform.Render.Material")
        .Field("shader", &Material::shader_)
        .Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("floats", &Material::floats_)
        .Field("colors", &Material::colors_)
        .Field("textureOffsets", &Material::textureOffsets_);
    TypeRegistry::Asset<Mesh>("Platform.Render.Mesh")
        .Field("vertices", &Mesh::vertices_)
        .Field("normals", &Mesh::normals_)
        .Field("triangles", &Mesh::triangles_);
    TypeRegistry::Enum<TextureDimension>("Platform.Render.TextureDimension")
        .Value("Tex2D", TextureDimension::Tex2D)
        .Value("Tex2DArray", TextureDimension::Tex2DArray);
    TypeRegistry::Asset<RenderTexture>("Platform.Render.RenderTexture")
        .Field("width", &RenderTexture::width_)
        .Field("height", &RenderTexture::height_)
        .Field("depth", &RenderTexture::depth_)
        .Field("dimension", &RenderTexture::dimension_)
        .Field("volumeDepth", &RenderTexture::layers_);
    TypeRegistry::Enum<PrimitiveType>("Platform.Render.PrimitiveType")
        .Value("None", PrimitiveType::None)
        .Value("Sphere", PrimitiveType::Sphere)
        .Value("Capsule", PrimitiveType::Capsule)
        .Value("Cylinder", PrimitiveType::Cylinder)
        .Value("Cube", PrimitiveType::Cube)
        .Value("Plane", PrimitiveType::Plane)
        .Value("Quad", PrimitiveType::Quad);
    TypeRegistry::Component<MeshFilter>("Platform.Render.MeshFilter")
        .Field("mesh", &MeshFilter::mesh_)
        .Field("primitive", &MeshFilter::primitive_);
    TypeRegistry::Interface<Renderer>("Platform.Render.Renderer")
        .Base<Behaviour>()
        .Field("materials", &Renderer::materials_);
    TypeRegistry::Component<MeshRenderer>("Platform.Render.MeshRenderer").Base<Renderer>();
    TypeRegistry::Component<SkinnedMeshRenderer>("Platform.Render.SkinnedMeshRenderer")
        .Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::mesh_);
    TypeRegistry::Component<LineRenderer>("Platform.Render.LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::positions_)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    TypeRegistry::Component<TrailRenderer>("Platform.Render.TrailRenderer")
        .Base<Renderer>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Operation("Clear", &TrailRenderer::Clear);
    TypeRegistry::Enum<LightType>("Platform.Render.LightType")
        .Value("Spot", LightType::Spot)
        .Value("Directional", LightType::Directional)
        .Value("Point", LightType::Point);
    TypeRegistry::Component<Light>("Platform.Render.Light")
        .Base<Behaviour>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
    TypeRegistry::Component<Projector>("Platform.Render.Projector")
        .Base<Behaviour>()
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("material", &Projector::material);
    TypeRegistry::Enum<CameraClearFlags>("Platform.Render.CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
    TypeRegistry::Component<Camera>("Platform.Render.Camera")
        .Base<Behaviour>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture_);
    TypeRegistry::Enum<ParticleSystemStopAction>("Platform.Render.ParticleSystemStopAction")
        .Value("None", ParticleSystemStopAction::None)
        .Value("Disable", ParticleSystemStopAction::Disable)
        .Value("Destroy", ParticleSystemStopAction::Destroy);
    TypeRegistry::Record<ParticleMainModule>("Platform.Render.ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("stopAction", &ParticleMainModule::stopAction);
    TypeRegistry::Record<ParticleEmissionModule>("Platform.Render.ParticleEmissionModule")
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("burstCount", &ParticleEmissionModule::burstCount);
    TypeRegistry::Record<ParticleShapeModule>("Platform.Render.ParticleShapeModule")
        .Field("angle", &ParticleShapeModule::angle)
        .Field("radius", &ParticleShapeModule::radius);
    TypeRegistry::Component<ParticleSystem>("Platform.Render.ParticleSystem")
        .Base<Behaviour>()
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("material", &ParticleSystem::material)
        .Operation("Play", static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play))
        .Operation("Clear", static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Clear));
    return true;
  }();
  (void)once;
}

}  // namespace platform::render
