#include "content/scenes/OceanVisuals.h"

#include "content/prefabs/PrimitiveParts.h"
#include "content/ui/UiParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Ui.h"
#include "ocean/OceanSurface.h"
#include "platform/weather/DayNightCycle.h"
#include "platform/weather/WeatherSystem.h"

using namespace engine;

namespace content {

namespace {

// Keeps a floating object on the waves: its height follows the water under its middle and it
// leans with the slope between points `span` metres apart. The motion is smoothed so that a raft
// rides the swell instead of copying every ripple.
class FloatOnWaves : public Component {
public:
    float span = 2.0f;          // metres between the sample points
    float draft = 0.0f;         // how far the object's origin sits below the water
    float smoothing = 4.0f;     // per second; larger follows the water more tightly
    float leanFactor = 0.6f;    // share of the water's slope the object leans by

    void Start() override {
        base_ = transform()->position();
        heading_ = transform()->eulerAngles().y;
    }

    void Update() override {
        OceanSurface* ocean = ocean_.get();
        if (!ocean) ocean_ = ocean = OceanSurface::Main();
        if (!ocean) return;
        float t = Time::time();
        float x = base_.x, z = base_.z;
        float centre = ocean->HeightAt(x, z, t);
        float front = ocean->HeightAt(x, z + span * 0.5f, t), back = ocean->HeightAt(x, z - span * 0.5f, t);
        float right = ocean->HeightAt(x + span * 0.5f, z, t), left = ocean->HeightAt(x - span * 0.5f, z, t);
        float height = (centre * 2 + front + back + right + left) / 6.0f;
        // Nose up when the water ahead is higher (a negative turn about x); right side up when the
        // water on the right is higher (a positive turn about z).
        float pitch = -std::atan2(front - back, span) * Mathf::Rad2Deg * leanFactor;
        float roll = std::atan2(right - left, span) * Mathf::Rad2Deg * leanFactor;
        float k = 1.0f - std::exp(-smoothing * std::max(0.0f, Time::deltaTime()));
        if (!settled_) k = 1.0f;
        settled_ = true;
        height_ = Mathf::LerpUnclamped(height_, height, k);
        pitch_ = Mathf::LerpUnclamped(pitch_, pitch, k);
        roll_ = Mathf::LerpUnclamped(roll_, roll, k);
        transform()->SetPositionAndRotation({x, height_ - draft, z}, Quat::Euler(pitch_, heading_, roll_));
    }

private:
    Ref<OceanSurface> ocean_;
    Vector3 base_{0, 0, 0};
    float heading_ = 0;
    float height_ = 0, pitch_ = 0, roll_ = 0;
    bool settled_ = false;
};

// A barrel standing on its end: a body with two darker hoops.
GameObject* Barrel(const char* name, Transform* parent, const Vector3& position, const Vector3& euler = {0, 0, 0}) {
    GameObject* barrel = GameObject::Create(name, parent);
    barrel->transform()->set_localPosition(position);
    barrel->transform()->set_localEulerAngles(euler);
    static auto body = Paint("Barrel Wood", {0.55f, 0.27f, 0.14f, 1});
    static auto hoop = Paint("Barrel Hoop", {0.22f, 0.20f, 0.19f, 1});
    Part("Body", PrimitiveType::Cylinder, barrel->transform(), {0, 0.45f, 0}, {0.6f, 0.45f, 0.6f}, body);
    for (float y : {0.18f, 0.72f})
        Part("Hoop", PrimitiveType::Cylinder, barrel->transform(), {0, y, 0}, {0.63f, 0.035f, 0.63f}, hoop);
    return barrel;
}

// A crate of `size` metres: a light box with darker edges on its faces.
GameObject* Crate(const char* name, Transform* parent, const Vector3& position, float size, float yaw) {
    GameObject* crate = GameObject::Create(name, parent);
    crate->transform()->set_localPosition(position);
    crate->transform()->set_localEulerAngles({0, yaw, 0});
    static auto boards = Paint("Crate Boards", {0.74f, 0.56f, 0.33f, 1});
    static auto frame = Paint("Crate Frame", {0.46f, 0.32f, 0.17f, 1});
    Part("Box", PrimitiveType::Cube, crate->transform(), {0, size / 2, 0}, Vector3(size), boards);
    // The frame stands a few millimetres proud of the boards so the two never fight for a pixel.
    float e = size * 0.12f;
    float proud = 0.006f;
    float at = size / 2 - e / 2 + proud;
    float length = size + 2 * proud;
    for (float y : {e / 2, size - e / 2 + proud})
        for (float side : {-1.0f, 1.0f}) {
            Part("Edge", PrimitiveType::Cube, crate->transform(), {0, y, side * at}, {length, e, e}, frame);
            Part("Edge", PrimitiveType::Cube, crate->transform(), {side * at, y, 0}, {e, e, length}, frame);
        }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Part("Post", PrimitiveType::Cube, crate->transform(), {sx * (at + proud), size / 2, sz * (at + proud)},
                 {e, size + proud, e}, frame);
    return crate;
}

// A white disc or ring, anti-aliased, as an RGBA sprite.
std::vector<uint8_t> RoundSprite(int size, float innerFraction) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float outer = std::clamp(r - d, 0.0f, 1.0f);
            float inner = innerFraction > 0 ? std::clamp(d - r * innerFraction, 0.0f, 1.0f) : 1.0f;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255 * outer * inner));
        }
    }
    return rgba;
}

void RegisterHudSprites() {
    if (!Sprites::Has("ui/disc")) Sprites::Register("ui/disc", 128, 128, RoundSprite(128, 0));
    if (!Sprites::Has("ui/ring")) Sprites::Register("ui/ring", 128, 128, RoundSprite(128, 0.74f));
}

}  // namespace

namespace {

// The day at sea, hour by hour. The middle of the day is the clear sunny look with haze at the
// horizon; dawn and dusk warm the horizon and the light; the night is a deep blue under a pale
// moon, bright enough to see the raft and the water around it.
std::vector<SkyKey> OceanDay() {
    auto key = [](float hour, Vector4 sky, Vector4 horizon, Vector4 fog, Vector4 ambient, Vector4 light,
                  float intensity) { return SkyKey{hour, sky, horizon, fog, ambient, light, intensity}; };
    const Vector4 moon{0.62f, 0.72f, 0.95f, 1};
    const Vector4 nightSky{0.02f, 0.04f, 0.10f, 1}, nightHaze{0.08f, 0.11f, 0.20f, 1};
    const Vector4 nightAmbient{0.23f, 0.27f, 0.40f, 1};
    const Vector4 daySky{0.22f, 0.48f, 0.86f, 1}, dayHaze{0.74f, 0.84f, 0.92f, 1};
    const Vector4 dayAmbient{0.46f, 0.52f, 0.60f, 1}, sunlight{1.0f, 0.95f, 0.84f, 1};
    return {
        key(1.0f, nightSky, nightHaze, nightHaze, nightAmbient, moon, 0.45f),
        key(4.5f, {0.04f, 0.06f, 0.15f, 1}, {0.16f, 0.16f, 0.26f, 1}, {0.12f, 0.13f, 0.22f, 1},
            {0.22f, 0.24f, 0.34f, 1}, moon, 0.25f),
        key(5.5f, {0.20f, 0.28f, 0.52f, 1}, {0.95f, 0.60f, 0.42f, 1}, {0.66f, 0.52f, 0.50f, 1},
            {0.32f, 0.32f, 0.38f, 1}, {1.0f, 0.62f, 0.40f, 1}, 0.45f),
        key(7.0f, {0.21f, 0.43f, 0.80f, 1}, {0.86f, 0.80f, 0.76f, 1}, {0.80f, 0.81f, 0.84f, 1},
            {0.42f, 0.46f, 0.53f, 1}, {1.0f, 0.86f, 0.70f, 1}, 0.85f),
        key(9.5f, daySky, dayHaze, dayHaze, dayAmbient, sunlight, 1.0f),
        key(16.5f, daySky, dayHaze, dayHaze, dayAmbient, sunlight, 1.0f),
        key(18.0f, {0.24f, 0.38f, 0.68f, 1}, {0.95f, 0.72f, 0.50f, 1}, {0.84f, 0.72f, 0.60f, 1},
            {0.42f, 0.41f, 0.45f, 1}, {1.0f, 0.72f, 0.46f, 1}, 0.8f),
        key(19.0f, {0.14f, 0.16f, 0.38f, 1}, {0.86f, 0.44f, 0.32f, 1}, {0.50f, 0.36f, 0.38f, 1},
            {0.28f, 0.27f, 0.35f, 1}, {1.0f, 0.52f, 0.32f, 1}, 0.35f),
        key(20.5f, {0.03f, 0.05f, 0.12f, 1}, {0.11f, 0.13f, 0.23f, 1}, {0.10f, 0.12f, 0.21f, 1},
            {0.22f, 0.26f, 0.38f, 1}, moon, 0.4f),
    };
}

}  // namespace

void BuildOceanSky() {
    RenderSettings::ResetToDefaults();
    const Vector4 haze{0.74f, 0.84f, 0.92f, 1};
    RenderSettings::set_skyColor({0.22f, 0.48f, 0.86f, 1});
    RenderSettings::set_horizonColor(haze);
    RenderSettings::set_fog(true);
    RenderSettings::set_fogMode(FogMode::ExponentialSquared);
    RenderSettings::set_fogColor(haze);
    RenderSettings::set_fogDensity(0.0028f);
    RenderSettings::set_ambientLight({0.46f, 0.52f, 0.60f, 1});

    GameObject* sunObject = GameObject::Create("Directional Light");
    // High behind the player's right shoulder until the clock first moves it.
    sunObject->transform()->set_eulerAngles({48, -42, 0});
    Light* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1.0f, 0.95f, 0.84f, 1};
    sun->intensity = 1.0f;
    RenderSettings::set_sun(sun);

    // The clock of the day; the game sets where it starts from the saved player record.
    GameObject* weatherObject = GameObject::Create("WeatherSystem");
    weatherObject->AddComponent<WeatherSystem>();
    auto* cycle = weatherObject->AddComponent<DayNightCycle>();
    cycle->keys = OceanDay();
    cycle->sun = sun;
    // The sun climbs on the player's right and stands behind them at noon.
    cycle->pathYaw = 0.0f;
}

void BuildOceanWater() {
    GameObject* water = GameObject::Create("Ocean");
    water->transform()->set_position({0, 0, 0});
    water->AddComponent<OceanSurface>();
}

void FloatOnTheWaves(GameObject* object, float span, float leanFactor) {
    auto* floater = object->AddComponent<FloatOnWaves>();
    floater->span = span;
    floater->leanFactor = leanFactor;
}

Transform* BuildSampleRaft() {
    GameObject* raft = GameObject::Create("Raft");
    auto* raftFloat = raft->AddComponent<FloatOnWaves>();
    raftFloat->span = 3.0f;
    raftFloat->leanFactor = 0.8f;
    const float block = 1.5f, thickness = 0.3f;
    // Planks vary a little in colour so the deck reads as wood, not as one brown slab.
    const Vector4 woods[3] = {{0.50f, 0.33f, 0.18f, 1}, {0.45f, 0.29f, 0.15f, 1}, {0.54f, 0.37f, 0.21f, 1}};
    std::shared_ptr<Material> plankPaint[3];
    for (int i = 0; i < 3; ++i) plankPaint[i] = Paint("Raft Planks", woods[i]);
    auto beamPaint = Paint("Raft Beams", {0.33f, 0.21f, 0.11f, 1});
    for (int bx = -1; bx <= 1; ++bx) {
        for (int bz = -1; bz <= 1; ++bz) {
            GameObject* foundation = GameObject::Create("Foundation", raft->transform());
            foundation->transform()->set_localPosition({bx * block, kRaftDeckHeight - thickness / 2, bz * block});
            // Three planks across the block on two beams underneath, with thin gaps between.
            for (int p = 0; p < 3; ++p) {
                float x = (p - 1) * 0.5f;
                Part("Plank", PrimitiveType::Cube, foundation->transform(), {x, 0.05f, 0}, {0.47f, 0.2f, 1.46f},
                     plankPaint[(p + bx * 2 + bz + 6) % 3]);
            }
            for (float z : {-0.5f, 0.5f})
                Part("Beam", PrimitiveType::Cube, foundation->transform(), {0, -0.1f, z}, {1.48f, 0.1f, 0.22f}, beamPaint);
        }
    }
    Barrel("Barrel", raft->transform(), {1.45f, kRaftDeckHeight, 1.25f});
    Crate("Crate", raft->transform(), {-1.35f, kRaftDeckHeight, 1.05f}, 0.7f, 18.0f);
    Crate("Small Crate", raft->transform(), {-0.35f, kRaftDeckHeight, 1.7f}, 0.45f, -10.0f);
    BuildDriftingThings();
    return raft->transform();
}

void BuildDriftingThings() {
    // A few things drifting nearby, riding the waves.
    struct Drift { const char* name; Vector3 position; float yaw; int kind; };
    const Drift drifts[] = {
        {"Drifting Barrel", {-6.5f, 0, 11.0f}, 70, 0},
        {"Drifting Crate", {7.0f, 0, 17.0f}, 25, 1},
        {"Drifting Plank", {2.5f, 0, 25.0f}, 40, 2},
        {"Drifting Plank", {-11.0f, 0, 31.0f}, -20, 2},
    };
    static auto driftWood = Paint("Drift Wood", {0.52f, 0.36f, 0.22f, 1});
    for (const Drift& d : drifts) {
        // The floater turns its holder with the waves; the thing itself lies in the holder.
        GameObject* holder = GameObject::Create(d.name);
        holder->transform()->set_position(d.position);
        holder->transform()->set_eulerAngles({0, d.yaw, 0});
        auto* floater = holder->AddComponent<FloatOnWaves>();
        floater->span = 0.8f;
        floater->leanFactor = 1.0f;
        if (d.kind == 0) {
            Barrel("Barrel", holder->transform(), {0, 0, -0.45f}, {90, 0, 0});
            floater->draft = 0.1f;
        } else if (d.kind == 1) {
            Crate("Crate", holder->transform(), {0, 0, 0}, 0.6f, 0);
            floater->draft = 0.35f;
        } else {
            Part("Plank", PrimitiveType::Cube, holder->transform(), {0, 0, 0}, {0.35f, 0.1f, 2.2f}, driftWood);
            floater->draft = 0.02f;
        }
    }
}

void BuildSampleHud() {
    RegisterHudSprites();
    GameObject* canvasObject = GameObject::Create("HUD");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->transform();

    // The aiming dot in the middle of the view.
    GameObject* aim = UiObject("Aim", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 7}, {0, 0});
    AddImage(aim, "ui/disc", {1, 1, 1, 0.85f});
}

}  // namespace content
