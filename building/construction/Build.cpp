/*
 * Runs a build's hit points down and leaves the removal to the map convertor, addressed by
 * position; the template list hides its entries and finds them by id.
 */
#include "building/construction/Build.h"

#include "building/construction/GameMapPositionConvertor.h"
#include "engine/core/Transform.h"

void Build::Start() {
    _currentHp = _hp;
    if (_state != BuildState::StaticBuild) return;
    if (auto* convertor = GameMapPositionConvertor::GetInstance()) convertor->SetBuild(transform()->position(), this);
}

void Build::Damage(float damage) {
    // The value is not clamped: from 100, two hits of 60 leave 40 and then -20, which triggers the
    // request.
    _currentHp -= damage;
    if (_currentHp > 0.0f) return;
    if (auto* convertor = GameMapPositionConvertor::GetInstance()) convertor->TryDestroyObject(transform()->position());
}

void BuildsContaineer::Start() {
    for (const BuildContain& entry : _builds)
        if (auto* build = entry.Build.get()) build->gameObject()->SetActive(false);
}

::Build* BuildsContaineer::GetItem(int id) const {
    for (const BuildContain& entry : _builds)
        if (entry.Id == id) return entry.Build.get();
    return nullptr;
}
