#pragma once
// Which panel a notification request goes to.
enum class NotificationType { Loot = 0, Needs = 1, Reward = 2, Tutorial = 3 };
