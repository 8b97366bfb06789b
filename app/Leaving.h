#pragma once
// Leaving the game saves it first: the front ends call these when the player closes the window
// and when the process is asked to stop (SIGTERM, as a desktop session's logout sends).
namespace app {

// Installs the SIGTERM handler; the signal only raises a flag that the frame loops read.
void CatchTermination();
// A SIGTERM has arrived: the loop should end after the current frame.
bool TerminationRequested();
// Saves the running game scene, if there is one (a menu or loading scene has nothing to save).
void SaveBeforeLeaving();

}  // namespace app
