#pragma once
// The tutorial as content: its texts, rewards and hints (tutorial.json), the diary's notes
// (notes.json), the hint and prop templates, and the builders that put the tutorial into a game
// scene and make the start scene of a new game.
//
// Templates: "Hint:Hand" (a pointing hand on the screen, with a HandRotate left off), "Hint:
// ScreenArrow" (an arrow on the screen), "Hint:Arrow" (an arrow floating in the world, about
// 0.8 m), "Hint:HookArrow" (drawn large, for quests that shrink it to 0.02: half a metre),
// "Hint:PlotMarker" (the raft landing's marker, drawn small for a scale of 4), "Prop:Box"
// and "Prop:Bottle" (the quest props the hook brings in: bundles 99 and 98), "Diary:NoteItem".
#include <map>
#include <string>
#include <string_view>

#include "tutorial/TutorialJson.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

inline constexpr const char* kTutorialFile = "tutorial.json";
inline constexpr const char* kNotesFile = "notes.json";
inline constexpr const char* kDiaryPanel = "DiaryPanel";
inline constexpr const char* kDiaryButton = "DiaryButton";
inline constexpr const char* kDiaryBack = "DiaryBack";
inline constexpr const char* kInventoryButton = "InventoryButton";
inline constexpr const char* kNoteItemTemplate = "Diary:NoteItem";
inline constexpr const char* kStartSceneHook = "LooseHook";
inline constexpr const char* kStartSceneLanding = "RaftLanding";

// Reads both files from the data folder; false with a reason when either is missing or broken.
bool LoadTutorialContent(std::string& problem);
// The same from given texts (tests).
bool LoadTutorialContentText(std::string_view tutorial, std::string_view notes, std::string& problem);
// The last successful load (empty before one). They live for the whole run.
const TutorialContent& TutorialData();
const NotesStorage& NotesData();

// Registers the templates above and their sprites.
// Connects the tutorial to the notification panels and to travel.
void InstallTutorialLinks();
void RegisterTutorialTemplates();

// Builds the tutorial into the active scene: the controller with its 26 quests and their hints
// (the hint parents named in tutorial.json are looked up in `parents`, which this adds its own
// screen anchors to), "SpawnQuestResourcesPoint" at `spawnPoint`, the panel activity over the
// inventory and crafting panels (found by name, when built), and the diary with its HUD button
// under `canvas`. Returns the controller's object.
engine::GameObject* BuildTutorial(engine::Transform* canvas, std::map<std::string, engine::Transform*> parents = {});

// The start scene of a new game (build index 1), where quest 0 runs: the sea and the raft, the
// player on it, the loose hook on the deck, the landing to tap, the HUD's action button and the
// tutorial. Its landing stores quest 1 and loads the ocean scene.
void BuildStartScene();

}  // namespace content
