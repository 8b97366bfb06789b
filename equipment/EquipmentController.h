#pragma once
// The player's equipment: at most one tool at a time. Equipping attaches the tool's object to
// the controller's object, takes its sound and puts its request on the action button; a press of
// the button for that request makes the tool act. A busy tool refuses to be put away. Key F uses
// the tool directly, but only while its request is usable (isAbleToUse), as the button does.
#include <any>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "equipment/IEquipmentItem.h"
#include "equipment/UpdateImageRequest.h"

class EquipmentController : public engine::Component {
public:
    engine::Ref<IEquipmentItem> equiped;            // the tool held, or empty
    int slotId = 0;                                 // inventory slot of the equipped item
    EPriority priorBackup = EPriority::None;        // last priority given to the request
    UpdateImageRequest request;                     // the controller's one request on the button
    engine::Ref<engine::AudioSource> source;        // the player's source for the tool sound
    // Process-wide: the next equip may pass a tutorial task. The tutorial sets it again whenever
    // a quest begins, is passed or is cancelled.
    static inline bool isFirstEquiped = true;
    // Installed by the tutorial: given the tool just equipped, passes the task that equipping it
    // completes in the current quest and returns true if one was passed (which clears
    // isFirstEquiped). Unset while the game has no tutorial.
    static inline std::function<bool(IEquipmentItem*)> onFirstEquip;

    // Subscribes the three handlers, makes the empty request and takes the audio source on its
    // own object.
    void Awake() override;
    // Key F: UseWithKey.
    void Update() override;

    bool IsEquiped() const { return static_cast<bool>(equiped); }
    // Puts the current tool away first; -1 (nothing changes) when it cannot be put away.
    // Otherwise holds `item` and returns the slot id of the tool put away, or 0 when none was
    // held. A null item is refused with -1 and a log line.
    int Equip(IEquipmentItem* item, int slotId);
    // -1 when the tool cannot be put away now (or none is held); otherwise destroys the tool's
    // object, takes its request off the button and returns its slot id.
    int Unequip();
    // Puts the tool away whether or not it is busy; nothing when none is held.
    void ForceUnequip();
    // Makes the tool act, and plays its sound after its PlayDelay; nothing when none is held.
    void UseEquiped();
    // Plays the tool sound on `source`.
    void Play();
    // The F key: uses the tool when one is held and its request is usable; otherwise nothing.
    void UseWithKey();

    // "MULTIBUTTON_CLICK": uses the tool when the request on top is this controller's.
    void clickHandler(engine::Component* sender, const std::any& param);
    // "QUIPMENTTOOL_PRIORITYCHANGE": re-reads the tool's priority and re-adds the request, so the
    // button re-sorts.
    void priorityChange(engine::Component* sender, const std::any& param);
    // "TOOL_ABLE_USE" (bool): whether the button may be pressed for the tool now.
    void swirchAble(engine::Component* sender, const std::any& param);

private:
    void PutAway();
};
