#pragma once
// What a notification panel's component offers its controller. A panel ignores the variant it
// does not use: the loot and reward panels take lists, the needs and tutorial panels texts.
#include <string>
#include <vector>

#include "notifications/LootParam.h"

class INotification {
public:
    virtual ~INotification() = default;
    virtual void GetNotification(const std::string& text) = 0;
    virtual void GetNotification(const std::vector<LootParam>& lootlist) = 0;
    virtual void DisableNotification() = 0;
};
