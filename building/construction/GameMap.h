#pragma once
// The cell map of static builds: a box of cells X x Z x L (x and z centred on the map, levels
// from 0 up), each free or held by one scene object. Builds register in it and are destroyed
// through it (GameMapPositionConvertor turns world points into cells).
//
// Only occupied cells are stored; every other cell inside the box is free. A cell whose occupant
// was destroyed by other means reads as free again, as any missing object does.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"

// A cell of the map: three signed bytes.
struct TablePosition {
    int8_t X = 0;
    int8_t Z = 0;
    int8_t L = 0;   // level (height)

    // Each value keeps only its low 8 bits, read as a signed byte (200 -> -56).
    static TablePosition Create(int x, int z, int l) {
        return {static_cast<int8_t>(x), static_cast<int8_t>(z), static_cast<int8_t>(l)};
    }
    bool operator==(const TablePosition&) const = default;
};

class GameMap : public engine::Component {
public:
    static engine::Ref<GameMap> _instance;
    static GameMap* GetInstance() { return _instance.get(); }
    // The occupant of a free cell.
    static inline engine::GameObject* const Empty = nullptr;

    // Designer-set; the integer halves of the two sizes must fit in a signed byte (sizes up to 254).
    int _gameSizeX = 200;
    int _gameSizeZ = 200;
    int _startLevelCount = 10;

    // Becomes the map, makes every cell free and initialises the convertor on the same object.
    void Awake() override;

    // Stores `obj` in a free cell of the map and returns true; false for an occupied cell or a
    // position outside the map.
    bool SetObject(engine::GameObject* obj, TablePosition position);
    // The position is a cell of the map and nothing holds it.
    bool CanSetObject(TablePosition position) const;
    // Destroys the occupant of an occupied cell, frees the cell and returns true; otherwise false.
    bool TryDestroyObject(TablePosition position);
    // The occupant; nullptr for a free cell or a position outside the map.
    engine::GameObject* GetObject(TablePosition position) const;

    // Whether the position lies inside the map's box of cells.
    bool Contains(TablePosition position) const;
    // How many cells the map has: (X/2*2 + 1) x (Z/2*2 + 1) x L, 201 x 201 x 10 with the defaults.
    int64_t CellCount() const;

private:
    struct Hash {
        size_t operator()(const TablePosition& p) const {
            return (static_cast<uint8_t>(p.X) << 16) | (static_cast<uint8_t>(p.Z) << 8) | static_cast<uint8_t>(p.L);
        }
    };
    std::unordered_map<TablePosition, engine::Ref<engine::GameObject>, Hash> _objectMap;
};
