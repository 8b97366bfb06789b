#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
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
float FogFactor(float d) {
    if (uFogMode == 0) return 0.0;
    float clear = 1.0;
    if (uFogMode == 1) clear = uFogParams.z > uFogParams.y ? (uFogParams.z - d) / (uFogParams.z - uFogParams.y) : 0.0;
    else if (uFogMode == 2) clear = exp(-uFogParams.x * d);
    else { float f = uFogParams.x * d; clear = exp(-f * f); }
    return 1.0 - clamp(clear, 0.0, 1.0);
}
)";

constexpr const char* kSkyGlsl = R"(
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDir;      // the way the light travels
uniform vec3 uSunColor;
vec3 SkyColor(vec3 dir, float sunDisc) {
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uHorizonColor, uSkyColor, pow(up, 0.45));
    float toSun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(toSun, 12.0) * 0.18 + pow(toSun, 400.0) * 0.5);
    c += uSunColor * smoothstep(0.99965, 0.99985, toSun) * sunDisc;
    return c;
}
)";

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor * vColor;
    vec3 c = albedo.rgb;
    if (uLit != 0) {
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

constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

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
    float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
    vec3 reflected = reflect(-toEye, n);
    reflected.y = abs(reflected.y);
    vec3 sky = SkyColor(reflected, 0.0);

    float diffuse = max(dot(n, -uSunDir), 0.0);
    vec3 body = mix(uWaterColor, uCrestColor, clamp(vRise * 0.5 + 0.5, 0.0, 1.0) * 0.6);
    body *= uAmbient * 0.6 + uSunColor * (0.35 + 0.65 * diffuse);
    vec3 c = mix(body, sky, clamp(fresnel, 0.0, 1.0) * 0.85);
    float glint = pow(max(dot(reflected, -uSunDir), 0.0), 220.0);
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

// Fragment shaders share the fog and sky functions, so they get the version line and those first.
GLuint Link(const char* vertex, const char* fragment, const char* name) {
    std::string fragmentSource = std::string("#version 330 core\n") + kFogGlsl + kSkyGlsl + fragment;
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
    void Build(const char* vertex, const char* fragment, const char* name) { id_ = Link(vertex, fragment, name); }
    ~Program() {
        if (id_) glDeleteProgram(id_);
    }
    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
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
    g.version = source.version();
}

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
constexpr float kOceanInnerSpacing = 0.5f;

}  // namespace

struct SceneRenderer::Impl {
    Program lit, sky, ocean, particles;
    GLuint emptyVao = 0;
    GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
    size_t particleCapacity = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    GpuMesh oceanGrid;
    float oceanGridExtent = 0;
    uint64_t frame = 0;
    RenderFrame scene;
    SceneRendererStats stats;
    bool ok = false;

    // Light and fog for the frame, shared by every program.
    Vector3 sunDir{0.3f, -0.8f, 0.5f};
    Vector3 sunColor{1, 1, 1};
    Vector3 ambient{0.3f, 0.3f, 0.3f};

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

    GpuMesh& MeshOnGpu(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.id()];
        if (g.version != mesh.version() || !g.vao) UploadMesh(g, mesh);
        g.lastUsed = frame;
        return g;
    }

    void ForgetUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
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
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
    }

    void DrawMeshes(const std::vector<MeshDraw>& draws) {
        lit.Use();
        SetCommon(lit);
        for (const MeshDraw& d : draws) {
            GpuMesh& g = MeshOnGpu(*d.mesh);
            glm::mat3 linear(d.model);
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
            glUniformMatrix4fv(lit["uModel"], 1, GL_FALSE, &d.model[0][0]);
            glUniformMatrix3fv(lit["uNormalMatrix"], 1, GL_FALSE, &normalMatrix[0][0]);
            glUniform4fv(lit["uColor"], 1, &d.color[0]);
            bool unlit = d.material && d.material->shader.rfind("Unlit", 0) == 0;
            glUniform1i(lit["uLit"], unlit ? 0 : 1);
            // A mirrored object turns its triangles around on screen.
            glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.meshesDrawn;
        }
        glFrontFace(GL_CW);
    }

    void DrawOcean(const WaveSurface& surface) {
        if (oceanGridExtent != surface.extent || !oceanGrid.vao) {
            DeleteGpuMesh(oceanGrid);
            Mesh grid = BuildWaveGrid(kOceanCells, std::max(10.0f, surface.extent), kOceanInnerSpacing);
            UploadMesh(oceanGrid, grid);
            oceanGridExtent = surface.extent;
        }
        SurfaceWaves waves = surface.Waves();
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
        glDrawElements(GL_TRIANGLES, oceanGrid.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.oceansDrawn;
    }

    void DrawParticles(uint32_t cullingMask) {
        struct Vertex { float x, y, z, cx, cy, r, g, b, a; };
        std::vector<Vertex> vertices;
        const Vector3 right = scene.camera.right, up = scene.camera.up;
        for (ParticleSystem* system : ParticleSystem::All()) {
            if (!LayerMask(cullingMask).Contains(system->gameObject()->layer())) continue;
            for (const Particle& p : system->particles()) {
                Vector3 c = system->WorldPosition(p);
                Vector4 color = system->DrawColor(p);
                float half = p.size * 0.5f;
                const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
                for (const auto& k : corners) {
                    Vector3 pos = c + (right * k[0] + up * k[1]) * half;
                    vertices.push_back({pos.x, pos.y, pos.z, k[0], k[1], color.r, color.g, color.b, color.a});
                }
            }
        }
        if (vertices.empty()) return;
        size_t quads = vertices.size() / 4;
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
    r.ok = r.lit.id() && r.sky.id() && r.ocean.id() && r.particles.id();
}

SceneRenderer::~SceneRenderer() {
    Impl& r = *impl_;
    for (auto& [id, g] : r.meshes) DeleteGpuMesh(g);
    DeleteGpuMesh(r.oceanGrid);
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

    r.DrawSky();
    r.DrawMeshes(r.scene.opaque);
    for (const WaveSurface* surface : r.scene.waterSurfaces) r.DrawOcean(*surface);
    if (!r.scene.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        r.DrawMeshes(r.scene.transparent);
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
    r.ForgetUnused();
    r.stats.meshesOnGpu = r.meshes.size();
}

}  // namespace app
