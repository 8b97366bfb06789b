#pragma once
// What the player's death asks of the in-game menu: the respawn panel. The menu component that
// owns the panel implements this; Unit finds it in the loaded scenes (inactive objects too) when
// the player dies. With none present the death is still complete and the log says so.
class IRespawnPanel {
public:
    virtual ~IRespawnPanel() = default;
    // Marks the player record as respawning, saves it and shows the panel with the days survived.
    virtual void OnRespawnPanel() = 0;
};
