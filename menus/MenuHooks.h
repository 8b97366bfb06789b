#pragma once
// What the menus ask of the rest of the game, as calls the game installs at start-up. The storage
// controller installs the save and the days survived; the advertising layer the video and the consent answer. A hook
// left unset does what the menus can do on their own: no save (logged), the day of the player
// record, no advertisement.
#include <functional>

struct MenuHooks {
    // Saves the game (the in-game save button, the main-menu button, quitting to the menu).
    // Returns false when the save failed.
    static std::function<bool()> save;
    // The days survived that the respawn panel shows.
    static std::function<int()> daysSurvived;
    // Shows a generic video advertisement between menu steps.
    static std::function<void()> showGenericVideoAd;
    // Hands the consent panel's answer to the advertising layer.
    static std::function<void(bool agreed)> consentAnswered;
    // Resets the saves for a new game. Unset: the player record is deleted and the island
    // buildings are emptied (both through FileManager).
    static std::function<void()> newGameReset;

    // The calls the menus make, each falling back as described above.
    static bool Save();
    static int DaysSurvived();
    static void ShowGenericVideoAd();
    static void ConsentAnswered(bool agreed);
    static void NewGameReset();
    // Empties every hook (tests).
    static void Reset();
};
