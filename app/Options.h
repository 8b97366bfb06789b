#pragma once
// The command line of the raft executable.
#include <optional>
#include <string>

// Who the game is to the system: its identifier, and where its saves and settings live.
inline constexpr const char* kIdentifier = "com.quillmere.raft";
inline constexpr const char* kDataFolderVariable = "RAFT_DATA_DIR";
inline constexpr const char* kDataFolderName = "raft";

struct Options {
    bool headless = false;
    std::optional<double> seconds;     // stop after this much game time (real time in the window)
    std::optional<long long> frames;   // stop after this many frames (also with --screenshot)
    std::string dataDir;
    std::optional<unsigned> seed;
    bool dev = false;
    std::string screenshot;            // write a PNG of the window after the last frame
    bool reportFps = false;
    std::string scene;                 // start in this scene instead of the default
    std::optional<int> msaa;           // multisample count for the window; unset: chosen by the driver
    std::optional<int> raftBlocks;     // developer mode: foundations of the ocean scene's raft
    std::optional<int> quest;          // developer mode: the tutorial quest the player record starts at
    std::string inputScript;           // play the timed input events of this file
    bool newGame = false;              // start a new game at once, skipping the intro and the menu
    bool continueGame = false;         // continue the saved game at once, skipping the intro and the menu
    bool autoplay = false;             // the scripted player plays a new game through the tutorial
    int autoplayLast = 25;             // ... up to this quest
    int autoplayPerRun = 3;            // ... saving, quitting and starting again after this many quests
    bool autoplayTrace = false;        // ... printing what it sees and does
    // One run of the scripted player's game, started by the --autoplay driver (not for people).
    bool autoplayRun = false;
    double autoplayClock = 0;          // simulated seconds played before this run
    int autoplayPassed = 0;            // quests passed before this run
    double soakHours = 0;              // the soak plays this many simulated hours (0: no soak)
    bool soakTrace = false;            // ... printing what its player does
    // One run of the soak's game, started by the --soak driver (not for people).
    bool soakRun = false;
    double soakClock = 0;              // simulated seconds of the soak before this run
    int soakProcess = 1;               // which run of the executable this is
};

// The longest soak --soak accepts, in simulated hours: a simulated month.
inline constexpr double kMaxSoakHours = 744;

// The longest run --seconds accepts: its frame count at 60 frames a second must stay countable,
// and a thousand million years is plenty.
inline constexpr double kMaxRunSeconds = 3.15e16;
// The largest raft --raft-blocks builds: a square of 100 x 100 foundations.
inline constexpr int kMaxRaftBlocks = 10000;
// The tutorial's quests are numbered from 0; the number after the last one means it is over.
inline constexpr int kQuestAfterLast = 26;

// Parses the command line. Returns -1 to go on, or the status to exit with: 0 after --help or
// --version (printed), 2 after a bad option or value (one-line reason and the usage on stderr).
int ParseCommandLine(int argc, char** argv, Options& options);
