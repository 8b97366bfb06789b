#pragma once
// The intro: its controller hides the loading panel before the first frame; the button that
// leads into the intro scene stops the scene's music and shows the loading panel. skipbutton is
// the button that jumps to the intro scene by the lower-case name designers gave it.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class IntroMovieController : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadPanel;
    engine::Ref<engine::AudioSource> sceneMusic;

    void Start() override;
    // Loads "IntroScene"; the first call also stops the music and shows the loading panel.
    void LoadIntroScene();
    // Stops the music and shows the loading panel, unless it shows already.
    void ShowLoadPanel();
};

class skipbutton : public engine::Component {
public:
    // Loads "introscene" (the intro scene, found whatever the case of its name).
    void Skip();
};
