/*
 * Holds an object's attribute records and passes operations on to the one with the matching name.
 * Changes and single subscriptions go through Named(), which logs a miss, while GetAttribute() and
 * Contains() stay silent. Records are prepared in Awake(), or in SetAttributes() once the
 * controller has woken, so that names are plain and values are at their start before use.
 */
#include "player/AttributeController.h"

#include <string>

#include "engine/log/Log.h"

void AttributeController::Awake() {
    for (MYAttribute& attribute : attributes)
        Prepare(attribute);
    prepared_ = true;
}

// Preparing resets the current value and drops listeners, so running it on a record in use loses
// both.
void AttributeController::Prepare(MYAttribute& attribute) {
    // Copies made by Instantiate carry the suffix in their names; lookups use the plain name.
    static constexpr std::string_view clone = "(Clone)";
    std::string name = attribute.Name();
    // Searching again from the same position removes repeated suffixes too: "Health(Clone)(Clone)"
    // becomes "Health".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    attribute.set_Name(std::move(name));
    attribute.Setup();
}

void AttributeController::SetAttributes(std::vector<MYAttribute> assets) {
    // Pointers from earlier GetAttribute() calls are invalid after this, and listeners subscribed
    // to the old records must subscribe again.
    attributes = std::move(assets);
    // Before Awake() the records are only stored; Awake() will prepare them.
    if (!prepared_)
        return;
    for (MYAttribute& attribute : attributes)
        Prepare(attribute);
}

// An exact, case-sensitive match in list order. If two records share a name, the later one cannot
// be reached by name.
MYAttribute* AttributeController::GetAttribute(std::string_view name) {
    for (MYAttribute& attribute : attributes)
        if (attribute.attributeName == name)
            return &attribute;
    return nullptr;
}

const MYAttribute* AttributeController::GetAttribute(std::string_view name) const {
    for (const MYAttribute& attribute : attributes)
        if (attribute.attributeName == name)
            return &attribute;
    return nullptr;
}

bool AttributeController::Contains(std::string_view name) const { return GetAttribute(name) != nullptr; }

// The operation's name goes into the warning, so the log shows which call used the unknown name.
MYAttribute* AttributeController::Named(std::string_view name, const char* operation) {
    if (MYAttribute* attribute = GetAttribute(name))
        return attribute;
    engine::Log::Warning(std::string(operation) + ": '" + gameObject()->name() + "' carries no attribute '" +
                         std::string(name) + "'");
    return nullptr;
}

bool AttributeController::AffectAttribute(std::string_view name, float value) {
    MYAttribute* attribute = Named(name, "AffectAttribute");
    // The null test comes first, so a missing attribute returns false without being dereferenced.
    return attribute && attribute->Affect(value);
}

bool AttributeController::AffectAttributePercentage(std::string_view name, float percent) {
    MYAttribute* attribute = Named(name, "AffectAttributePercentage");
    if (!attribute)
        return false;
    // With value 200, currentValue 50 and percent 10, an isMax attribute changes by 20 and any
    // other by 5. A negative percent turns the sign of the change.
    float base = attribute->isMax ? attribute->value : attribute->currentValue;
    return attribute->Affect(base / 100.0f * percent);
}

bool AttributeController::SetValue(std::string_view name, float value) {
    MYAttribute* attribute = Named(name, "SetValue");
    return attribute && attribute->SetValue(value);
}

// A missing name leaves the handler unsubscribed, and the warning in the log is the only sign, as
// nothing is returned.
void AttributeController::Subscribe(std::string_view name, const OnAttributeChange& handler, bool noticeOnSubscribe) {
    if (MYAttribute* attribute = Named(name, "Subscribe"))
        attribute->Subscribe(handler, noticeOnSubscribe);
}

void AttributeController::Unsubscribe(std::string_view name, const OnAttributeChange& handler) {
    if (MYAttribute* attribute = Named(name, "Unsubscribe"))
        attribute->Unsubscribe(handler);
}

// Reaches records by position, so it also covers those hidden behind a duplicate name. An empty
// list does nothing and logs nothing.
void AttributeController::SubscribeAll(const OnAttributeChange& handler, bool noticeOnSubscribe) {
    for (MYAttribute& attribute : attributes)
        attribute.Subscribe(handler, noticeOnSubscribe);
}

void AttributeController::UnsubscribeAll(const OnAttributeChange& handler) {
    for (MYAttribute& attribute : attributes)
        attribute.Unsubscribe(handler);
}
