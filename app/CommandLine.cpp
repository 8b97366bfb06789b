// The only file that includes CLI11: it costs seconds of compile time per file.
#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

#include "app/Options.h"
#include "engine/core/Application.h"

int ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"A first-person survival game on a raft adrift in the ocean."};
    app.set_version_flag("--version", "raft " + engine::Application::version());
    app.add_flag("--headless", o.headless, "Run without a window, as fast as the machine allows");
    double seconds = 0;
    long frames = 0;
    unsigned seed = 0;
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S simulated seconds");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames");
    app.add_option("--data-dir", o.dataDir, "Folder for saves and settings (default: $RAFT_DATA_DIR, else ~/.local/share/raft)");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the world's random generator");
    app.add_flag("--dev", o.dev, "Developer mode: developer keys and cheats");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame (use with --frames)");
    app.add_flag("--report-fps", o.reportFps, "Print the average frames per second at exit");
    app.add_option("--scene", o.scene, "Start in this scene");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "raft: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    if (*secondsOpt) {
        if (!std::isfinite(seconds) || seconds <= 0) {
            std::cerr << "raft: --seconds must be a positive number of seconds\n\n" << app.help();
            return 2;
        }
        o.seconds = seconds;
    }
    if (*framesOpt) {
        if (frames <= 0) {
            std::cerr << "raft: --frames must be a positive number of frames\n\n" << app.help();
            return 2;
        }
        o.frames = frames;
    }
    if (*seedOpt) o.seed = seed;
    return -1;
}
