#pragma once
// The command line of the raft executable.
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::optional<double> seconds;     // headless: stop after this much simulated time
    std::optional<long> frames;        // stop after this many frames (also with --screenshot)
    std::string dataDir;
    std::optional<unsigned> seed;
    bool dev = false;
    std::string screenshot;            // write a PNG of the window after the last frame
    bool reportFps = false;
    std::string scene;                 // start in this scene instead of the default
};

// Parses the command line. Returns -1 to go on, or the status to exit with: 0 after --help or
// --version (printed), 2 after a bad option or value (one-line reason and the usage on stderr).
int ParseCommandLine(int argc, char** argv, Options& options);
