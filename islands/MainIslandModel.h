#pragma once
// One island as the travel panel and the island scene know it: its number (1 to 7), how many
// seconds the trip there lasts (counted down during a trip, so it is consumed by it), the points
// the island offers for what it spawns, the resource templates lying on it (entry 0 stone-like,
// entry 1 mud-like, by template name) with how many of each, and its pictures.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class MainIslandModel : public engine::Component {
public:
    int id = 0;
    int totalTime = 0;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    std::vector<std::string> resources;   // template names
    std::vector<int> countRes;
    std::string mainImage;                // sprite names
    std::vector<std::string> icons;
    std::string iconTemplate;

    int ID() const { return id; }
    int TotalTime() const { return totalTime; }
    void set_TotalTime(int value) { totalTime = value; }
    const std::vector<engine::Ref<engine::GameObject>>& SpawnPoints() const { return spawnPoints; }
    const std::vector<std::string>& Resources() const { return resources; }
    void set_Resources(std::vector<std::string> value) { resources = std::move(value); }
    const std::vector<int>& CountRes() const { return countRes; }
    const std::string& MainImage() const { return mainImage; }
    const std::vector<std::string>& Icons() const { return icons; }
};
