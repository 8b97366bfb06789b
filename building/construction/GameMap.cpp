/*
 * Keeps a sparse table from cell to object, within bounds centred on the origin in X and Z.
 * Placing and destroying check the same bounds, while a plain lookup just finds no entry outside
 * them.
 */
#include "building/construction/GameMap.h"

#include "building/construction/GameMapPositionConvertor.h"

engine::Ref<GameMap> GameMap::_instance;

void GameMap::Awake() {
    _instance = this;
    _objectMap.clear();
    if (auto* convertor = GetComponent<GameMapPositionConvertor>()) convertor->Initialize(this);
}

bool GameMap::Contains(TablePosition p) const {
    // Integer halves make the range symmetric: sizes 4 and 5 both give -2 to 2, five cells.
    const int hx = _gameSizeX / 2, hz = _gameSizeZ / 2;
    return p.X >= -hx && p.X <= hx && p.Z >= -hz && p.Z <= hz && p.L >= 0 && p.L < _startLevelCount;
}

int64_t GameMap::CellCount() const {
    if (_startLevelCount <= 0) return 0;
    // Widened before multiplying, so large maps do not overflow int.
    return int64_t(_gameSizeX / 2 * 2 + 1) * int64_t(_gameSizeZ / 2 * 2 + 1) * _startLevelCount;
}

engine::GameObject* GameMap::GetObject(TablePosition position) const {
    auto it = _objectMap.find(position);
    return it == _objectMap.end() ? Empty : it->second.get();
}

bool GameMap::CanSetObject(TablePosition position) const {
    return Contains(position) && GetObject(position) == Empty;
}

bool GameMap::SetObject(engine::GameObject* obj, TablePosition position) {
    if (!CanSetObject(position)) return false;
    // A null object passes the check but adds no entry.
    if (obj) _objectMap[position] = obj;
    return true;
}

bool GameMap::TryDestroyObject(TablePosition position) {
    if (!Contains(position)) return false;
    engine::GameObject* occupant = GetObject(position);
    // Erased before the occupant is destroyed, so the cell is free at once.
    _objectMap.erase(position);
    if (!occupant) return false;
    engine::Destroy(occupant);
    return true;
}
