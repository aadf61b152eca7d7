/*
 * Turns lists of meshes, triangles and lines into OpenGL calls, with Init as the gate: it looks up
 * the functions, links both programs and sets ready_, without which the public drawing methods
 * return at once. Sky, effects, collider shapes and grid share one vertex buffer that is refilled
 * before each draw call, while each mesh keeps its own buffer in meshes_, filled by MeshBuffers
 * and swept at the end of DrawScene. DrawToTexture wraps the caller's drawing in an offscreen
 * buffer and copies the picture back to memory. The same GL context has to be current in all of
 * this, the destructor included.
 */
#include "app/window/gl_scene_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/render/mesh.h"

namespace ascendo::window {
namespace {

// The GL 2+/3 entry points used here, looked up at run time.
struct GlFunctions {
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
  PFNGLDELETESHADERPROC DeleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
  PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv = nullptr;
  PFNGLUNIFORMMATRIX3FVPROC UniformMatrix3fv = nullptr;
  PFNGLUNIFORM4FPROC Uniform4f = nullptr;
  PFNGLUNIFORM3FPROC Uniform3f = nullptr;
  PFNGLUNIFORM1IPROC Uniform1i = nullptr;
  PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
  PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
  PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
  PFNGLGENBUFFERSPROC GenBuffers = nullptr;
  PFNGLBINDBUFFERPROC BindBuffer = nullptr;
  PFNGLBUFFERDATAPROC BufferData = nullptr;
  PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
  PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
  PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
  PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
  PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;

  // Fills the whole table even after a miss and returns false if one or more names were not found.
  // Older calls such as glClear and glDrawArrays are not in the table; they are called directly.
  bool Load() {
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
      // The target type comes from the member passed in, so each entry gets the signature of its
      // own declaration. The name string is not checked against it.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_GL_GetProcAddress(name));
      if (!fn) ok = false;
    };
    get(CreateShader, "glCreateShader");
    get(ShaderSource, "glShaderSource");
    get(CompileShader, "glCompileShader");
    get(GetShaderiv, "glGetShaderiv");
    get(GetShaderInfoLog, "glGetShaderInfoLog");
    get(DeleteShader, "glDeleteShader");
    get(CreateProgram, "glCreateProgram");
    get(AttachShader, "glAttachShader");
    get(LinkProgram, "glLinkProgram");
    get(GetProgramiv, "glGetProgramiv");
    get(DeleteProgram, "glDeleteProgram");
    get(UseProgram, "glUseProgram");
    get(GetUniformLocation, "glGetUniformLocation");
    get(UniformMatrix4fv, "glUniformMatrix4fv");
    get(UniformMatrix3fv, "glUniformMatrix3fv");
    get(Uniform4f, "glUniform4f");
    get(Uniform3f, "glUniform3f");
    get(Uniform1i, "glUniform1i");
    get(BindAttribLocation, "glBindAttribLocation");
    get(GenVertexArrays, "glGenVertexArrays");
    get(BindVertexArray, "glBindVertexArray");
    get(DeleteVertexArrays, "glDeleteVertexArrays");
    get(GenBuffers, "glGenBuffers");
    get(BindBuffer, "glBindBuffer");
    get(BufferData, "glBufferData");
    get(DeleteBuffers, "glDeleteBuffers");
    get(VertexAttribPointer, "glVertexAttribPointer");
    get(EnableVertexAttribArray, "glEnableVertexAttribArray");
    get(GenFramebuffers, "glGenFramebuffers");
    get(BindFramebuffer, "glBindFramebuffer");
    get(FramebufferTexture2D, "glFramebufferTexture2D");
    get(CheckFramebufferStatus, "glCheckFramebufferStatus");
    get(DeleteFramebuffers, "glDeleteFramebuffers");
    get(GenRenderbuffers, "glGenRenderbuffers");
    get(BindRenderbuffer, "glBindRenderbuffer");
    get(RenderbufferStorage, "glRenderbufferStorage");
    get(FramebufferRenderbuffer, "glFramebufferRenderbuffer");
    get(DeleteRenderbuffers, "glDeleteRenderbuffers");
    return ok;
  }
};

// One table for the whole process: each Init fills it again, so a second renderer shares the
// pointers with the first.
GlFunctions gl;

// Link ties aPosition and aColour to their slots by name, so renaming one here means changing it
// there or in Init as well.
constexpr const char* kFlatVertex = R"(#version 330 core
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec4 aColour;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour arrives blended between the corners of the triangle, which is what makes the sky
// smooth inside each row.
constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// The normal may leave here with a length other than 1, after scaling or blending between corners;
// the fragment shader normalises it.
constexpr const char* kLitVertex = R"(#version 330 core
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormal;
in vec3 aPosition;
in vec3 aNormal;
out vec3 vNormal;
void main() {
  vNormal = uNormal * aNormal;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Simple diffuse plus ambient.
constexpr const char* kLitFragment = R"(#version 330 core
uniform vec4 uColour;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uUnlit;
in vec3 vNormal;
out vec4 fragColour;
void main() {
  if (uUnlit == 1) {
    fragColour = uColour;
    return;
  }
  float d = max(dot(normalize(vNormal), uToLight), 0.0);
  fragColour = vec4(uColour.rgb * (uAmbient + uLightColour * d), uColour.a);
}
)";

// Returns 0 on failure, which GL does not use as a shader name, so Link can test for it. The
// driver's message is logged, cut to fit the 1024 bytes.
unsigned Compile(GLenum kind, const char* source) {
  unsigned shader = gl.CreateShader(kind);
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    platform::Log::Error(std::string("Window: shader does not compile: ") + log);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Attribute 0 is the position, 1 the colour or the normal.
unsigned Link(const char* vertex, const char* fragment, const char* second) {
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex);
  unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  unsigned program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  // Slots take effect only at the next link, so both bindings must come before LinkProgram. Init
  // and MeshBuffers rely on 0 and 1 when they describe their vertices.
  gl.BindAttribLocation(program, 0, "aPosition");
  gl.BindAttribLocation(program, 1, second);
  gl.LinkProgram(program);
  // A shader still attached to a program is only marked for deletion here and goes when the
  // program does, so the linked program keeps working.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint linked = 0;
  gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    platform::Log::Error("Window: shader program does not link");
    gl.DeleteProgram(program);
    return 0;
  }
  return program;
}

// Six packed floats: 24 bytes a vertex, with the normal 12 bytes in. MeshBuffers describes this
// layout to GL, so both must change together.
struct LitVertex {
  float x, y, z, nx, ny, nz;
};

// Lets DrawSky pass positions that are already in clip space through the flat program unchanged.
const std::array<float, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
  // When Init failed, entries of the function table may be null, so nothing may be called through
  // it.
  if (!ready_) return;
  for (auto& [key, mesh] : meshes_) {
    gl.DeleteBuffers(1, &mesh.vbo);
    gl.DeleteVertexArrays(1, &mesh.vao);
  }
  gl.DeleteBuffers(1, &flatVbo_);
  gl.DeleteVertexArrays(1, &flatVao_);
  gl.DeleteProgram(flatProgram_);
  gl.DeleteProgram(litProgram_);
  ReleaseTarget();
}

// Can be called on a half-built or empty target, since only names other than 0 are deleted.
// Resetting the size to 0 makes the next DrawToTexture build a new buffer.
void GlSceneRenderer::ReleaseTarget() {
  if (target_.framebuffer) gl.DeleteFramebuffers(1, &target_.framebuffer);
  if (target_.colour) glDeleteTextures(1, &target_.colour);
  if (target_.depth) gl.DeleteRenderbuffers(1, &target_.depth);
  target_ = {};
}

bool GlSceneRenderer::DrawToTexture(platform::render::RenderTexture& texture, platform::Color clear,
                                    const std::function<void()>& draw) {
  const int width = texture.Width(), height = texture.Height();
  std::uint8_t* pixels = texture.LayerData(0);
  if (!ready_ || !pixels || width <= 0 || height <= 0) return false;
  // One buffer serves all textures and is kept while the size stays the same. Textures of
  // different sizes drawn in turn rebuild it each time.
  if (target_.width != width || target_.height != height) {
    ReleaseTarget();
    glGenTextures(1, &target_.colour);
    glBindTexture(GL_TEXTURE_2D, target_.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl.GenRenderbuffers(1, &target_.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    // Without a depth attachment the depth test would have no effect offscreen, and far meshes
    // could cover near ones.
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.GenFramebuffers(1, &target_.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.colour, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      platform::Log::Error("Window: no offscreen buffer for a camera's target texture");
      ReleaseTarget();
      return false;
    }
    // The size is recorded only once the buffer is complete, so a failed attempt is not taken for
    // a usable one and the next call tries again.
    target_.width = width;
    target_.height = height;
  }
  // The caller's viewport is saved here and put back after the read. The framebuffer is not saved:
  // number 0 is bound at the end, so `draw` must not call DrawToTexture itself.
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  gl.BindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
  glViewport(0, 0, width, height);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw();
  // Both run from the bottom row up.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Waits until the GPU has finished drawing, then writes 4 bytes a pixel into layer 0: a 256 x
  // 128 texture takes 131072 bytes. It must run while the offscreen buffer is still bound.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  texture.MarkChanged();
  return true;
}

bool GlSceneRenderer::Init() {
  if (!gl.Load()) {
    platform::Log::Error("Window: OpenGL 3.3 functions are missing; the scene is not drawn");
    return false;
  }
  flatProgram_ = Link(kFlatVertex, kFlatFragment, "aColour");
  litProgram_ = Link(kLitVertex, kLitFragment, "aNormal");
  if (!flatProgram_ || !litProgram_) return false;
  // Locations exist only after linking. A name the program does not use gives -1, and GL ignores
  // values set at -1.
  flatViewProjection_ = gl.GetUniformLocation(flatProgram_, "uViewProjection");
  litViewProjection_ = gl.GetUniformLocation(litProgram_, "uViewProjection");
  litModel_ = gl.GetUniformLocation(litProgram_, "uModel");
  litNormal_ = gl.GetUniformLocation(litProgram_, "uNormal");
  litColour_ = gl.GetUniformLocation(litProgram_, "uColour");
  litToLight_ = gl.GetUniformLocation(litProgram_, "uToLight");
  litLightColour_ = gl.GetUniformLocation(litProgram_, "uLightColour");
  litAmbient_ = gl.GetUniformLocation(litProgram_, "uAmbient");
  litUnlit_ = gl.GetUniformLocation(litProgram_, "uUnlit");
  gl.GenVertexArrays(1, &flatVao_);
  gl.GenBuffers(1, &flatVbo_);
  gl.BindVertexArray(flatVao_);
  // VertexAttribPointer records the buffer bound at that moment in the vertex array, so the buffer
  // has to be bound before the two calls below.
  gl.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), reinterpret_cast<void*>(0));
  gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  gl.BindVertexArray(0);
  // Set last, so a failure on the way leaves the drawing methods switched off.
  ready_ = true;
  return true;
}

void GlSceneRenderer::UseFlat(const float* viewProjection) {
  gl.UseProgram(flatProgram_);
  gl.UniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, viewProjection);
  gl.BindVertexArray(flatVao_);
  // Binding a vertex array does not bring back the GL_ARRAY_BUFFER binding, and UploadFlat writes
  // to whatever is bound there.
  gl.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
}

// Call UseFlat first. The whole content is replaced each time, so a draw call must follow before
// the next upload, as Draw does with triangles and then lines.
void GlSceneRenderer::UploadFlat(const std::vector<SceneVertex>& vertices) {
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)), vertices.data(),
                GL_STREAM_DRAW);
}

void GlSceneRenderer::DrawSky(const SkyLook& sky, const ViewCamera& view) {
  if (!ready_) return;
  // Rows of the screen, each coloured by how far above the horizon its view ray points.
  constexpr int kRows = 24;
  float tanHalf = std::tan(view.fieldOfView * platform::Mathf::Deg2Rad * 0.5f);
  // Gives the sky colour at a screen height from -1 (bottom) to 1 (top). For a level camera with a
  // 60 degree field of view, the top ray has up = 0.5, so 0.5 * 1.6 = 0.8 and 0.8 to the power 0.7
  // is about 0.86 of the way from horizon to top colour. The full top colour is reached at up =
  // 0.625, the full lower shade at up = -1/3. An orthographic view has the same ray in each row,
  // hence one even colour.
  auto colourAt = [&](float ndcY) {
    if (sky.solid) return sky.top;
    platform::Vector3 local = view.orthographic ? platform::Vector3::Forward()
                                                : platform::Vector3{0, ndcY * tanHalf, 1}.Normalized();
    float up = (view.rotation * local).y;
    if (up >= 0) return platform::Color::Lerp(sky.horizon, sky.top, std::pow(std::min(up * 1.6f, 1.0f), 0.7f));
    platform::Color below{sky.horizon.r * 0.82f, sky.horizon.g * 0.82f, sky.horizon.b * 0.85f, 1};
    return platform::Color::Lerp(sky.horizon, below, std::min(-up * 3, 1.0f));
  };
  std::vector<SceneVertex> quads;
  for (int i = 0; i < kRows; ++i) {
    // Row 0 spans -1 to about -0.917, and row 12 starts at 0, the middle of the screen.
    // Neighbouring rows compute the same colour at their shared edge, so no seam shows.
    float y0 = -1 + 2.0f * static_cast<float>(i) / kRows, y1 = -1 + 2.0f * static_cast<float>(i + 1) / kRows;
    platform::Color c0 = colourAt(y0), c1 = colourAt(y1);
    auto v = [&](float x, float y, platform::Color c) { quads.push_back({x, y, 0, c.r, c.g, c.b, 1}); };
    v(-1, y0, c0), v(1, y0, c0), v(1, y1, c1);
    v(-1, y0, c0), v(1, y1, c1), v(-1, y1, c1);
  }
  // With the test off GL writes no depth either, so the sky cannot hide what is drawn after it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  UseFlat(kIdentity.data());
  UploadFlat(quads);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
  gl.BindVertexArray(0);
  gl.UseProgram(0);
}

GlSceneRenderer::GpuMesh* GlSceneRenderer::MeshBuffers(const MeshDraw& draw) {
  const platform::render::Mesh& mesh = *draw.mesh;
  // Keyed by the mesh's address; a first use creates an empty entry, whose expired owner makes it
  // stale. The pointer returned below survives growth of the map and ends only when
  // ForgetUnusedMeshes erases the entry.
  GpuMesh& gpu = meshes_[&mesh];
  gpu.seen = true;
  // A new mesh at a freed mesh's address, or an edited one, is uploaded again.
  bool stale = gpu.owner.expired() || gpu.owner.lock().get() != &mesh || gpu.version != mesh.Version();
  if (gpu.vao && !stale) return &gpu;
  // A stale mesh keeps its GL names and only gets new contents, so the layout is described once.
  if (!gpu.vao) {
    gl.GenVertexArrays(1, &gpu.vao);
    gl.GenBuffers(1, &gpu.vbo);
    gl.BindVertexArray(gpu.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(0));
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  }
  const auto& vertices = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& triangles = mesh.Triangles();
  std::vector<LitVertex> expanded;
  expanded.reserve(triangles.size());
  // Indices are expanded into plain vertices: a box of 12 triangles becomes 36 of them, 864 bytes.
  // One or two indices left over at the end are ignored, and a triangle with an index out of range
  // is dropped whole, so the rest stay in step.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    bool valid = true;
    for (std::size_t k = 0; k < 3; ++k)
      valid = valid && triangles[i + k] >= 0 && static_cast<std::size_t>(triangles[i + k]) < vertices.size();
    if (!valid) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      auto at = static_cast<std::size_t>(triangles[i + k]);
      const auto& p = vertices[at];
      const auto& n = normals[at];
      expanded.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
    }
  }
  gl.BindVertexArray(gpu.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(expanded.size() * sizeof(LitVertex)), expanded.data(),
                GL_STATIC_DRAW);
  // Can be 0 for a mesh with no valid triangle. The version is still recorded, so such a mesh is
  // not expanded again until it changes, and DrawMesh skips it.
  gpu.count = static_cast<int>(expanded.size());
  gpu.version = mesh.Version();
  // Shares ownership with the mesh but points to it as const void, and is then held weakly, so the
  // cache does not keep a mesh alive. The stored address is what the stale test compares.
  gpu.owner = std::shared_ptr<const void>(draw.mesh, draw.mesh.get());
  return &gpu;
}

// Needs the lit program in use with its camera and light values set, which DrawScene does once for
// all meshes.
void GlSceneRenderer::DrawMesh(const MeshDraw& draw) {
  GpuMesh* gpu = MeshBuffers(draw);
  if (!gpu || gpu->count == 0) return;
  // Normals go through the inverse transpose, so scaled meshes keep their lighting.
  platform::Matrix4x4 inverse = draw.model.Inverse();
  float normal[9];
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) normal[c * 3 + r] = inverse(c, r);
  gl.UniformMatrix4fv(litModel_, 1, GL_FALSE, &draw.model.m00);
  gl.UniformMatrix3fv(litNormal_, 1, GL_FALSE, normal);
  gl.Uniform4f(litColour_, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
  gl.Uniform1i(litUnlit_, draw.unlit ? 1 : 0);
  gl.BindVertexArray(gpu->vao);
  glDrawArrays(GL_TRIANGLES, 0, gpu->count);
}

// Drops meshes that were not drawn since the last sweep and clears the mark on the others. It runs
// once per DrawScene, not per frame: a mesh missing from one call's scene is uploaded again when
// it next appears.
void GlSceneRenderer::ForgetUnusedMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.seen) {
      it->second.seen = false;
      ++it;
      continue;
    }
    gl.DeleteBuffers(1, &it->second.vbo);
    gl.DeleteVertexArrays(1, &it->second.vao);
    it = meshes_.erase(it);
  }
}

void GlSceneRenderer::DrawScene(const RenderScene& scene, const std::array<float, 16>& viewProjection) {
  if (!ready_) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  gl.UseProgram(litProgram_);
  gl.UniformMatrix4fv(litViewProjection_, 1, GL_FALSE, viewProjection.data());
  // The shader wants the direction towards the light and does not normalise it, so the light's
  // direction must have length 1 for the brightness to be right.
  platform::Vector3 toLight = -scene.light.direction;
  gl.Uniform3f(litToLight_, toLight.x, toLight.y, toLight.z);
  gl.Uniform3f(litLightColour_, scene.light.colour.r, scene.light.colour.g, scene.light.colour.b);
  gl.Uniform3f(litAmbient_, scene.light.ambient.r, scene.light.ambient.g, scene.light.ambient.b);
  glDisable(GL_BLEND);
  for (const auto& draw : scene.opaque) DrawMesh(draw);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by opaque ones in front but leave no depth of their own,
  // so they do not cut out each other or the effects. The list is drawn in the order given and
  // must already run back to front.
  glDepthMask(GL_FALSE);
  for (const auto& draw : scene.transparent) DrawMesh(draw);
  if (!scene.effects.empty()) {
    // Switches away from the lit program, so it has to come after the last DrawMesh.
    UseFlat(viewProjection.data());
    UploadFlat(scene.effects);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scene.effects.size()));
  }
  // glClear obeys this mask too: left off, the next clear would keep the old depth values.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  gl.BindVertexArray(0);
  gl.UseProgram(0);
  glDisable(GL_DEPTH_TEST);
  ForgetUnusedMeshes();
}

void GlSceneRenderer::Draw(const SceneGeometry& geometry, const std::array<float, 16>& viewProjection, bool outlines) {
  if (!ready_) return;
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes here, so a shape at the very depth of an earlier one is drawn over it. The
  // end of the method sets GL_LESS again.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  UseFlat(viewProjection.data());
  if (!geometry.triangles.empty()) {
    UploadFlat(geometry.triangles);
    if (outlines) {
      glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    } else {
      // Lines lying on a surface (the floor grid on a floor) show instead of flickering.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.0f, 1.0f);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(geometry.triangles.size()));
    // Both settings are global to the context and DrawScene does not set them, so meshes drawn
    // later would otherwise turn into outlines or shift in depth.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (!geometry.lines.empty()) {
    UploadFlat(geometry.lines);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(geometry.lines.size()));
  }
  gl.BindVertexArray(0);
  gl.UseProgram(0);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
}

void GlSceneRenderer::DrawGrid(const std::array<float, 16>& viewProjection, float halfSize, float step) {
  // A step of 0 or less would never bring the loop below to its end.
  if (!ready_ || step <= 0) return;
  SceneGeometry grid;
  // The small margin keeps the last line when repeated adding has drifted slightly past halfSize.
  // A half size of 10 and a step of 1 give 21 values and 42 lines.
  for (float v = -halfSize; v <= halfSize + 1e-3f; v += step) {
    // The two lines through the origin are brighter. They appear only when halfSize is a multiple
    // of step: 10 and 3 give -1 and 2 but no 0.
    float shade = std::abs(v) < 1e-3f ? 0.55f : 0.32f;
    grid.lines.push_back({v, 0, -halfSize, shade, shade, shade + 0.05f, 1});
    grid.lines.push_back({v, 0, halfSize, shade, shade, shade + 0.05f, 1});
    grid.lines.push_back({-halfSize, 0, v, shade, shade, shade + 0.05f, 1});
    grid.lines.push_back({halfSize, 0, v, shade, shade, shade + 0.05f, 1});
  }
  Draw(grid, viewProjection);
}

}  // namespace ascendo::window
