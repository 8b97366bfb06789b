#pragma once
// "Tool:Axe": the axe as the inventory hands it to the player. A wooden handle with a steel head,
// held like the hammer; it swings about its grip and drives the destruction tool on its own
// object, which the building manager answers by removing the marked block.

namespace content {

inline constexpr const char* kAxeTemplate = "Tool:Axe";
inline constexpr const char* kAxeSwingSound = "tool/axe-swing";

// Registers the swing sound and the template (the sound first, so the template finds it).
void RegisterAxeTemplate();

}  // namespace content
