#pragma once
// The fire of a fireplace block, hidden in the template. 0.2 seconds after its first frame the
// block looks whether it is the construction tool's preview; a placed or loaded block lights then.
// A preview lights on "TOOLEVENT-CONSTRUCT" from the tool with its own junction manager (the
// preview was placed); a preview thrown away never lights. It listens from its first frame, not
// only after the look: a preview that the aim hides for a moment is switched off, which ends the
// look's wait, and it must still light when it is placed. Once lit the fire stays lit.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class FireController : public engine::Component {
public:
    static constexpr float kCheckDelay = 0.2f;

    engine::Ref<engine::GameObject> fire;   // the fire effect, designer-set

    void Start() override;
    void OnConstruct(engine::Component* sender, const std::any& param);

private:
    engine::Routine CheckPreview();
    void ShowFire();
};
