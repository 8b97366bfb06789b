#pragma once
// The scenes the tutorial knows by name: the game at sea, where the chain runs and the diary
// shows the running quest's line, and the start scene of a new game, where quest 0 runs.
inline constexpr const char* kTutorialOceanScene = "Ocean";
inline constexpr const char* kTutorialStartScene = "Start";
inline constexpr int kTutorialStartBuildIndex = 1;
