#pragma once
// The trip to an island. One travel manager lives across scene changes (the first one made; a
// later one removes its own parent object as it wakes), so the island scene knows which island
// was chosen and the raft finds its countdown again. After every scene load it forgets the trip's
// flags and finds the scene's objects again by name ("TimeTravelText", "BackLoad", "TravelTimer",
// "Joystick", "IslandsPanel", the player); one that is missing leaves the previous reference.
//
// Choosing an island (ScroolBtn): the boat must be on the raft first; without one the log says
// "Построй корабль" and nothing else changes (the location stays the raft, so the hook keeps
// working). With the boat the island becomes the location (the player record is saved), the
// player rides the boat, which sails along world x one unit per second while the countdown of
// the island's totalTime runs once a second, starting at once. At zero the game saves and, 2.7
// seconds after the loading panel shows, the island scene (build index 2) loads.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "islands/MainIslandModel.h"

class TravelManager : public engine::Component {
public:
    static constexpr int kIslandScene = 2;
    static constexpr int kOceanScene = 4;
    static constexpr float kLoadDelay = 2.7f;
    static constexpr const char* kLeftTime = "Left Time: ";
    static constexpr const char* kNoBoat = "Построй корабль";
    // The boat block as the design names it, and as a placed or rebuilt block is named.
    static constexpr std::string_view kBoatName = "BoatBuildingBlock_1";
    static constexpr std::string_view kPlacedBoatName = "BoatBuildingBlock(Clone)";

    engine::Ref<MainIslandModel> model;
    engine::Ref<engine::GameObject> Player;
    int IDButton = 0;
    engine::Ref<engine::GameObject> _sheep;
    std::vector<engine::Ref<MainIslandModel>> models1;
    engine::Ref<engine::GameObject> ResPanel;
    engine::Ref<engine::GameObject> ControlPanel;
    engine::Ref<engine::GameObject> TravelPanel;
    engine::Ref<engine::GameObject> Island;          // kept across scene changes; the manager's own object when empty
    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::GameObject> ImageLoadScene;
    engine::Ref<engine::GameObject> TravelButton;    // shown in the ocean scene
    engine::Ref<engine::Text> TimeTravelCount;
    bool isSweem = false;
    bool isLevelLoad = false;
    int location = -1;

    // The first travel manager of the running game; when none is stored, the first one found.
    static TravelManager* Instance();
    int IDButton1() const { return IDButton; }
    engine::GameObject* Sheep() const { return _sheep.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // An island button: choose island `id_Button` and, with a boat on the raft, start the trip.
    void ScroolBtn(int id_Button);
    void ClosePanel();
    // One second of the countdown.
    void CountIsland();
    // Loading panel, save, and 2.7 seconds later the scene of build index `i`.
    void EnterScene(int i);
    // What the manager does after every scene load (the build index loaded).
    void OnLevelWasLoaded(int level);

    // The boat block on the raft: an object named as the design names it, else a placed one.
    static engine::GameObject* FindBoat();
    // Sets the chosen island's trip time (the return voyage makes the next trip short); the
    // value is kept for the island models of later scenes.
    void SetIslandTime(int seconds);
    static void ForgetInstance();   // tests

private:
    void StartTrip();
    static void LookAround();
    engine::Routine LoadAfter(float seconds, int buildIndex);
    static void ShowCountdown(engine::Text* text, int value);
    void FindModels();
    // The island models and the scene's objects named above, where present.
    void FindSceneObjects();
    int sceneListener_ = 0;
    // Trip times the manager changed, by island id: each scene builds its island models afresh.
    std::vector<std::pair<int, int>> times_;
    void RememberTime(const MainIslandModel& island);
};
