#pragma once
// The attributes of one scene object (the player's health, food, water and coins; a creature's
// health). Other components read and change them by name and listen to their changes.
// Operations by name need an attribute the object carries: for any other name they change
// nothing, return false (or nullptr) and write a warning to the log.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "player/MYAttribute.h"

class AttributeController : public engine::Component {
public:
    // The designer's attribute records, in the order SubscribeAll subscribes. They are copies, so
    // changes never reach the shared designer data and every object has its own values.
    std::vector<MYAttribute> attributes;

    // Prepares every attribute: removes "(Clone)" from its name, sets its current value to its
    // start value and empties its listener list.
    void Awake() override;

    // Replaces the list with copies of `assets`; once the controller has woken they are prepared
    // at once, as at creation. For content that adds a controller to a live object.
    void SetAttributes(std::vector<MYAttribute> assets);

    // The first attribute called `name`, or nullptr (no log line). Valid until the list changes.
    MYAttribute* GetAttribute(std::string_view name);
    const MYAttribute* GetAttribute(std::string_view name) const;
    bool Contains(std::string_view name) const;

    // MYAttribute::Affect on the named attribute; false when refused.
    bool AffectAttribute(std::string_view name, float value);
    // Changes the named attribute by `percent` per cent of its bound (isMax) or else of its current
    // value; false when refused.
    bool AffectAttributePercentage(std::string_view name, float percent);
    // MYAttribute::SetValue on the named attribute; false when refused.
    bool SetValue(std::string_view name, float value);

    // Listeners of one attribute (see MYAttribute::Subscribe and Unsubscribe).
    void Subscribe(std::string_view name, const OnAttributeChange& handler, bool noticeOnSubscribe);
    void Unsubscribe(std::string_view name, const OnAttributeChange& handler);
    // The same on every attribute, in list order.
    void SubscribeAll(const OnAttributeChange& handler, bool noticeOnSubscribe);
    void UnsubscribeAll(const OnAttributeChange& handler);

private:
    static void Prepare(MYAttribute& attribute);
    MYAttribute* Named(std::string_view name, const char* operation);
    bool prepared_ = false;
};
