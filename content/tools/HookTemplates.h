#pragma once
// The hook as the player meets it: its hand-tool template, the point whose parent holds the
// hook in flight, and the tools' sounds.

namespace content {

inline constexpr const char* kHookTemplate = "Tool:Hook";
// The reel turning as the hook or the float comes home (registered as a clip under this name).
inline constexpr const char* kReelSound = "reel";

// Makes the reel sound (the throw sound is one of the game's sounds); idempotent.
void RegisterToolSounds();
// "Tool:Hook": the hook on a kinematic body with a trigger sphere, its reel source and the rope
// from the hand drawn through Catenary.
void RegisterHookTemplate();
// "HoockThrow" under the raft ("Plot", else "Raft", else the scene root), so that a thrown hook
// flies in the raft's space and hangs at the sea's height. Nothing when one exists.
void BuildHookThrowPoint();

}  // namespace content
