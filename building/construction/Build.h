#pragma once
// A damageable object of the cell map. A static build registers itself in the cell under its own
// position before its first frame (and moves to the centre of that cell); a dynamic build never
// does. When its hit points run out it asks the map to destroy whatever holds the cell of its
// position, so a registered build destroys itself and frees its cell.
#include <vector>

#include "engine/core/Component.h"

enum class BuildType : int { Ground = 0, Normal = 1 };
enum class BuildState : int { StaticBuild = 0, DynamicBuild = 1 };

class Build : public engine::Component {
public:
    BuildType _type = BuildType::Ground;
    BuildState _state = BuildState::DynamicBuild;
    float _hp = 100.0f;
    float _currentHp = 100.0f;

    BuildType Type() const { return _type; }
    float CurrentHp() const { return _currentHp; }

    // Starts with full hit points; a static build registers with the convertor.
    void Start() override;
    // Subtracts `damage`; at 0 or below the convertor destroys the occupant of this build's cell.
    void Damage(float damage);
};

// Designer list of build templates by id.
struct BuildContain {
    int Id = 0;
    engine::Ref<::Build> Build;
};

class BuildsContaineer : public engine::Component {
public:
    std::vector<BuildContain> _builds;

    // Deactivates every listed template, so templates kept in the scene never show.
    void Start() override;
    // The template of the first entry with `id`, or nullptr.
    ::Build* GetItem(int id) const;
};
