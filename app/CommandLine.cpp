// The only file that includes CLI11: it costs seconds of compile time per file.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>

#include "app/Options.h"
#include "content/ContentFiles.h"
#include "engine/core/Application.h"

namespace {

// Reads the whole of text as a number of type T; errc::result_out_of_range when it is a number
// too large (or small) for T, errc::invalid_argument when it is not a number at all.
template <typename T>
std::errc ReadNumber(const std::string& text, T& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;   // from_chars refuses a leading plus
    // from_chars skips no spaces and stops at the first character that does not fit, so success
    // alone does not mean the whole text was a number. Read as a whole number, "2.5" stops at the
    // point: rest is then short of end and the text is refused. An empty text is refused by
    // from_chars itself.
    auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc()) return error;
    return rest == end ? std::errc() : std::errc::invalid_argument;
}

// Writes the limit in the short %g form for the refusal message, without the trailing zeros
// std::to_string would add to a double.
std::string MaxSecondsText() {
    char text[32];
    std::snprintf(text, sizeof text, "%g", kMaxRunSeconds);
    return text;
}

}  // namespace

// Returns -1 when the game should go on to run, otherwise the status to exit with: 0 after the
// help or the version was printed, 2 after a refusal. It works in three stages: declare the
// options, let CLI11 parse, then check the values held as text. A refusal may leave `o` partly
// filled, as parsing writes straight into many of its fields.
int ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App app{"A first-person survival game on a raft adrift in the ocean."};
    // The content's version is read only when asked for: it comes from the designer data found.
    app.set_version_flag("--version", [] {
        return "raft " + engine::Application::version() + "\ncontent " + content::ContentVersion() + " (" +
               content::ContentDataDir().string() + ")";
    });
    // The pointers returned for some options are kept for two uses: later declarations name them
    // in excludes() and needs(), and after parsing they tell whether the option was given at all.
    // An option therefore has to be declared before another can refer to it.
    auto* headlessOpt = app.add_flag("--headless", o.headless, "Run without a window, as fast as the machine allows");
    // Both limits are read as text: CLI11 would wrap or clamp a number too large for its type.
    std::string seconds, frames;
    // The seed and the multisample count land in locals first and are copied into `o` only when
    // their option was given. Without it `o` keeps the value it came with, and the 0 here never
    // passes for a choice of the player's.
    unsigned seed = 0;
    int msaa = 0;
    auto* secondsOpt = app.add_option("--seconds", seconds, "Stop after S seconds of game time");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames");
    auto* dataDirOpt = app.add_option("--data-dir", o.dataDir,
                                      std::string("Folder for saves and settings (default: $") + kDataFolderVariable +
                                          ", else $XDG_DATA_HOME/" + kDataFolderName + ", else ~/.local/share/" +
                                          kDataFolderName + ")");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the world's random generator");
    app.add_flag("--dev", o.dev, "Developer mode: developer keys and cheats");
    // Both excludes() and needs() are enforced by CLI11 while it parses: a forbidden or incomplete
    // combination throws a ParseError and ends below as a refusal with status 2.
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the window after the last frame (use with --frames)")
        ->excludes(headlessOpt);
    app.add_flag("--report-fps", o.reportFps, "Print the average frames per second at exit")->excludes(headlessOpt);
    auto* sceneOpt = app.add_option("--scene", o.scene, "Start in this scene");
    app.add_option("--input-script", o.inputScript,
                   "Play the timed key, pointer and touch events of FILE (the format is in the README)")
        ->option_text("FILE");
    auto* newGameOpt = app.add_flag("--new-game", o.newGame,
                                    "Start a new game at once (the last game's player record is deleted), "
                                    "skipping the intro and the menu")
                           ->excludes(sceneOpt);
    app.add_flag("--continue", o.continueGame, "Continue the saved game at once, skipping the intro and the menu")
        ->excludes(sceneOpt)
        ->excludes(newGameOpt);
    auto* autoplayOpt = app.add_flag("--autoplay", o.autoplay,
                                     "The scripted player plays a new game from the intro through the tutorial, "
                                     "saving, quitting and continuing in between (in a fresh data folder unless "
                                     "--data-dir is given)")
                            ->excludes(sceneOpt)
                            ->excludes(newGameOpt);
    // The range includes both ends. The last quest that can be named is kQuestAfterLast - 1,
    // because kQuestAfterLast itself stands for the finished tutorial.
    app.add_option("--autoplay-last", o.autoplayLast, "With --autoplay: stop once this quest has passed (default 25)")
        ->check(CLI::Range(0, kQuestAfterLast - 1))
        ->needs(autoplayOpt);
    app.add_option("--autoplay-per-run", o.autoplayPerRun,
                   "With --autoplay: quests played in one run of the game before it saves and quits (default 3)")
        ->check(CLI::Range(1, kQuestAfterLast))
        ->needs(autoplayOpt);
    app.add_flag("--autoplay-trace", o.autoplayTrace, "With --autoplay: print what the player sees and does")
        ->needs(autoplayOpt);
    // The driver's own options for the runs it starts: hidden from the help.
    app.add_flag("--autoplay-run", o.autoplayRun)->group("")->needs(autoplayOpt);
    app.add_option("--autoplay-clock", o.autoplayClock)->group("")->needs(autoplayOpt);
    app.add_option("--autoplay-passed", o.autoplayPassed)->group("")->needs(autoplayOpt);
    // Held as text like the two limits above, and read by ReadNumber after parsing.
    std::string soakHours;
    auto* soakOpt = app.add_option("--soak", soakHours,
                                   "Play HOURS simulated hours headless with churn (hooking, building and cutting, "
                                   "saves, trips, menu visits and restarts), sampling what the game keeps alive, "
                                   "and end with a verdict (needs --dev; in a fresh data folder unless --data-dir "
                                   "is given)")
                        ->option_text("HOURS")
                        ->excludes(sceneOpt)
                        ->excludes(newGameOpt)
                        ->excludes(autoplayOpt);
    app.add_flag("--soak-trace", o.soakTrace, "With --soak: print what the player does")->needs(soakOpt);
    // The driver's own options for the runs it starts: hidden from the help.
    app.add_flag("--soak-run", o.soakRun)->group("")->needs(soakOpt);
    app.add_option("--soak-clock", o.soakClock)->group("")->needs(soakOpt);
    app.add_option("--soak-process", o.soakProcess)->group("")->needs(soakOpt);
    auto* msaaOpt = app.add_option("--msaa", msaa,
                                   "Multisample the window N times (0, 2, 4, 8 or 16; default: 4, none on "
                                   "software renderers)")
                        ->check(CLI::IsMember({0, 2, 4, 8, 16}))
                        ->excludes(headlessOpt);
    // Developer options exist only with --dev: without it they are refused as unknown options.
    bool dev = false;
    // This look at the raw arguments has to come before the parse, since the developer options
    // must already be declared when CLI11 meets them. Only the exact word counts, and it may stand
    // anywhere after the program's name, even behind the option it unlocks.
    for (int i = 1; i < argc; ++i) dev = dev || std::string_view(argv[i]) == "--dev";
    std::string raftBlocks;
    CLI::Option* raftBlocksOpt = nullptr;
    std::string quest;
    CLI::Option* questOpt = nullptr;
    // Without --dev both option pointers stay null, which is why the checks further down test the
    // pointer before asking whether the option was given.
    if (dev) {
        raftBlocksOpt = app.add_option("--raft-blocks", raftBlocks,
                                       "Start the ocean scene with a square raft of about N foundations");
        questOpt = app.add_option("--quest", quest,
                                  "Start with the player record's tutorial quest at N (0 to " +
                                      std::to_string(kQuestAfterLast) + ", " + std::to_string(kQuestAfterLast) +
                                      ": the tutorial is over); the record keeps it");
    }
    // Prints the reason and the help to the error stream and yields 2, so that a caller can refuse
    // and leave in one statement.
    auto refuse = [&](const std::string& reason) {
        std::cerr << "raft: " << reason << "\n\n" << app.help();
        return 2;
    };
    try {
        // CLI11 reports the outcome by throwing. Its help and version calls derive from
        // ParseError, so they must be caught before it; with the general handler first, asking for
        // help would end as a refusal with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        // For the version call, what() carries the text built by the function given to
        // set_version_flag.
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
    // An option tests true when it appeared on the command line, so an absent --seconds leaves
    // o.seconds alone.
    if (*secondsOpt) {
        double value = 0;
        std::errc error = ReadNumber(seconds, value);
        // Too large is told apart from not a number so that the message can name the limit.
        // "1e999" overflows a double and "inf" reads as infinity, so both are caught here. "nan"
        // compares false with everything, passes this test and is refused by the isfinite check
        // below.
        if (error == std::errc::result_out_of_range || (error == std::errc() && value > kMaxRunSeconds))
            return refuse("--seconds " + seconds + " is out of range (at most " + MaxSecondsText() + ")");
        if (error != std::errc() || !std::isfinite(value) || value <= 0)
            return refuse("--seconds must be a positive number of seconds, not \"" + seconds + "\"");
        o.seconds = value;
    }
    if (*framesOpt) {
        long long value = 0;
        // Read as a whole number, so "1e3" is refused as well: reading stops at the "e". A
        // negative count too large for the type is reported as out of range, a smaller one as not
        // positive.
        std::errc error = ReadNumber(frames, value);
        if (error == std::errc::result_out_of_range)
            return refuse("--frames " + frames + " is out of range (at most " +
                          std::to_string(std::numeric_limits<long long>::max()) + ")");
        if (error != std::errc() || value <= 0)
            return refuse("--frames must be a positive whole number of frames, not \"" + frames + "\"");
        o.frames = value;
    }
    if (*soakOpt) {
        double value = 0;
        std::errc error = ReadNumber(soakHours, value);
        // One message covers every bad value here, so overflow needs no case of its own. The
        // isfinite test matters for "nan", which neither comparison would catch.
        if (error != std::errc() || !std::isfinite(value) || value <= 0 || value > kMaxSoakHours)
            return refuse("--soak must be a positive number of hours up to " + std::to_string(int(kMaxSoakHours)) +
                          ", not \"" + soakHours + "\"");
        if (!o.dev) return refuse("--soak needs --dev: its player stocks up with the developer's key");
        o.soakHours = value;
    }
    // RunFolder takes an empty name to mean that no folder was given, so an explicitly empty one
    // is refused rather than passed on with that meaning.
    if (*dataDirOpt && o.dataDir.empty()) return refuse("--data-dir needs a folder, not an empty name");
    // No pointer was kept for this option, so it is looked up by name to tell an empty name from
    // an absent option.
    if (o.inputScript.empty() && app.count("--input-script"))
        return refuse("--input-script needs a file, not an empty name");
    if (*seedOpt) o.seed = seed;
    if (*msaaOpt) o.msaa = msaa;
    if (raftBlocksOpt && *raftBlocksOpt) {
        int value = 0;
        std::errc error = ReadNumber(raftBlocks, value);
        // The upper limit is included, and 0 is refused: a raft asked for has at least one block.
        if (error != std::errc() || value <= 0 || value > kMaxRaftBlocks)
            return refuse("--raft-blocks must be a whole number of blocks from 1 to " + std::to_string(kMaxRaftBlocks) +
                          ", not \"" + raftBlocks + "\"");
        o.raftBlocks = value;
    }
    if (questOpt && *questOpt) {
        int value = 0;
        std::errc error = ReadNumber(quest, value);
        // Unlike the block count, 0 is valid here, being the first quest. kQuestAfterLast is
        // accepted too and means that the tutorial is over.
        if (error != std::errc() || value < 0 || value > kQuestAfterLast)
            return refuse("--quest must be a quest number from 0 to " + std::to_string(kQuestAfterLast) + ", not \"" +
                          quest + "\"");
        o.quest = value;
    }
    // Everything given has been accepted, and the caller may start the game with `o`.
    return -1;
}
