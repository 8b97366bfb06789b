#pragma once
// The designers' attribute records, from content/data/attributes*.json. Each file holds
//   {"attributes": [{"asset": "PlayerHealth", "attributeName": "Health", "shortName": "HP",
//                    "value": 100.0, "isMax": true, "checkEnough": false}, ...],
//    "sets": {"Player": ["PlayerHealth", ...]}}
// An asset is one named record; a set is the ordered list of assets one kind of object carries
// (the order is the order its AttributeController's SubscribeAll subscribes in). Every file
// whose name starts with "attributes" and ends with ".json" is read, in name order, so that each
// kind of creature can bring its own file. Designer data is checked strictly: an unknown key, a
// wrong type, a missing name or value, a name given twice or a set naming an unknown asset makes
// the whole content broken, and the game refuses to start.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "player/MYAttribute.h"

namespace content {

class AttributeAssets {
public:
    // Adds the assets and sets of one file's text. Returns false with *problem (naming `source`)
    // and leaves this object unchanged when the text is faulty.
    bool Parse(std::string_view text, std::string_view source, std::string& problem);

    // The asset of that name, or nullptr.
    const MYAttribute* Find(std::string_view asset) const;
    bool HasSet(std::string_view set) const;
    // Copies of the set's assets, in order; empty for an unknown set.
    std::vector<MYAttribute> Set(std::string_view set) const;

private:
    std::map<std::string, MYAttribute, std::less<>> assets_;
    std::map<std::string, std::vector<std::string>, std::less<>> sets_;
};

// The folder of designer data: $RAFT_CONTENT_DIR/data when that is set, else content/data of the
// source tree the game was built from.
std::filesystem::path ContentDataFolder();

// Loads every attributes*.json of the data folder once; later calls return the same result.
// False with *problem when no file is found or one is faulty.
bool LoadAttributeAssets(std::string& problem);
// The loaded assets (loading them first when needed); nullptr when loading failed (logged).
const AttributeAssets* ShippedAttributeAssets();

}  // namespace content
