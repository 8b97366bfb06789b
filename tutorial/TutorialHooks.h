#pragma once
// Connects the game's report sites (the player's pick-up, the inventory, crafting, the rod, the
// equipment) to the scene's tutorial controller while one exists; without it every site skips its
// report, as a scene without a tutorial should.
class IEquipmentItem;

void InstallTutorialHooks();
void ClearTutorialHooks();
// The report an equipped tool makes in the stored quest: 2 or 12 for the hook, 6 for the spear,
// 8 for the rod; -1 when equipping it is no task of that quest.
int EquipReportFor(const IEquipmentItem* tool, int storedQuest);
