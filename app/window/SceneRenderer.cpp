/*
 * Draws the 3D scene with OpenGL, one frame per Render call. The constructor builds four shader
 * programs; Render then collects the frame's draws into scene, works out sun and ambient light,
 * and draws opaque meshes, water, sky, blended meshes and particles in that order. Meshes are
 * uploaded on first use, kept in a map by id and dropped after a spell without use. The draw
 * methods share the GL state that Render sets up, so one that changes culling, winding, blending
 * or depth writes puts it back before it returns. A GL context must be current whenever the
 * renderer is built, used or destroyed.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/Gl.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/WaveSurface.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"

namespace app {

using namespace engine;

namespace {

// Shared by every shader that fogs: the same three modes as RenderSettings::FogFactor.
constexpr const char* kFogGlsl = R"(
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;   // density, start, end
uniform vec3 uFogColor;
// Software renderers run both sides of a branch for every pixel, so the two exponential modes
// share one exp().
float FogFactor(float d) {
    if (uFogMode == 0) return 0.0;
    float clear = 1.0;
    if (uFogMode == 1) {
        clear = uFogParams.z > uFogParams.y ? (uFogParams.z - d) / (uFogParams.z - uFogParams.y) : 0.0;
    } else {
        float f = uFogParams.x * d;
        clear = exp(-(uFogMode == 3 ? f * f : f));
    }
    return 1.0 - clamp(clear, 0.0, 1.0);
}
)";

// Whole powers by multiplying: pow() is an exp2 of a log2, several times dearer per pixel on a
// software renderer, and these are the highlights of every sky and water pixel.
constexpr const char* kPowersGlsl = R"(
float Pow4(float x) { float x2 = x * x; return x2 * x2; }
float Pow5(float x) { return Pow4(x) * x; }
float Pow12(float x) { float x4 = Pow4(x); return x4 * x4 * x4; }
float Pow16(float x) { float x4 = Pow4(x); return x4 * x4; }
float Pow220(float x) {   // 128 + 64 + 16 + 8 + 4
    float x4 = Pow4(x), x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16, x64 = x32 * x32;
    return x64 * x64 * x64 * x16 * x8 * x4;
}
float Pow400(float x) {   // 256 + 128 + 16
    float x16 = Pow16(x), x32 = x16 * x16, x64 = x32 * x32, x128 = x64 * x64;
    return x128 * x128 * x128 * x16;
}
)";

// Used by both the sky and the water shader. Rays below the horizon get the horizon colour, since
// up is clamped to 0. The sun's disc is full within about 1 degree of the sun's centre and gone
// past about 1.5 (the cosines 0.99985 and 0.99965); sunDisc is 1 for the sky itself and 0 for
// reflections in the water, which add their own glint.
constexpr const char* kSkyGlsl = R"(
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDir;      // the way the light travels
uniform vec3 uSunColor;
vec3 SkyColor(vec3 dir, float sunDisc) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uHorizonColor, uSkyColor, pow(up, 0.45));
    float toSun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (Pow12(toSun) * 0.18 + Pow400(toSun) * 0.5);
    c += uSunColor * smoothstep(0.99965, 0.99985, toSun) * sunDisc;
    return c;
}
)";

// The locations are fixed by hand and must match the C++ side: 0 to 2 with UploadMesh, 4 to 12
// with PointInstanceAttributes. A mat4 takes four locations (4 to 7) and a mat3 three (8 to 10).
// Location 3, the uv, is uploaded but not read here. vLit is flat because an int cannot be
// interpolated.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// One instance per object: its model and normal matrices, its material's colour and whether the
// material is lit.
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
layout(location = 12) in float iLit;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out int vLit;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vColor = iColor * aColor;
    vLit = iLit > 0.5 ? 1 : 0;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in int vLit;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 albedo = vColor;
    vec3 c = albedo.rgb;
    if (vLit != 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uSunDir), 0.0);
        // A little more ambient from above than from below reads as sky light.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        c = albedo.rgb * (ambient + uSunColor * diffuse);
    }
    c = mix(c, uFogColor, FogFactor(length(vWorld - uCameraPos)));
    fragColor = vec4(c, albedo.a);
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3),
// and the screen's square lies inside that triangle. With z equal to w the depth is exactly 1, the
// value a depth buffer is cleared to by default, so the sky passes under GL_LEQUAL and would
// vanish under GL_LESS.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the world, the depth test leaves only the open sky to shade.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns the pixel back into a world point on the far plane; the division by w undoes the
// perspective, and the line from the camera to that point is the view direction.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    fragColor = vec4(SkyColor(dir, 1.0), 1.0);
}
)";

// Adds up four sine waves. Their argument uses the world position p, after uOffset, so the waves
// stay in place while the grid moves with the camera. The slope collects each sine's derivative, a
// * k * cos(arg), along the wave's direction and gives the normal (-slope, 1), made unit length in
// the fragment shader. vRise is measured against the unfaded amplitudes, so it shrinks to 0 where
// the waves fade out. The array size 4 has to match kSurfaceWaveCount, the number DrawOcean
// uploads.
constexpr const char* kOceanVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec2 uOffset;
uniform float uLevel;
uniform float uTime;
uniform vec3 uCameraPos;
uniform vec4 uWaveA[4];    // direction x, direction z, amplitude, k
uniform vec4 uWaveB[4];    // omega, phase, fade start, fade end
out vec3 vWorld;
out vec3 vNormal;
out float vRise;
void main() {
    vec2 p = aPos.xz + uOffset;
    float dist = length(p - uCameraPos.xz);
    float h = 0.0;
    vec2 slope = vec2(0.0);
    float amplitudes = 0.0;
    for (int i = 0; i < 4; ++i) {
        float fade = 1.0 - smoothstep(uWaveB[i].z, uWaveB[i].w, dist);
        float a = uWaveA[i].z * fade;
        float arg = uWaveA[i].w * dot(uWaveA[i].xy, p) - uWaveB[i].x * uTime + uWaveB[i].y;
        h += a * sin(arg);
        slope += a * uWaveA[i].w * cos(arg) * uWaveA[i].xy;
        amplitudes += uWaveA[i].z;
    }
    vWorld = vec3(p.x, uLevel + h, p.y);
    vNormal = vec3(-slope.x, 1.0, -slope.y);
    vRise = amplitudes > 0.0 ? h / amplitudes : 0.0;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Blends the water's own colour with a reflected sky. Fresnel goes from 0.02 when looking straight
// down to 1.0 at a grazing angle, and the factor 0.85 keeps some body colour even there. A
// reflected ray that points downwards is turned up by abs, because there is no sky below. vRise
// from -1 to 1 mixes in 0 to 60 percent of the crest colour.
constexpr const char* kOceanFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vRise;
uniform vec3 uCameraPos;
uniform vec3 uWaterColor;
uniform vec3 uCrestColor;
uniform vec3 uAmbient;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float dist = length(vWorld - uCameraPos);
    // Fine ripples that only bend the light; they fade before they would shimmer.
    float near = 1.0 - smoothstep(15.0, 70.0, dist);
    vec2 q = vWorld.xz;
    vec2 ripple = vec2(sin(q.x * 2.1 + q.y * 0.7 + uTime * 1.9) + sin(q.x * 3.7 - q.y * 2.9 - uTime * 2.3) * 0.5,
                       sin(q.y * 2.4 - q.x * 0.9 + uTime * 1.7) + sin(q.y * 4.1 + q.x * 3.1 + uTime * 2.6) * 0.5);
    n = normalize(n + vec3(ripple.x, 0.0, ripple.y) * 0.045 * near);

    vec3 toEye = normalize(uCameraPos - vWorld);
    float facing = max(dot(n, toEye), 0.0);
    float fresnel = 0.02 + 0.98 * Pow5(1.0 - facing);
    vec3 reflected = reflect(-toEye, n);
    reflected.y = abs(reflected.y);
    vec3 sky = SkyColor(reflected, 0.0);

    float diffuse = max(dot(n, -uSunDir), 0.0);
    vec3 body = mix(uWaterColor, uCrestColor, clamp(vRise * 0.5 + 0.5, 0.0, 1.0) * 0.6);
    body *= uAmbient * 0.6 + uSunColor * (0.35 + 0.65 * diffuse);
    vec3 c = mix(body, sky, clamp(fresnel, 0.0, 1.0) * 0.85);
    float glint = Pow220(max(dot(reflected, -uSunDir), 0.0));
    c += uSunColor * glint * 1.5;
    c = mix(c, uFogColor, FogFactor(dist));
    fragColor = vec4(c, 1.0);
}
)";

constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The distance r is 0 in the middle, 1 at the middle of an edge and about 1.41 at a corner. Alpha
// is full up to 0.55 and reaches 0 at 1, so the corners are discarded instead of being blended for
// nothing.
constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    // A soft round puff rather than a hard square.
    float r = length(vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (alpha <= 0.003) discard;
    vec3 c = mix(vColor.rgb, uFogColor, FogFactor(length(vWorld - uCameraPos)));
    fragColor = vec4(c, alpha);
}
)";

GLuint Compile(GLenum type, const std::string& source, const char* name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: the ") + name + " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

// Fragment shaders share the fog, power and sky functions, so they get the version line and those first.
GLuint Link(const char* vertex, const char* fragment, const char* name) {
    // The order matters: GLSL wants the version line before other code, and SkyColor calls Pow12
    // and Pow400, so the powers come before the sky.
    std::string fragmentSource = std::string("#version 330 core\n") + kFogGlsl + kPowersGlsl + kSkyGlsl + fragment;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are merely marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: the ") + name + " shader does not link: " + log);
    glDeleteProgram(program);
    return 0;
}

// Uniform locations looked up once per program and name.
class Program {
public:
    // Meant to run once per object: a second call would lose the old id undeleted, and locations_
    // would still hold the old program's locations. A failed build leaves id 0.
    void Build(const char* vertex, const char* fragment, const char* name) { id_ = Link(vertex, fragment, name); }
    ~Program() {
        if (id_) glDeleteProgram(id_);
    }
    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // A name the program does not use is cached too, as -1, which the glUniform calls ignore. That
    // is what lets SetCommon send the same set to four different programs. Names have to be looked
    // up after Build.
    GLint operator[](const char* name) {
        auto it = locations_.find(name);
        if (it != locations_.end()) return it->second;
        GLint loc = glGetUniformLocation(id_, name);
        locations_.emplace(name, loc);
        return loc;
    }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// One mesh's buffers on the GPU. A vao of 0 means nothing has been uploaded; version is the source
// mesh's at the last upload, and lastUsed is the frame in which MeshOnGpu last handed the entry
// out.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

void DeleteGpuMesh(GpuMesh& g) {
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = GpuMesh();
}

// Interleaved position, normal, colour and uv: 12 floats per vertex.
constexpr int kFloatsPerVertex = 12;

void UploadMesh(GpuMesh& g, const Mesh& source) {
    // Meshes built in code often come without normals; light them as if they had been computed.
    const Mesh* mesh = &source;
    Mesh withNormals;
    if (source.normals().size() != source.vertices().size()) {
        withNormals = source;
        withNormals.RecalculateNormals();
        mesh = &withNormals;
    }
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& c = mesh->colors();
    const auto& uv = mesh->uv();
    std::vector<float> data;
    data.reserve(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        // Missing colours count as white, which leaves the material's colour unchanged in the
        // shader's product; missing uv count as 0.
        Vector4 color = i < c.size() ? c[i] : Vector4(1);
        Vector2 coord = i < uv.size() ? uv[i] : Vector2(0);
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, n[i].x, n[i].y, n[i].z, color.r, color.g, color.b,
                                 color.a, coord.x, coord.y});
    }
    std::vector<GLuint> indices(mesh->triangles().begin(), mesh->triangles().end());
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array, so the array has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    // Byte offsets follow from the order written above: position at 0, normal at 12, colour at 24,
    // uv at 40, with 48 bytes from one vertex to the next.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = GLsizei(indices.size());
    // The source's version and not the copy's: MeshOnGpu compares with the source, and a different
    // number would upload the mesh again at every draw.
    g.version = source.version();
}

// The numbers are those FogFactor tests in kFogGlsl, so a new mode needs a change in both places.
// The return after the switch covers a value outside the three cases.
int FogModeCode() {
    if (!RenderSettings::fog()) return 0;
    switch (RenderSettings::fogMode()) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

constexpr uint64_t kForgetAfterFrames = 300;
constexpr int kOceanCells = 256;
// Also the step by which DrawOcean moves the grid, which keeps its inner vertices on the same
// world points.
constexpr float kOceanInnerSpacing = 0.5f;
// The ocean grid is cut into this many patches a side, each a run of the index buffer, so that
// the patches outside the view (most of them: behind the camera and beside it) are not drawn.
// Software renderers shade every vertex of a draw on one thread, and the grid is the largest mesh.
constexpr int kOceanPatchesPerSide = 16;

// What each drawn object sends to the lit shader beside its mesh: model matrix (4 columns),
// normal matrix (3 columns), colour and the lit switch.
struct Instance {
    // Thirty floats without gaps, 120 bytes per instance. The matrices are stored column by
    // column, as glm keeps them and as the attribute pointers read them.
    float model[16];
    float normal[9];
    float color[4];
    float lit;
};
// Locations 0 to 3 belong to the mesh's own vertices; the instance's nine follow as 4 to 12.
constexpr int kInstanceFirstAttribute = 4;

// The instance attributes of a mesh's vertex array read `instances` from `offset` bytes on.
void PointInstanceAttributes(GLuint instances, size_t offset) {
    // The vertex array to change must already be bound. glVertexAttribPointer remembers the buffer
    // bound at the time of the call, so the instance buffer is bound first.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const GLsizei stride = sizeof(Instance);
    auto at = [&](size_t field) { return reinterpret_cast<void*>(offset + field); };
    GLuint location = kInstanceFirstAttribute;
    for (int column = 0; column < 4; ++column, ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + column * 16));
        // Divisor 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    for (int column = 0; column < 3; ++column, ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + column * 12));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
    glVertexAttribDivisor(location, 1);
    ++location;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, lit)));
    glVertexAttribDivisor(location, 1);
}

Instance MakeInstance(const MeshDraw& d) {
    Instance in;
    glm::mat3 linear(d.model);
    // The inverse transpose keeps normals at right angles to a surface under uneven scaling: a
    // model stretched by 2 along x has its normals multiplied by 0.5 there. Their length does not
    // matter, as the shader normalises.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    std::copy_n(&d.model[0][0], 16, in.model);
    std::copy_n(&normalMatrix[0][0], 9, in.normal);
    std::copy_n(&d.color[0], 4, in.color);
    // rfind with position 0 tests whether the shader name starts with "Unlit". A draw without a
    // material counts as lit.
    bool unlit = d.material && d.material->shader.rfind("Unlit", 0) == 0;
    in.lit = unlit ? 0.0f : 1.0f;
    return in;
}

// A mirrored object turns its triangles around on screen, so it is drawn apart from unmirrored
// copies of its mesh.
bool Mirrored(const MeshDraw& d) { return glm::determinant(glm::mat3(d.model)) < 0; }

// One patch of the ocean grid: its run of indices and its square on the grid (before the grid
// follows the camera).
struct OceanPatch {
    // Both are counted in indices, not bytes; min and max hold x and z of two opposite corners.
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
    Vector2 min{0, 0}, max{0, 0};
};

}  // namespace

// Holds the GL objects and what is kept from frame to frame. The Programs delete themselves; the
// remaining objects are freed by ~SceneRenderer, whose body runs before impl_ goes, so the members
// are still there.
struct SceneRenderer::Impl {
    Program lit, sky, ocean, particles;
    // Stays without attributes. The core profile refuses to draw with no vertex array bound, even
    // when the shader reads no attribute, as the sky's does.
    GLuint emptyVao = 0;
    GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
    // In quads: how many the index buffer covers, not the vertex buffer, which is filled anew each
    // time.
    size_t particleCapacity = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    GpuMesh oceanGrid;
    float oceanGridExtent = 0;
    float oceanGridReach = 0;
    std::vector<OceanPatch> oceanPatches;
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;   // in instances
    // Reused each frame: the instances of the frame's batches, and the batches themselves.
    std::vector<Instance> instances;
    // The pointers lead into the frame's draw lists in scene, so a batch is good until those lists
    // are filled again.
    struct Batch {
        const Mesh* mesh = nullptr;
        bool mirrored = false;
        std::vector<const MeshDraw*> draws;
    };
    std::vector<Batch> batches;
    std::unordered_map<uint64_t, size_t> batchOf;   // mesh id * 2 + mirrored -> index in batches
    uint64_t frame = 0;
    RenderFrame scene;
    SceneRendererStats stats;
    bool ok = false;

    // Light and fog for the frame, shared by every program.
    Vector3 sunDir{0.3f, -0.8f, 0.5f};
    Vector3 sunColor{1, 1, 1};
    Vector3 ambient{0.3f, 0.3f, 0.3f};

    // The program must be in use, since glUniform writes to the current one. glm's columns are
    // laid out as GL expects, hence GL_FALSE for the transpose flag.
    void SetCommon(Program& p) {
        const CameraView& view = scene.camera;
        glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, &view.viewProjection[0][0]);
        glUniform3fv(p["uCameraPos"], 1, &view.position[0]);
        glUniform1i(p["uFogMode"], FogModeCode());
        glUniform3f(p["uFogParams"], RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                    RenderSettings::fogEndDistance());
        Vector4 fog = RenderSettings::fogColor();
        glUniform3f(p["uFogColor"], fog.r, fog.g, fog.b);
        Vector4 skyTop = RenderSettings::skyColor(), horizon = RenderSettings::horizonColor();
        glUniform3f(p["uSkyColor"], skyTop.r, skyTop.g, skyTop.b);
        glUniform3f(p["uHorizonColor"], horizon.r, horizon.g, horizon.b);
        glUniform3fv(p["uSunDir"], 1, &sunDir[0]);
        glUniform3fv(p["uSunColor"], 1, &sunColor[0]);
        glUniform3fv(p["uAmbient"], 1, &ambient[0]);
    }

    // A mesh not seen before gets an empty entry whose vao is 0, which forces the upload even if
    // the version numbers happen to agree.
    GpuMesh& MeshOnGpu(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.id()];
        if (g.version != mesh.version() || !g.vao) UploadMesh(g, mesh);
        g.lastUsed = frame;
        return g;
    }

    void ForgetUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            // A mesh last drawn in frame 100 is still kept in frame 400 and dropped in frame 401.
            // Should it come back, MeshOnGpu uploads it again.
            if (frame - it->second.lastUsed > kForgetAfterFrames) {
                DeleteGpuMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DrawSky() {
        Matrix4x4 inverse = glm::inverse(scene.camera.viewProjection);
        sky.Use();
        SetCommon(sky);
        glUniformMatrix4fv(sky["uInvViewProj"], 1, GL_FALSE, &inverse[0][0]);
        // Depth-tested against the world drawn before it, without writing depth.
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Gathers the draws into batches of one mesh each. Opaque draws may go in any order (the
    // depth buffer sorts them), so every draw of a mesh joins one batch; blended draws keep their
    // far-to-near order, so only neighbours of the same mesh share a batch.
    void GatherBatches(const std::vector<MeshDraw>& draws, bool keepOrder) {
        batches.clear();
        batchOf.clear();
        for (const MeshDraw& d : draws) {
            bool mirrored = Mirrored(d);
            // For unmirrored draws of the meshes A, A, B, A this gives three batches when the
            // order is kept and two when it is not.
            if (keepOrder) {
                if (batches.empty() || batches.back().mesh != d.mesh || batches.back().mirrored != mirrored)
                    batches.push_back({d.mesh, mirrored, {}});
                batches.back().draws.push_back(&d);
                continue;
            }
            // The key of mesh 7 is 14, or 15 when mirrored. try_emplace stores batches.size()
            // before the push, which is the index the new batch is about to get.
            auto [it, added] = batchOf.try_emplace(d.mesh->id() * 2 + (mirrored ? 1 : 0), batches.size());
            if (added) batches.push_back({d.mesh, mirrored, {}});
            batches[it->second].draws.push_back(&d);
        }
    }

    // Draws every batch with one instanced call; the instances of all batches go to the GPU at once.
    void DrawMeshes(const std::vector<MeshDraw>& draws, bool keepOrder) {
        if (draws.empty()) return;
        GatherBatches(draws, keepOrder);
        instances.clear();
        for (const Batch& b : batches)
            for (const MeshDraw* d : b.draws) instances.push_back(MakeInstance(*d));
        if (!instanceVbo) glGenBuffers(1, &instanceVbo);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // At least doubles when it grows, so a slowly growing scene seldom changes the size: from
        // 100, a need of 120 gives 200.
        if (instances.size() > instanceCapacity) instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
        // A fresh store each time, so the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data());
        lit.Use();
        SetCommon(lit);
        size_t first = 0;
        for (const Batch& b : batches) {
            // May upload, which binds other arrays and buffers, so the vertex array and the
            // instance buffer are bound after it.
            GpuMesh& g = MeshOnGpu(*b.mesh);
            // Front faces wind clockwise; mirroring turns that round, and without the switch
            // back-face culling would remove the visible side.
            glFrontFace(b.mirrored ? GL_CCW : GL_CW);
            glBindVertexArray(g.vao);
            // GL 3.3 has no base instance for a draw, so the attribute pointers are moved instead.
            // After a first batch of 3 the next one reads from byte 3 * 120 = 360. This works
            // because instances was filled in the order of batches.
            PointInstanceAttributes(instanceVbo, first * sizeof(Instance));
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.draws.size()));
            first += b.draws.size();
            stats.meshesDrawn += int(b.draws.size());
            ++stats.meshBatches;
        }
        glFrontFace(GL_CW);
    }

    // Uploads the ocean grid with its indices ordered patch by patch. The grid is detailed as
    // far as the waves show and coarse beyond, where the surface is flat.
    void BuildOceanGrid(float extent, float detailReach) {
        DeleteGpuMesh(oceanGrid);
        Mesh grid = BuildWaveGrid(kOceanCells, std::max(10.0f, extent), kOceanInnerSpacing, detailReach);
        const std::vector<Vector3>& v = grid.vertices();
        // The grid is square, so its side is the root of the vertex count: 66049 vertices give 257
        // a side and 256 cells. Rounding guards against a root that falls just short.
        const int stride = int(std::lround(std::sqrt(double(v.size()))));
        const int cells = stride - 1;
        // Integer division shares out the cells without gap or overlap even when they do not
        // divide evenly: 256 cells give the edges 0, 16, 32 and so on, 100 cells give 0, 6, 12,
        // 18, 25.
        auto patchEdge = [&](int k) { return k * cells / kOceanPatchesPerSide; };
        std::vector<int> triangles;
        triangles.reserve(size_t(cells) * cells * 6);
        oceanPatches.clear();
        for (int pz = 0; pz < kOceanPatchesPerSide; ++pz) {
            for (int px = 0; px < kOceanPatchesPerSide; ++px) {
                OceanPatch patch;
                patch.firstIndex = GLsizei(triangles.size());
                for (int zi = patchEdge(pz); zi < patchEdge(pz + 1); ++zi) {
                    for (int xi = patchEdge(px); xi < patchEdge(px + 1); ++xi) {
                        int p = zi * stride + xi;
                        // The same winding as the grid's own triangles.
                        triangles.insert(triangles.end(), {p, p + stride, p + stride + 1, p, p + stride + 1, p + 1});
                    }
                }
                patch.indexCount = GLsizei(triangles.size()) - patch.firstIndex;
                // Empty when the grid has fewer cells than patches along a side.
                if (patch.indexCount == 0) continue;
                // The square is read from the corner vertices, as the spacing is not the same all
                // over the grid.
                const Vector3& low = v[size_t(patchEdge(pz) * stride + patchEdge(px))];
                const Vector3& high = v[size_t(patchEdge(pz + 1) * stride + patchEdge(px + 1))];
                patch.min = {low.x, low.z};
                patch.max = {high.x, high.z};
                oceanPatches.push_back(patch);
            }
        }
        grid.set_triangles(std::move(triangles));
        UploadMesh(oceanGrid, grid);
        oceanGridExtent = extent;
        oceanGridReach = detailReach;
    }

    void DrawOcean(const WaveSurface& surface) {
        SurfaceWaves waves = surface.Waves();
        // Past the longest wave's fade the surface is flat; a little margin keeps the last
        // fading crests on detailed cells.
        const float reach = WaveDetailReach(waves) * 1.1f + 10.0f;
        if (oceanGridExtent != surface.extent || oceanGridReach != reach || !oceanGrid.vao)
            BuildOceanGrid(surface.extent, reach);
        float rise = 0;   // how far the waves lift or lower the surface at most
        for (const SurfaceWave& w : waves) rise += std::fabs(w.amplitude);
        float a[4 * kSurfaceWaveCount], b[4 * kSurfaceWaveCount];
        for (int i = 0; i < kSurfaceWaveCount; ++i) {
            const SurfaceWave& w = waves[size_t(i)];
            a[i * 4 + 0] = w.direction.x;
            a[i * 4 + 1] = w.direction.y;
            a[i * 4 + 2] = w.amplitude;
            a[i * 4 + 3] = w.k();
            b[i * 4 + 0] = w.omega();
            b[i * 4 + 1] = w.phase;
            b[i * 4 + 2] = w.wavelength * kWaveFadeStartWavelengths;
            b[i * 4 + 3] = w.wavelength * kWaveFadeEndWavelengths;
        }
        // The grid follows the camera in whole cells, so the water near the player never slides.
        Vector3 cam = scene.camera.position;
        // With a spacing of 0.5, a camera at x 3.3 gives round(6.6) * 0.5 = 3.5, and the grid
        // stays there until the camera reaches 3.75 or drops below 3.25.
        float offsetX = std::round(cam.x / kOceanInnerSpacing) * kOceanInnerSpacing;
        float offsetZ = std::round(cam.z / kOceanInnerSpacing) * kOceanInnerSpacing;
        ocean.Use();
        SetCommon(ocean);
        glUniform4fv(ocean["uWaveA[0]"], kSurfaceWaveCount, a);
        glUniform4fv(ocean["uWaveB[0]"], kSurfaceWaveCount, b);
        glUniform2f(ocean["uOffset"], offsetX, offsetZ);
        glUniform1f(ocean["uLevel"], surface.transform()->position().y);
        glUniform1f(ocean["uTime"], Time::time());
        glUniform3f(ocean["uWaterColor"], surface.color.r, surface.color.g, surface.color.b);
        glUniform3f(ocean["uCrestColor"], surface.crestColor.r, surface.crestColor.g, surface.crestColor.b);
        glBindVertexArray(oceanGrid.vao);
        // Neighbouring visible patches are neighbouring runs of indices: each run is one draw.
        const float level = surface.transform()->position().y;
        GLsizei runFirst = 0, runCount = 0;
        auto flush = [&] {
            if (runCount == 0) return;
            glDrawElements(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(runFirst) * sizeof(GLuint)));
            stats.oceanTriangles += runCount / 3;
            runCount = 0;
        };
        for (const OceanPatch& patch : oceanPatches) {
            // The patch's square moved along with the camera, as high and as low as the waves can
            // reach, with 0.1 to spare so that flat water still has a box of some height.
            Bounds box;
            box.SetMinMax(Vector3(patch.min.x + offsetX, level - rise - 0.1f, patch.min.y + offsetZ),
                          Vector3(patch.max.x + offsetX, level + rise + 0.1f, patch.max.y + offsetZ));
            if (!InFrustum(scene.camera.viewProjection, box)) {
                flush();
                continue;
            }
            // A patch begins where the one before it in the list ends, since empty patches added
            // no indices, so a run grows by its count alone. With patches 4 to 7 and 9 visible,
            // two draws result.
            if (runCount == 0) runFirst = patch.firstIndex;
            runCount += patch.indexCount;
        }
        // The last run has no hidden patch after it to send it off.
        flush();
        ++stats.oceansDrawn;
    }

    void DrawParticles(uint32_t cullingMask) {
        struct Vertex { float x, y, z, cx, cy, r, g, b, a; };
        std::vector<Vertex> vertices;
        const Vector3 right = scene.camera.right, up = scene.camera.up;
        for (ParticleSystem* system : ParticleSystem::All()) {
            // Particles are taken straight from ParticleSystem::All() and not from scene, so the
            // layer mask is applied here.
            if (!LayerMask(cullingMask).Contains(system->gameObject()->layer())) continue;
            for (const Particle& p : system->particles()) {
                Vector3 c = system->WorldPosition(p);
                Vector4 color = system->DrawColor(p);
                float half = p.size * 0.5f;
                const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
                for (const auto& k : corners) {
                    // Spanned by the camera's right and up, the quad faces the viewer. A particle
                    // of size 2 has half 1, and its corners lie 1 to the side and 1 up or down
                    // from its centre.
                    Vector3 pos = c + (right * k[0] + up * k[1]) * half;
                    vertices.push_back({pos.x, pos.y, pos.z, k[0], k[1], color.r, color.g, color.b, color.a});
                }
            }
        }
        if (vertices.empty()) return;
        size_t quads = vertices.size() / 4;
        // Set up once, at the first particle. The vertex array keeps the index buffer and the
        // layout but not the array buffer binding, which is why that is bound again further down.
        if (!particleVao) {
            glGenVertexArrays(1, &particleVao);
            glGenBuffers(1, &particleVbo);
            glGenBuffers(1, &particleEbo);
            glBindVertexArray(particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo);
            const GLsizei stride = sizeof(Vertex);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
        }
        glBindVertexArray(particleVao);
        // The indices depend on the number of quads alone, so they are written again only when
        // more are needed than before. Quad 2 gets 8, 9, 10 and 8, 10, 11.
        if (quads > particleCapacity) {
            particleCapacity = std::max(quads, particleCapacity * 2);
            std::vector<GLuint> indices;
            indices.reserve(particleCapacity * 6);
            for (GLuint q = 0; q < particleCapacity; ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                         GL_STATIC_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
        particles.Use();
        SetCommon(particles);
        glDisable(GL_CULL_FACE);
        // Particles are hidden by the world but do not hide one another.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        stats.particlesDrawn += int(quads);
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {
    Impl& r = *impl_;
    r.lit.Build(kLitVertex, kLitFragment, "lit");
    r.sky.Build(kSkyVertex, kSkyFragment, "sky");
    r.ocean.Build(kOceanVertex, kOceanFragment, "ocean");
    r.particles.Build(kParticleVertex, kParticleFragment, "particle");
    glGenVertexArrays(1, &r.emptyVao);
    // A single failed program turns the renderer off: Render then clears the screen and draws
    // nothing.
    r.ok = r.lit.id() && r.sky.id() && r.ocean.id() && r.particles.id();
}

SceneRenderer::~SceneRenderer() {
    Impl& r = *impl_;
    for (auto& [id, g] : r.meshes) DeleteGpuMesh(g);
    DeleteGpuMesh(r.oceanGrid);
    if (r.instanceVbo) glDeleteBuffers(1, &r.instanceVbo);
    if (r.particleEbo) glDeleteBuffers(1, &r.particleEbo);
    if (r.particleVbo) glDeleteBuffers(1, &r.particleVbo);
    if (r.particleVao) glDeleteVertexArrays(1, &r.particleVao);
    if (r.emptyVao) glDeleteVertexArrays(1, &r.emptyVao);
}

bool SceneRenderer::ok() const { return impl_->ok; }
const SceneRendererStats& SceneRenderer::stats() const { return impl_->stats; }

void SceneRenderer::Render(int width, int height) {
    Impl& r = *impl_;
    r.stats = SceneRendererStats();
    ++r.frame;
    glViewport(0, 0, width, height);
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    CollectRenderFrame(r.scene, aspect);
    Vector4 horizon = RenderSettings::horizonColor();
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
    // glClear obeys the depth mask; with writes off the old depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!r.ok || !r.scene.hasCamera) {
        // Nothing to look through: show the camera-less scene as plain background colour.
        if (!r.scene.hasCamera) {
            glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        return;
    }

    if (const Light* sun = r.scene.sun) {
        r.sunDir = glm::normalize(sun->direction());
        r.sunColor = Vector3(sun->color) * sun->intensity;
    } else {
        // Without a sun the zero colour removes direct light, highlights and glint; the direction
        // is still a unit vector, because the shaders use it anyway.
        r.sunDir = glm::normalize(Vector3(0.3f, -0.8f, 0.5f));
        r.sunColor = Vector3(0);
    }
    r.ambient = Vector3(RenderSettings::ambientLight()) * RenderSettings::ambientIntensity();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Near to far where order does not matter: the sky last of the opaque things, so that only
    // the sky that shows is shaded.
    r.DrawMeshes(r.scene.opaque, false);
    for (const WaveSurface* surface : r.scene.waterSurfaces) r.DrawOcean(*surface);
    r.DrawSky();
    if (!r.scene.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended meshes are tested against depth but do not write it, so one does not cut out
        // what is drawn behind it later, such as particles.
        glDepthMask(GL_FALSE);
        r.DrawMeshes(r.scene.transparent, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    uint32_t mask = LayerMask::Everything;
    if (Camera* camera = Camera::main()) mask = camera->cullingMask;
    r.DrawParticles(mask);

    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Comes after the drawing, when the meshes used in this frame carry its number.
    r.ForgetUnused();
    r.stats.meshesOnGpu = r.meshes.size();
}

}  // namespace app
