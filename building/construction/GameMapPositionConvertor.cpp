/*
 * Turns a world point into a map cell by taking its offset from `_offset`, then rounding and
 * narrowing it to bytes. SetBuild and TryDestroyObject check the range before calling CellOf,
 * which has no check of its own and wraps far points.
 */
#include "building/construction/GameMapPositionConvertor.h"

#include "building/construction/Build.h"
#include "engine/core/Transform.h"

engine::Ref<GameMapPositionConvertor> GameMapPositionConvertor::_instance;

void GameMapPositionConvertor::Awake() {
    // An instance that is already set stays here, whereas Initialize replaces it.
    if (!_instance) _instance = this;
    _offset = transform()->position();
    if (!_gameMap) _gameMap = GetComponent<GameMap>();
}

void GameMapPositionConvertor::Initialize(GameMap* map) {
    _instance = this;
    _gameMap = map;
    _offset = transform()->position();
}

TablePosition GameMapPositionConvertor::CellOf(const engine::Vector3& pos) const {
    const engine::Vector3 d = pos - _offset;
    using engine::Mathf::RoundToInt;
    return TablePosition::Create(RoundToInt(d.x), RoundToInt(d.z), RoundToInt(d.y));
}

bool GameMapPositionConvertor::InBounds(const engine::Vector3& d) const {
    // Tests the offset before rounding: x = 127.3 is refused although it would round to 127.
    return !(d.z < -128 || d.z > 127 || d.y < 0 || d.x < -128 || d.x > 127 || d.y > 64);
}

bool GameMapPositionConvertor::SetBuild(const engine::Vector3& pos, Build* build) {
    GameMap* map = _gameMap.get();
    if (!map || !build) return false;
    const engine::Vector3 d = pos - _offset;
    if (!InBounds(d)) return false;
    // Registration comes first, so a refused build is not moved. With origin x 10 and pos x 12.6,
    // the cell is 3 and the build ends at 13.
    if (!map->SetObject(build->gameObject(), CellOf(pos))) return false;
    using engine::Mathf::RoundToInt;
    const engine::Vector3 cell(RoundToInt(d.x), RoundToInt(d.y), RoundToInt(d.z));
    build->transform()->set_position(_offset + cell);
    return true;
}

bool GameMapPositionConvertor::TryDestroyObject(const engine::Vector3& pos) {
    GameMap* map = _gameMap.get();
    if (!map || !InBounds(pos - _offset)) return false;
    return map->TryDestroyObject(CellOf(pos));
}
