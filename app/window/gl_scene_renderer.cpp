#include "app/window/gl_scene_renderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

#include "platform/core/log.h"

namespace ascendo::window {
namespace {

// The few GL 2+/3 entry points used here, looked up at run time.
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

  bool Load() {
    bool ok = true;
    auto get = [&](auto& fn, const char* name) {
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
    return ok;
  }
};

GlFunctions gl;

constexpr const char* kVertexShader = R"(#version 330 core
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec4 aColour;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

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

}  // namespace

GlSceneRenderer::~GlSceneRenderer() {
  if (!ready_) return;
  gl.DeleteBuffers(1, &vbo_);
  gl.DeleteVertexArrays(1, &vao_);
  gl.DeleteProgram(program_);
}

bool GlSceneRenderer::Init() {
  if (!gl.Load()) {
    platform::Log::Error("Window: OpenGL 3.3 functions are missing; the scene is not drawn");
    return false;
  }
  unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vs || !fs) return false;
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  gl.BindAttribLocation(program_, 0, "aPosition");
  gl.BindAttribLocation(program_, 1, "aColour");
  gl.LinkProgram(program_);
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint linked = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    platform::Log::Error("Window: shader program does not link");
    return false;
  }
  viewProjectionLocation_ = gl.GetUniformLocation(program_, "uViewProjection");
  gl.GenVertexArrays(1, &vao_);
  gl.GenBuffers(1, &vbo_);
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl.EnableVertexAttribArray(0);
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), reinterpret_cast<void*>(0));
  gl.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  gl.BindVertexArray(0);
  ready_ = true;
  return true;
}

void GlSceneRenderer::Upload(const std::vector<SceneVertex>& vertices) {
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)), vertices.data(),
                GL_STREAM_DRAW);
}

void GlSceneRenderer::Draw(const SceneGeometry& geometry, const std::array<float, 16>& viewProjection) {
  if (!ready_) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  gl.UseProgram(program_);
  gl.UniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, viewProjection.data());
  gl.BindVertexArray(vao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (!geometry.triangles.empty()) {
    Upload(geometry.triangles);
    // Lines lying on a surface (the floor grid on a floor) show instead of flickering.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(geometry.triangles.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  if (!geometry.lines.empty()) {
    Upload(geometry.lines);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(geometry.lines.size()));
  }
  gl.BindVertexArray(0);
  gl.UseProgram(0);
  glDisable(GL_DEPTH_TEST);
}

void GlSceneRenderer::DrawGrid(const std::array<float, 16>& viewProjection, float halfSize, float step) {
  if (!ready_ || step <= 0) return;
  SceneGeometry grid;
  for (float v = -halfSize; v <= halfSize + 1e-3f; v += step) {
    float shade = std::abs(v) < 1e-3f ? 0.55f : 0.32f;
    grid.lines.push_back({v, 0, -halfSize, shade, shade, shade + 0.05f, 1});
    grid.lines.push_back({v, 0, halfSize, shade, shade, shade + 0.05f, 1});
    grid.lines.push_back({-halfSize, 0, v, shade, shade, shade + 0.05f, 1});
    grid.lines.push_back({halfSize, 0, v, shade, shade, shade + 0.05f, 1});
  }
  Draw(grid, viewProjection);
}

}  // namespace ascendo::window
