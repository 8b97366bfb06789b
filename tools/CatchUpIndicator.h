#pragma once
// The catch indicator above the float (layer 14). Its zone changes size every two seconds to
// one of four sizes (0.1, 0.13, 0.16, 0.19); only the smallest, one chance in four each time,
// is the catch state, shown in the catch colour. A tap or click on the indicator reels in: with
// a fish in the catch state, empty otherwise. Before the first change it is never the catch
// state.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include "tools/FishroadController.h"

class CatchUpIndicator : public engine::Component {
public:
    static constexpr int kLayer = 14;
    static constexpr float kTapReach = 30.0f;
    static constexpr float kZoneSpeed = 7.0f;

    engine::Ref<engine::Transform> checkZone;   // its scale shows the zone
    float _cathTime = 2.0f;                      // seconds between zone changes
    float _cathcTimer = 0.0f;
    engine::Vector4 _defaultColor{1, 1, 1, 1};
    engine::Vector4 _catchColor{0.2f, 0.9f, 0.3f, 1};
    engine::Vector2 _checkZoneSizeDelta{0, 0};  // the zone's target scale
    bool _isCatch = false;
    engine::Ref<FishroadController> _fishingRod;

    // Timer at 0, the target is the zone's current scale, the rod is the first in the scene.
    void Start() override;
    // A tap on the indicator reels in; otherwise the zone grows or shrinks towards its target
    // and changes every _cathTime seconds.
    void Update() override;
    void ButtonDown();
    void ChangeCheckZone();
    // The indicator's own colour, and the catch state, for zone `deltaSize` (0 is the catch).
    void SetColor(int deltaSize);

private:
    bool Tapped() const;
};
