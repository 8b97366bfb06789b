#pragma once
// The game's sounds, made in code from the engine's synthesis pieces and registered by name in
// the clip registry (engine::AudioClips), where components and builders look them up.
#include <array>
#include <string_view>

namespace content {

namespace SoundNames {
// Short sounds played through the audio service under these same names.
inline constexpr std::string_view Bag = "bag";                 // the older bag opening
inline constexpr std::string_view Craft = "craft";             // crafting at the panel
inline constexpr std::string_view HoockThrow = "hoockthrow";   // the charged hook flying off
// The inventory's button sounds.
inline constexpr std::string_view Drop = "drop";
inline constexpr std::string_view DefaultCraft = "defaultCraft";
inline constexpr std::string_view DefaultGrab = "defaultGrab";
inline constexpr std::string_view Eat = "eat";                 // for items that are eaten
inline constexpr std::string_view Drink = "drink";             // for items that are drunk
inline constexpr std::string_view Equip = "equip";             // for tools taken in hand
// The player's own feedback, played by the survival loop on the player's sources.
inline constexpr std::string_view Hurt = "hurt";               // health just went down
inline constexpr std::string_view LowHp = "lowHp";             // a heartbeat while health is low
inline constexpr std::string_view Hungry = "hungry";           // a stomach growl while food is low
// Music.
inline constexpr std::string_view MenuTheme = "MenuTheme";
inline constexpr std::string_view SoundTrack1 = "SoundTrack1";
inline constexpr std::string_view SoundTrack2 = "SoundTrack2";
// Ambience loops, a day and a night loop per kind of place.
inline constexpr std::string_view DesertDay = "DesertDay";
inline constexpr std::string_view DesertNight = "DesertNight";
inline constexpr std::string_view SmallDay = "SmallDay";
inline constexpr std::string_view SmallNight = "SmallNight";
inline constexpr std::string_view RockyDay = "RockyDay";
inline constexpr std::string_view RockyNight = "RockyNight";
inline constexpr std::string_view BigDay = "BigDay";
inline constexpr std::string_view BigNight = "BigNight";

inline constexpr std::array<std::string_view, 23> All = {
    Bag, Craft, HoockThrow, Drop, DefaultCraft, DefaultGrab, Eat, Drink, Equip, Hurt, LowHp, Hungry,
    MenuTheme, SoundTrack1, SoundTrack2, DesertDay, DesertNight, SmallDay, SmallNight, RockyDay, RockyNight, BigDay, BigNight};
}  // namespace SoundNames

// Seconds of every ambience loop; the loops are seamless at this length.
inline constexpr float kAmbienceLoopSeconds = 6.0f;

// Makes every sound above and registers it under its name, replacing clips of the same name.
// Made once: later calls find the clips registered and return at once.
void RegisterSounds();

}  // namespace content
