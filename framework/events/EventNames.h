#pragma once
// Event names. The building-system names are built from their prefixes; every other event of the
// game's catalogue is listed below under its exact text, with what its parameter holds.
#include <string_view>

class EventNames {
    static constexpr std::string_view buildingSystemEventPrefix = "BUILDINGSYSTEM-";
    static constexpr std::string_view toolEventPrefix = "TOOLEVENT-";
    static constexpr std::string_view previewEventPrefix = "PREVIEWEVENT-";

public:
    static constexpr std::string_view OnToolChange = "BUILDINGSYSTEM-TOOLCHANGE";
    static constexpr std::string_view OnOutOfRangeChangeState = "BUILDINGSYSTEM-OUTOFRANGE";
    static constexpr std::string_view OnBlockConstruct = "TOOLEVENT-CONSTRUCT";
    static constexpr std::string_view OnBlockDestruct = "TOOLEVENT-DESTRUCT";
    static constexpr std::string_view OnToolItemUpdate = "TOOLEVENT-UPDATE";
    static constexpr std::string_view OnToolItemChange = "TOOLEVENT-ITEMCHANGE";
    static constexpr std::string_view OnJunctionFound = "TOOLEVENT-JUNCTIONNOTFOUND";
    static constexpr std::string_view OnBuildAllowedChangeState = "PREVIEWEVENT-BUILDALLOWEDSTATE";

    friend struct EventNamesCheck;
};

// Each public name is its prefix followed by its suffix; checked at compile time.
constexpr bool ComposedEventName(std::string_view full, std::string_view prefix) {
    return full.substr(0, prefix.size()) == prefix;
}
struct EventNamesCheck {
    static constexpr auto Composed = ComposedEventName;
    static_assert(Composed(EventNames::OnToolChange, EventNames::buildingSystemEventPrefix) &&
                  Composed(EventNames::OnOutOfRangeChangeState, EventNames::buildingSystemEventPrefix));
    static_assert(Composed(EventNames::OnBlockConstruct, EventNames::toolEventPrefix) &&
                  Composed(EventNames::OnBlockDestruct, EventNames::toolEventPrefix) &&
                  Composed(EventNames::OnToolItemUpdate, EventNames::toolEventPrefix) &&
                  Composed(EventNames::OnToolItemChange, EventNames::toolEventPrefix) &&
                  Composed(EventNames::OnJunctionFound, EventNames::toolEventPrefix));
    static_assert(Composed(EventNames::OnBuildAllowedChangeState, EventNames::previewEventPrefix));
};

// The rest of the catalogue. Param: what the poster passes ("none": an empty parameter).
namespace GameEvents {
inline constexpr std::string_view MULTIBUTTON_CLICK = "MULTIBUTTON_CLICK";           // first UpdateImageRequest* of the action button
inline constexpr std::string_view MULTIBUTTON_ADD = "MULTIBUTTON_ADD";               // the poster's UpdateImageRequest*
inline constexpr std::string_view MULTIBUTTON_SAFEADD = "MULTIBUTTON_SAFEADD";       // the poster's UpdateImageRequest*
inline constexpr std::string_view MULTIBUTTON_REMOVE = "MULTIBUTTON_REMOVE";         // the poster's request or none (not read)
inline constexpr std::string_view MULTIBUTTON_SAFEREMOVE = "MULTIBUTTON_SAFEREMOVE"; // the poster's request or none (not read)
inline constexpr std::string_view MULTIBUTTON_CREATED = "MULTIBUTTON_CREATED";       // the new MultiButtonHandle*
inline constexpr std::string_view TOOL_ABLE_USE = "TOOL_ABLE_USE";                   // bool: the tool can be used now
inline constexpr std::string_view QUIPMENTTOOL_PRIORITYCHANGE = "QUIPMENTTOOL_PRIORITYCHANGE";  // none
inline constexpr std::string_view PLAYER_ONSAFEZONE = "PLAYER_ONSAFEZONE";           // none
inline constexpr std::string_view PLAYER_SWIM = "PLAYER_SWIM";                       // bool: the player is swimming
inline constexpr std::string_view STEP_GRASS = "STEP_GRASS";                         // not read
inline constexpr std::string_view STEP_GROUND = "STEP_GROUND";
inline constexpr std::string_view STEP_PLOT = "STEP_PLOT";
inline constexpr std::string_view STEP_WATER = "STEP_WATER";
inline constexpr std::string_view CREATURE_SCARED = "CREATURE_SCARED";               // none
inline constexpr std::string_view TOOLEVENT_ITEMCHANGEPre = "TOOLEVENT-ITEMCHANGEPre";  // JunctionManager* of a fresh block copy
inline constexpr std::string_view RAYCASTCOLLISION_NOT_FOUND = "RAYCASTCOLLISION_NOT_FOUND";  // none
inline constexpr std::string_view CRAFT_INPROGRESS = "CRAFT_INPROGRESS";             // bool: the queue is working
inline constexpr std::string_view CRAFT_CHANGEPROGRESS = "CRAFT_CHANGEPROGRESS";     // queueInProgressResponse
inline constexpr std::string_view ITEM_CONSUME_EQUIP = "ITEM_CONSUME_EQUIP";         // int item id
inline constexpr std::string_view ITEM_DROP = "ITEM_DROP";                           // none
inline constexpr std::string_view ITEMDROPED = "ITEMDROPED";                         // int item id
inline constexpr std::string_view ITEM_CRAFT = "ITEM_CRAFT";                         // int item id
inline constexpr std::string_view ITEM_GRAB = "ITEM_GRAB";                           // int item id
inline constexpr std::string_view ResourceLoot = "ResourceLoot";                     // LootParam (item id, count)
inline constexpr std::string_view RewardLoot = "RewardLoot";                         // list of LootParam
}  // namespace GameEvents
