#pragma once
// Turns world points into cells of the GameMap on the same object. The map's origin is where the
// convertor stood when it was created (`_offset`); a point's cell is its offset from there,
// rounded to whole metres (halves to the even neighbour), with y as the level.
//
// Builds may register only within the reach of a signed byte around the origin (x and z from
// -128 to 127) and between levels 0 and 64; the map's own size limits them further.
#include "building/construction/GameMap.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Build;

class GameMapPositionConvertor : public engine::Component {
public:
    static engine::Ref<GameMapPositionConvertor> _instance;
    static GameMapPositionConvertor* GetInstance() { return _instance.get(); }

    engine::Ref<GameMap> _gameMap;
    engine::Vector3 _offset{0, 0, 0};

    // Becomes the convertor (when none is) and takes its own world position as the origin.
    void Awake() override;
    // Called by the map when it is created: the map to use and the origin.
    void Initialize(GameMap* map);

    // The cell of a world point.
    TablePosition CellOf(const engine::Vector3& pos) const;
    // Registers the build's object in the cell of `pos` and moves it to the centre of that cell
    // (origin + cell). False, and the build stays unregistered where it was, when `pos` is out
    // of bounds, the cell is occupied or outside the map, or there is no map.
    bool SetBuild(const engine::Vector3& pos, Build* build);
    // Destroys what occupies the cell of `pos`; false out of bounds, on a free cell or with no map.
    bool TryDestroyObject(const engine::Vector3& pos);

private:
    bool InBounds(const engine::Vector3& d) const;
};
