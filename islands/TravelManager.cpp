/*
 * Runs a trip from the island choice to the scene load, and keeps one manager across scenes.
 * ScroolBtn picks the model and the boat, StartTrip seats the player and starts the repeating
 * CountIsland, and Update moves the boat. When no time is left CountIsland calls EnterScene, whose
 * coroutine loads the island scene. isSweem gates the sailing, and isLevelLoad keeps a second load
 * from starting before a scene has loaded. Each scene brings new models, so times_ carries changed
 * times over by island id and FindSceneObjects renews the references.
 */
#include "islands/TravelManager.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "islands/BoatRide.h"
#include "islands/BtnIslandController.h"
#include "islands/SceneLookup.h"
#include "islands/TravelHooks.h"
#include "menus/MenuController.h"
#include "persistence/FileManager.h"
#include "persistence/PlayerLocation.h"
#include "player/Unit.h"
#include "player/controls/VirtualJoystick.h"
#include "storage/StorageController.h"

using namespace engine;

namespace {

Ref<TravelManager>& StoredInstance() {
    static Ref<TravelManager> instance;
    return instance;
}

void SetActive(GameObject* go, bool value) {
    if (go) go->SetActive(value);
}

}  // namespace

TravelManager* TravelManager::Instance() {
    if (TravelManager* t = StoredInstance().get()) return t;
    // The manager found here is returned but not stored; storing is left to Awake, which also
    // settles which manager survives.
    return FindObjectOfType<TravelManager>();
}

void TravelManager::ForgetInstance() { StoredInstance() = nullptr; }

GameObject* TravelManager::FindBoat() {
    if (GameObject* boat = GameObject::Find(kBoatName)) return boat;
    return GameObject::Find(kPlacedBoatName);
}

void TravelManager::FindModels() {
    models1.clear();
    for (MainIslandModel* m : FindObjectsOfType<MainIslandModel>(true)) {
        if (m->isBeingDestroyed()) continue;
        // A remembered time replaces the one the scene gave the model; an island without an entry
        // keeps its own.
        for (const auto& [id, seconds] : times_)
            if (m->id == id) m->totalTime = seconds;
        models1.emplace_back(m);
    }
}

void TravelManager::RememberTime(const MainIslandModel& island) {
    // There is one entry per island id: a known id is overwritten, and only a new one is appended.
    for (auto& [id, seconds] : times_)
        if (id == island.id) {
            seconds = island.totalTime;
            return;
        }
    times_.emplace_back(island.id, island.totalTime);
}

void TravelManager::SetIslandTime(int seconds) {
    MainIslandModel* island = model.get();
    if (!island) return;
    island->totalTime = seconds;
    RememberTime(*island);
}

void TravelManager::Awake() {
    FindModels();
    TravelManager* first = StoredInstance().get();
    if (first && first != this) {
        // Only the first manager survives: the copy a scene load brings removes its own object.
        GameObject* parent = gameObject()->ParentObject();
        Destroy(parent ? parent : gameObject());
        return;
    }
    StoredInstance() = this;
    // The scene manager keeps this listener, so it captures a Ref instead of a bare this.
    // OnDestroy needs the returned id to remove it.
    sceneListener_ = SceneManager::AddSceneLoadedListener([self = Ref<TravelManager>(this)](const std::string&) {
        if (TravelManager* t = self.get()) t->OnLevelWasLoaded(SceneManager::activeSceneBuildIndex());
    });
}

void TravelManager::Start() {
    // A duplicate that Awake has marked for destruction must not be kept across scenes if it still
    // gets this call.
    if (StoredInstance().get() != this) return;
    GameObject* keep = Island.get();
    if (!keep) keep = gameObject();
    DontDestroyOnLoad(keep);
    FindSceneObjects();
}

void TravelManager::OnDestroy() {
    // A duplicate returned from Awake before registering, so its id is still 0. It must also leave
    // the stored first manager in place, hence the comparison below.
    if (sceneListener_) SceneManager::RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
    if (StoredInstance().get() == this) StoredInstance() = nullptr;
}

void TravelManager::OnLevelWasLoaded(int level) {
    if (travel_hooks::showTravelControllerObjects) travel_hooks::showTravelControllerObjects();
    isSweem = false;
    isLevelLoad = false;
    FindSceneObjects();
    // This comes after the search, so that TravelButton is the new scene's object where the scene
    // has one.
    if (level == kOceanScene) SetActive(TravelButton.get(), true);
}

void TravelManager::FindSceneObjects() {
    // The island models belong to the scene: the chosen one is found again by its number.
    FindModels();
    // The Ref reads as null once its model is gone with the old scene; a model that still lives is
    // kept.
    if (!model)
        for (auto& m : models1)
            if (MainIslandModel* island = m.get(); island && island->id == IDButton) model = island;
    if (GameObject* text = islands::FindByName("TimeTravelText"))
        if (Text* t = text->GetComponent<Text>()) TimeTravelCount = t;
    if (engine::Canvas* c = FindObjectOfType<engine::Canvas>()) Canvas = c->gameObject();
    if (GameObject* go = islands::FindByName("BackLoad")) ImageLoadScene = go;
    if (GameObject* go = islands::FindByName("TravelTimer")) TravelPanel = go;
    if (GameObject* go = islands::FindByName("Joystick")) ControlPanel = go;
    else if (VirtualJoystick* j = FindObjectOfType<VirtualJoystick>()) ControlPanel = j->gameObject();
    if (GameObject* go = islands::FindByName("IslandsPanel")) ResPanel = go;
    else if (MenuController* menu = FindObjectOfType<MenuController>(); menu && menu->GetIslandsPanel())
        ResPanel = menu->GetIslandsPanel();
    if (Unit* unit = FindObjectOfType<Unit>()) Player = unit->gameObject();
    if (BtnIslandController* marker = FindObjectOfType<BtnIslandController>(true)) {
        // The marker's parent is shown and hidden as a whole, with everything under it. A marker
        // without a parent stands for itself.
        GameObject* parent = marker->gameObject()->ParentObject();
        TravelButton = parent ? parent : marker->gameObject();
    }
}

void TravelManager::ScroolBtn(int id_Button) {
    Log::Info("BtnEnter");
    for (auto& m : models1)
        if (MainIslandModel* island = m.get(); island && island->id == id_Button) model = island;
    // The boat comes first: a trip that cannot start must leave the player where they are, or
    // the hook and the rod, which work only on the raft, would stay dead.
    GameObject* boat = FindBoat();
    if (!boat) {
        Log::Info(kNoBoat);
        return;
    }
    // _sheep is the object the trip uses from here on: StartTrip seats the player on it and Update
    // moves it.
    _sheep = islands::LaunchBoat(boat);
    location = id_Button;
    PlayerLocation::Set(id_Button);
    // The record is read, changed in one field and written back, so the player's other stats are
    // kept.
    PlayerStats stats = FileManager::GetPlayerStatsFromFile();
    stats.location = id_Button;
    FileManager::SavePlayerStats(stats);
    if (MainIslandModel* island = model.get()) {
        Log::Info(std::to_string(island->totalTime));
        ShowCountdown(TimeTravelCount.get(), island->totalTime);
    }
    StartTrip();
    // With no time left StartTrip has already begun the load, but that load waits kLoadDelay, so
    // IDButton is set before the next scene's objects read it.
    IDButton = id_Button;
}

void TravelManager::StartTrip() {
    if (travel_hooks::waitAndCheckQuest) travel_hooks::waitAndCheckQuest(25);
    if (BtnIslandController* marker = FindObjectOfType<BtnIslandController>()) {
        GameObject* parent = marker->gameObject()->ParentObject();
        SetActive(parent ? parent : marker->gameObject(), false);
    }
    if (Player.get() == nullptr)
        if (Unit* unit = FindObjectOfType<Unit>()) Player = unit->gameObject();
    islands::BoardBoat(Player.get(), _sheep.get());
    SetActive(ControlPanel.get(), false);
    isSweem = true;
    // Choosing an island during a running countdown would otherwise leave two repeats, each taking
    // off a second.
    CancelInvoke("CountIsland");
    // The direct call takes off the first second at once. A totalTime of 5 shows 4 immediately and
    // 0 after four seconds; the tick at five seconds finds no time left and enters the scene.
    CountIsland();
    InvokeRepeating("CountIsland", [this] { CountIsland(); }, 1.0f, 1.0f);
    SetActive(ResPanel.get(), false);
    LookAround();
    SetActive(TravelPanel.get(), true);
}

void TravelManager::Update() {
    if (!isSweem) return;
    if (GameObject* boat = _sheep.get()) {
        Transform* t = boat->transform();
        // Scaling by the frame's duration keeps the speed the same at any frame rate.
        t->set_position(t->position() + Vector3(Time::deltaTime(), 0, 0));
    }
}

void TravelManager::ShowCountdown(Text* text, int value) {
    if (text) text->text = std::string(kLeftTime) + std::to_string(value);
}

void TravelManager::CountIsland() {
    MainIslandModel* island = model.get();
    // A missing model counts as time run out, so the load starts at once.
    if (island && island->totalTime > 0) {
        --island->totalTime;
        // Every step is remembered, so after a full countdown times_ holds 0 for this island until
        // SetIslandTime writes another value.
        RememberTime(*island);
        ShowCountdown(TimeTravelCount.get(), island->totalTime);
        return;
    }
    // The repeat goes on during the load delay. With 2.7 seconds to wait, the ticks at one and two
    // seconds stop here instead of starting further loads.
    if (isLevelLoad) return;
    isLevelLoad = true;
    EnterScene(kIslandScene);
}

void TravelManager::ClosePanel() {
    SetActive(ResPanel.get(), false);
    LookAround();
}

void TravelManager::LookAround() {
    // On the desktop the panel was used with the pointer: the view takes the mouse back.
    Cursor::set_lockState(CursorLockMode::Locked);
    Cursor::set_visible(false);
}

void TravelManager::EnterScene(int i) {
    if (MenuController* menu = FindObjectOfType<MenuController>()) menu->ShowSceneLoadPanel();
    // The save is made now, while the current scene is still loaded, and not after the delay.
    if (StorageController* storage = StorageController::Instance()) storage->Save();
    StartCoroutine(LoadAfter(kLoadDelay, i));
}

Routine TravelManager::LoadAfter(float seconds, int buildIndex) {
    co_await Wait(seconds);
    // The manager outlives the scene, so its repeat would carry on in the next one if it were not
    // cancelled.
    CancelInvoke("CountIsland");
    // This undoes the hiding done by StartTrip while the reference still points to this scene's
    // panel.
    SetActive(ControlPanel.get(), true);
    isSweem = false;
    SceneManager::LoadScene(buildIndex);
}
