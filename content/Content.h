#pragma once
// The game's content: templates, scenes and designer data, registered with the engine at start.
#include <string>

namespace content {

// Registers every template and scene and loads and checks the designer data. Returns false with
// a reason when shipped content is broken (the game then refuses to start).
bool RegisterAll(std::string& problem);
// The first game scene: where headless runs, tools and benchmarks start.
std::string FirstScene();
// Where a player at the window starts: the intro, then the main menu.
std::string PlayerStartScene();
// Foundations of the square raft the ocean scene starts with (developer option; the default
// raft otherwise).
void SetRaftBlocks(int blocks);
int RaftBlocks();
// Writes `quest` into the player record (developer option), keeping the rest of the record. False
// with a reason when the record cannot be read or saved; a damaged record is left alone.
bool SetPlayerQuest(int quest, std::string& problem);

}  // namespace content
