#pragma once
// The island models' own spawn points: the model of the island chosen for the trip (the travel
// manager's IDButton), and a draw of its points that never gives the same point twice.
#include <vector>

#include "engine/core/Component.h"
#include "islands/MainIslandModel.h"
#include "islands/PointDraw.h"

class RISpawnManager : public engine::Component {
public:
    islands::Points Collector;
    std::vector<engine::Ref<MainIslandModel>> models, models1;
    engine::Ref<MainIslandModel> model;

    void Awake() override;
    // A free spawn point of the chosen model (the argument is not used); nullptr when none is left.
    engine::GameObject* ChangePoint(engine::GameObject* point);
};
