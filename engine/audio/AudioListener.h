#pragma once
// The ears of the scene, usually on the main camera. 3D sources are attenuated by their distance
// to the listener and panned by their direction from it. With several listeners the first one
// enabled wins; with none, the listener is taken to stand at the origin facing +z.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}

    // The listener in use: the first enabled one on an active object, or nullptr.
    static AudioListener* main();

    // Master volume of everything heard, 0 to 1 (clamped; non-finite values are ignored).
    // It is process-wide, like the common engine's, and survives scene loads.
    static float volume();
    static void set_volume(float v);

    void OnEnable() override;

private:
    bool listed_ = false;   // known to the audio system
    friend class AudioSystem;
};

}  // namespace engine
