/*
 * Builds the intro, the main menu and the in-game pause menu as object trees in code, then binds
 * their buttons and sliders to controller components. Small helpers make the labels, buttons,
 * modal panels and loading screens, and the three public builders arrange them on a canvas. Each
 * builder adds its controller, builds the panels, hands their pointers to the controller's fields
 * and finishes by routing sound. One mixer is shared by the builders, so volume set in one menu
 * acts on the same object in the next. Routing has to come late, because it reaches only audio
 * sources that already exist.
 */
#include "content/menus/MenuScenes.h"

#include <string>

#include "content/audio/AudioObjects.h"
#include "content/hud/HudSprites.h"
#include "content/menus/SettingsPanelScene.h"
#include "content/rewards/RewardsContent.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiParts.h"
#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/IntroMovieController.h"
#include "menus/LoadingUIScript.h"
#include "menus/MainMenuController.h"
#include "menus/MenuController.h"
#include "menus/MenuSettings.h"
#include "menus/MenuWidgets.h"
#include "tools/AnimatedFishProgressBar.h"

using namespace engine;

namespace content {

namespace {


// The pivot is fixed at the centre, so `position` places the middle of the label relative to the
// anchor. With anchor {0.5, 1} a negative y therefore hangs the text below the parent's top edge.
Text* Label(Transform* parent, const char* name, const std::string& value, int size, Vector2 anchor, Vector2 sizeDelta,
            Vector2 position, const Vector4& color = kMenuText) {
    return AddText(UiObject(name, parent, anchor, {0.5f, 0.5f}, sizeDelta, position), value, size,
                   TextAnchor::MiddleCenter, color);
}

// A button whose label is its caption, so that scripted players find it by what it says.
Button* MenuButton(Transform* parent, const std::string& caption, Vector2 anchor, Vector2 position,
                   Vector2 size = {300, 56}) {
    // The object's name is built from the caption as well, so "Skip" becomes "SkipButton".
    // Changing a caption changes the name that any lookup by name has to use.
    GameObject* go = UiObject((caption + "Button").c_str(), parent, anchor, {0.5f, 0.5f}, size, position);
    return AddCaptionButton(go, "", kMenuButton, caption, 24, kMenuText);
}

// A panel covering the screen with a shade and a centred box; returns the box.
GameObject* ModalPanel(const char* name, Transform* canvas, Vector2 boxSize, GameObject** root) {
    // The shade and the box both catch the pointer, so a click beside the buttons does not fall
    // through to the controls behind the panel. The root starts inactive and is handed out
    // separately, because callers fill the box while their controller needs the root to show or
    // hide the whole panel.
    GameObject* panel = FillParent(name, canvas);
    AddImage(panel, "", kMenuShade, Pointer::Catches);
    GameObject* box = UiObject("Box", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, boxSize, {0, 0});
    AddImage(box, "", kMenuPanel, Pointer::Catches);
    panel->SetActive(false);
    *root = panel;
    return box;
}

// The event system is shared by the canvases: one is created only if the search, which is told to
// include inactive objects, finds none. A second canvas therefore reuses the first one's event
// system.
GameObject* MenuCanvas(const char* name, int sortingOrder) {
    GameObject* canvasObject = GameObject::Create(name);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    if (!FindObjectOfType<EventSystem>(true)) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return canvasObject;
}

// A view of the sea for the scenes without a player.
void SeaView() {
    // These scenes have no player to carry a camera or a listener, so both are made here. Without
    // the listener the scene's music would have nothing to hear it. The camera sits 3 units above
    // the origin's height and tilts down 6 degrees, which keeps both sky and water in view.
    BuildOceanSky();
    BuildOceanWater();
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({0, 3.0f, -6.0f});
    cameraObject->transform()->set_eulerAngles({6.0f, 20.0f, 0});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    cameraObject->AddComponent<AudioListener>();
}

// The loading screen: caption, percentage and the progress bar's marker on its track.
GameObject* LoadingScreen(Transform* canvas, const std::string& sceneName) {
    // The object tree is built first and the two components are wired at the end, so the script's
    // text, percentage and bar fields point at finished objects. The image catches the pointer,
    // which keeps whatever lies behind the screen from being clicked while a scene loads.
    GameObject* screen = FillParent("LoadingScreen", canvas);
    AddImage(screen, "", {0.02f, 0.06f, 0.09f, 1}, Pointer::Catches);
    Text* caption = Label(screen->transform(), "Caption", std::string(LoadingUIScript::LoadingString), 40,
                          {0.5f, 0.5f}, {400, 60}, {0, 60});
    Text* percent = Label(screen->transform(), "Percent", "%", 28, {0.5f, 0.5f}, {200, 40}, {0, -60});
    GameObject* track = UiObject("ProgressTrack", screen->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {560, 12}, {0, 0});
    AddImage(track, "", {0.16f, 0.28f, 0.34f, 1});
    // The marker starts at the left end of its track. The track is 560 wide and centred, so its
    // ends lie at -280 and 280, the same pair given to the bar as `_boards`. Changing the track's
    // width means changing the marker's start and both bounds with it.
    GameObject* marker = UiObject("Fish", track->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {36, 24}, {-280, 0});
    AddImage(marker, "ui/disc", kMenuAccent);
    auto* bar = track->AddComponent<AnimatedFishProgressBar>();
    bar->_progress = marker->GetComponent<RectTransform>();
    bar->_boards = {-280, 280};
    auto* loading = screen->AddComponent<LoadingUIScript>();
    loading->_text = caption;
    loading->_progress = percent;
    loading->_progressBar = bar;
    loading->_sceneName = sceneName;
    return screen;
}

// The "LOADING" panel the menus show before a scene change.
GameObject* SceneLoadPanel(Transform* canvas) {
    // Has no loading script of its own, unlike LoadingScreen: it is a plain cover that starts
    // hidden and is switched on by the controller that receives it.
    GameObject* panel = FillParent("SceneLoadPanel", canvas);
    AddImage(panel, "", {0.02f, 0.06f, 0.09f, 0.97f}, Pointer::Catches);
    Label(panel->transform(), "Caption", "LOADING", 40, {0.5f, 0.5f}, {400, 60}, {0, 0});
    panel->SetActive(false);
    return panel;
}

// Renames the theme object for the scene it plays in. The new name has to keep "Music" or "Theme"
// in it, because RouteSoundToGameMixer picks the group by name; without either word the track
// would land in the effects group and follow the wrong slider.
AudioSource* Music(const char* name) {
    GameObject* go = BuildMainTheme();
    go->set_name(name);
    return go->GetComponent<AudioSource>();
}

}  // namespace

// The mixer is created on the first call and kept for the life of the program, so every caller
// gets the same instance and it outlasts scene changes.
std::shared_ptr<AudioMixer> GameMixer() {
    static std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("GameMixer");
    return mixer;
}

void RouteSoundToGameMixer() {
    // Music plays through the music group; everything else through the effects group.
    menu_settings::PrepareMixer(GameMixer());
    // The mixer is prepared before its groups are requested and before any source is attached to
    // it.
    auto music = GameMixer()->AddGroup("Music");
    auto effects = GameMixer()->AddGroup("Effects");
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) {
        // A source that already has a group keeps it, so repeated calls touch only sources added
        // since the last one. The name test is case-sensitive: "MenuMusic" goes to the music
        // group, while a name such as "music" in lower case would go to effects.
        if (source->outputAudioMixerGroup) continue;
        const std::string& name = source->gameObject()->name();
        bool isMusic = name.find("Music") != std::string::npos || name.find("Theme") != std::string::npos;
        source->outputAudioMixerGroup = isMusic ? music : effects;
    }
}

void BuildIntroScene() {
    RegisterHudSprites();
    BuildServices();
    SeaView();
    // Created before the routing call at the end of the function, which would otherwise miss it,
    // and kept in a variable because the intro controller needs the source too.
    AudioSource* music = Music("IntroMusic");
    Transform* canvas = MenuCanvas("IntroCanvas", 5)->transform();

    GameObject* movie = FillParent("IntroMovie", canvas);
    AddImage(movie, "", {0.0f, 0.02f, 0.04f, 0.55f});
    Label(movie->transform(), "Title", "ADRIFT", 72, {0.5f, 0.5f}, {900, 110}, {0, 60}, kMenuAccent);
    Label(movie->transform(), "Line", "The sea took everything but a few planks.\nBuild on them.", 26, {0.5f, 0.5f},
          {900, 90}, {0, -40});
    // Added to the canvas after the movie, so it is drawn over the title cards. It is given
    // "MainMenu" as the scene to load.
    GameObject* loadPanel = LoadingScreen(canvas, "MainMenu");
    auto* intro = movie->AddComponent<IntroMovieController>();
    intro->loadPanel = loadPanel;
    intro->sceneMusic = music;
    // Skip and the timer below lead to the same ShowLoadPanel call, so the intro ends in one way
    // whether or not the player waits. The button hangs from the lower right corner, its centre
    // 130 units in and 60 up.
    Button* skip = MenuButton(movie->transform(), "Skip", {1, 0}, {-130, 60}, {200, 50});
    skip->onClick.AddPersistentListener(intro, &IntroMovieController::ShowLoadPanel);
    // The cards play for a few seconds, then the menu loads on its own.
    intro->Invoke("EndOfMovie", [ref = Ref<IntroMovieController>(intro)] {
        if (IntroMovieController* c = ref.get()) c->ShowLoadPanel();
    }, 6.0f);
    RouteSoundToGameMixer();
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
}

void BuildMainMenuScene() {
    RegisterHudSprites();
    BuildServices();
    SeaView();
    Music("MenuMusic");
    Transform* canvas = MenuCanvas("MainMenuCanvas", 5)->transform();
    // The controller sits on the canvas object itself, not on a panel, so hiding any of the panels
    // does not switch it off. The mixer is set at once; the panel fields are filled at the end,
    // when the panels exist.
    auto* menu = canvas->gameObject()->AddComponent<MainMenuController>();
    menu->mixer = GameMixer();

    Label(canvas, "Title", "ADRIFT", 72, {0.5f, 1}, {900, 110}, {0, -110}, kMenuAccent);
    // The five buttons step down by 70 units and are 56 high, which leaves a gap of 14 between
    // neighbours. A sixth one would follow at y -260.
    Button* newGame = MenuButton(canvas, "New game", {0.5f, 0.5f}, {0, 90});
    Button* resume = MenuButton(canvas, "Continue", {0.5f, 0.5f}, {0, 20});
    Button* settings = MenuButton(canvas, "Settings", {0.5f, 0.5f}, {0, -50});
    Button* introButton = MenuButton(canvas, "Intro", {0.5f, 0.5f}, {0, -120});
    Button* exit = MenuButton(canvas, "Exit", {0.5f, 0.5f}, {0, -190});
    newGame->onClick.AddPersistentListener(menu, &MainMenuController::OnNewGamePanel);
    resume->onClick.AddPersistentListener(menu, &MainMenuController::Continue);
    settings->onClick.AddPersistentListener(menu, &MainMenuController::OnSettingPanel);
    exit->onClick.AddPersistentListener(menu, &MainMenuController::OnExitPanel);
    // The intro button has its own small component for its click, so the main menu controller
    // takes no part in it.
    auto* watch = introButton->gameObject()->AddComponent<skipbutton>();
    introButton->onClick.AddPersistentListener(watch, &skipbutton::Skip);
    menu->continueButton = resume;
    OfferRating();

    // The settings panel wires its own controls except the music slider, the sensitivity slider
    // and the back button. Those three come back in the parts, and each menu has to bind them to
    // its own controller as below.
    SettingsPanelParts settingParts = BuildSettingsPanel(canvas, GameMixer());
    GameObject* settingPanel = settingParts.root;
    Slider* sound = settingParts.sound;
    Slider* sensitivity = settingParts.sensitivity;
    // The slider event passes a float that SetSound does not take, so a lambda drops it. The Ref
    // is checked at each call, which makes the listener do nothing once the controller is gone,
    // where a raw pointer would dangle.
    sound->onValueChanged.AddPersistentListener([ref = Ref<MainMenuController>(menu)](float) {
        if (MainMenuController* m = ref.get()) m->SetSound();
    });
    sensitivity->onValueChanged.AddPersistentListener([ref = Ref<MainMenuController>(menu)](float) {
        if (MainMenuController* m = ref.get()) m->SetSensitivity();
    });
    settingParts.back->onClick.AddPersistentListener([ref = Ref<MainMenuController>(menu)] {
        if (MainMenuController* m = ref.get()) m->OnBack("settings");
    });

    GameObject* exitPanel = nullptr;
    // `box` is reused for each modal panel in turn, while every panel keeps its own root variable
    // for the hand-over at the end. Labels and buttons must be added before `box` moves on to the
    // next panel.
    Transform* box = ModalPanel("ExitPanel", canvas, {560, 220}, &exitPanel)->transform();
    Label(box, "Question", "Leave the game?", 28, {0.5f, 1}, {520, 60}, {0, -50});
    MenuButton(box, "Yes", {0.5f, 0}, {-120, 55}, {200, 50})->onClick.AddPersistentListener(menu, &MainMenuController::Exit);
    // OnBack takes a string naming the panel being left, so a lambda supplies it. These strings
    // are a contract with the controller and have to be changed on both sides together.
    MenuButton(box, "No", {0.5f, 0}, {120, 55}, {200, 50})
        ->onClick.AddPersistentListener([ref = Ref<MainMenuController>(menu)] {
            if (MainMenuController* m = ref.get()) m->OnBack("exit");
        });

    GameObject* newGamePanel = nullptr;
    box = ModalPanel("NewGamePanel", canvas, {620, 240}, &newGamePanel)->transform();
    Label(box, "Question", "Start a new game?\nThe raft you have now will be lost.", 26, {0.5f, 1}, {580, 90}, {0, -60});
    MenuButton(box, "Start", {0.5f, 0}, {-120, 55}, {200, 50})
        ->onClick.AddPersistentListener(menu, &MainMenuController::NewGame);
    MenuButton(box, "Cancel", {0.5f, 0}, {120, 55}, {200, 50})
        ->onClick.AddPersistentListener([ref = Ref<MainMenuController>(menu)] {
            if (MainMenuController* m = ref.get()) m->OnBack("new_game");
        });

    GameObject* consent = nullptr;
    box = ModalPanel("PanelGDPR", canvas, {760, 280}, &consent)->transform();
    Label(box, "Question",
          "We and our partners use your data to show you advertisements.\nMay they be chosen for you?", 24,
          {0.5f, 1}, {720, 110}, {0, -70});
    // Both answers go through the same method with true or false, and this panel has no third
    // button. The buttons are 220 wide at -130 and 130, so they span -240 to -20 and 20 to 240,
    // leaving 40 units between them.
    MenuButton(box, "Agree", {0.5f, 0}, {-130, 55}, {220, 50})
        ->onClick.AddPersistentListener([ref = Ref<MainMenuController>(menu)] {
            if (MainMenuController* m = ref.get()) m->OnConsentAnswer(true);
        });
    MenuButton(box, "Decline", {0.5f, 0}, {130, 55}, {220, 50})
        ->onClick.AddPersistentListener([ref = Ref<MainMenuController>(menu)] {
            if (MainMenuController* m = ref.get()) m->OnConsentAnswer(false);
        });

    // The roots and sliders are handed over only now, since they did not exist when the controller
    // was added. A new panel needs its field set here as well, or the controller cannot show it.
    menu->settingPanel = settingPanel;
    menu->exitPanel = exitPanel;
    menu->newGamePanel = newGamePanel;
    menu->panelGDPR = consent;
    menu->soundSlider = sound;
    menu->sensitivitySlider = sensitivity;
    menu->sceneLoadPanel = SceneLoadPanel(canvas);
    RouteSoundToGameMixer();
    Cursor::set_lockState(CursorLockMode::None);
    Cursor::set_visible(true);
}

GameObject* BuildInGameMenu() {
    // Sorting order 20 puts this canvas above those with a lower order; the intro and main menu
    // canvases use 5.
    GameObject* canvasObject = MenuCanvas("MenuCanvas", 20);
    Transform* canvas = canvasObject->transform();
    auto* menu = canvasObject->AddComponent<MenuController>();
    menu->mixer = GameMixer();
    // One Ref is made here and copied into each lambda below, so every listener checks for itself
    // that the controller still exists.
    Ref<MenuController> ref(menu);

    MenuButton(canvas, "Menu", {0, 1}, {70, -36}, {110, 44})->onClick.AddPersistentListener(menu, &MenuController::OnMenuPanel);

    GameObject* menuPanel = nullptr;
    Transform* box = ModalPanel("MenuPanel", canvas, {420, 420}, &menuPanel)->transform();
    Label(box, "Heading", "Paused", 32, {0.5f, 1}, {380, 50}, {0, -40});
    // The middle of the screen stays clear: a click that only meant to take the pointer back
    // presses nothing.
    MenuButton(box, "Continue", {0.5f, 0.5f}, {0, 110})->onClick.AddPersistentListener(menu, &MenuController::Continue);
    // The buttons are 56 high, so Settings at 45 ends at 17 and Save at -45 begins at -17. That
    // leaves 34 units free around the centre, where the other neighbours are only 9 apart. Moving
    // either button inwards closes the gap.
    MenuButton(box, "Settings", {0.5f, 0.5f}, {0, 45})->onClick.AddPersistentListener(menu, &MenuController::OnSettingPanel);
    MenuButton(box, "Save", {0.5f, 0.5f}, {0, -45})->onClick.AddPersistentListener(menu, &MenuController::OnSave);
    MenuButton(box, "Main menu", {0.5f, 0.5f}, {0, -110})->onClick.AddPersistentListener(menu, &MenuController::OnMainMenu);

    SettingsPanelParts settingParts = BuildSettingsPanel(canvas, GameMixer());
    GameObject* settingPanel = settingParts.root;
    Slider* sound = settingParts.sound;
    Slider* sensitivity = settingParts.sensitivity;
    sound->onValueChanged.AddPersistentListener([ref](float) {
        if (MenuController* m = ref.get()) m->SetSound();
    });
    sensitivity->onValueChanged.AddPersistentListener([ref](float) {
        if (MenuController* m = ref.get()) m->SetSensitivity();
    });
    settingParts.back->onClick.AddPersistentListener([ref] {
        if (MenuController* m = ref.get()) m->OnBack("settings");
    });

    GameObject* respawnPanel = nullptr;
    box = ModalPanel("RespawnPanel", canvas, {560, 280}, &respawnPanel)->transform();
    // The label starts with the controller's own text constant and is handed over as
    // `respawnDayText`, so the controller can rewrite it. Respawn is the only button on this
    // panel.
    Text* days = Label(box, "RespawnDayText", MenuController::kRespawnText, 30, {0.5f, 1}, {520, 110}, {0, -80});
    MenuButton(box, "Respawn", {0.5f, 0}, {0, 60})->onClick.AddPersistentListener(menu, &MenuController::Respawn);

    GameObject* islandsPanel = nullptr;
    box = ModalPanel("IslandsPanel", canvas, {560, 240}, &islandsPanel)->transform();
    Label(box, "Heading", "Choose an island", 28, {0.5f, 1}, {520, 50}, {0, -40});

    menu->menuPanel = menuPanel;
    menu->settingPanel = settingPanel;
    menu->respawnPanel = respawnPanel;
    menu->islandsPanel = islandsPanel;
    menu->respawnDayText = days;
    menu->soundSlider = sound;
    menu->sensitivitySlider = sensitivity;
    // Built last: the loading panel covers every other panel.
    menu->loadScenePanel = SceneLoadPanel(canvas);
    // Runs again here because a game scene has sources of its own; those already routed are
    // skipped.
    RouteSoundToGameMixer();
    // Searches the scene by object name and caption, so the HUD has to be built before this menu
    // for its buttons to get their prompts.
    AddDesktopPrompts();
    return canvasObject;
}

}  // namespace content
