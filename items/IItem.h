#pragma once
// Something the inventory can take as a whole and that reports an id (item bunches).

class IItem {
public:
    virtual ~IItem() = default;
    virtual int ID() const = 0;   // the id the holder reports (bunches: designer id + BUNCH_ID_ADD)
};
