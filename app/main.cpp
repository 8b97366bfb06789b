#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include "app/Frontend.h"
#include "app/InputScript.h"
#include "app/Leaving.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "app/autoplay/Campaign.h"
#include "app/soak/Soak.h"
#include "content/Content.h"
#include "content/GameStart.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "platform/input/DesktopControls.h"

namespace {

// The scenes a player can name with --scene, as one line.
std::string SceneList() {
    std::string list;
    for (const std::string& name : engine::SceneManager::Names()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = ParseCommandLine(argc, argv, options); status >= 0) return status;
    // The scripted player's game is a series of runs of this executable, each started afresh.
    if (options.autoplay && !options.autoplayRun) return app::autoplay::RunCampaign(options, argv[0]);
    // So is the soak's long game.
    if (options.soakHours > 0 && !options.soakRun) return app::soak::RunSoak(options, argv[0]);
    // A bad script is refused before anything plays, like a bad option.
    std::unique_ptr<app::ScriptPlayer> script;
    if (!options.inputScript.empty()) {
        std::vector<app::ScriptEvent> events;
        std::string problem;
        if (!app::LoadInputScript(options.inputScript, events, problem)) {
            std::fprintf(stderr, "raft: --input-script %s: %s\n", options.inputScript.c_str(), problem.c_str());
            return 2;
        }
        script = std::make_unique<app::ScriptPlayer>(std::move(events), options.inputScript);
    }

    engine::Application::set_identifier(kIdentifier);
    engine::SetDataFolderIdentity(kDataFolderVariable, kDataFolderName);
    if (!options.dataDir.empty()) engine::SetDataFolderOverride(options.dataDir);
    // Settings are read as the scene loads and saves happen in play: a folder that cannot hold
    // them must stop the game before either, not lose the player's progress later.
    if (std::string problem; !engine::PrepareDataFolder(problem)) {
        std::fprintf(stderr, "raft: %s\n", problem.c_str());
        return 1;
    }
    if (options.seed) {
        engine::Random::InitState(*options.seed);
        engine::Application::set_seed(*options.seed);
    }
    engine::Application::set_developerMode(options.dev);
    if (options.raftBlocks) content::SetRaftBlocks(*options.raftBlocks);
    std::string problem;
    if (options.quest && !content::SetPlayerQuest(*options.quest, problem)) {
        std::fprintf(stderr, "raft: --quest: %s\n", problem.c_str());
        return 1;
    }

    // A broken catalogue or scene table is a shipped-content bug: refuse to start and say why.
    if (!content::RegisterAll(problem)) {
        std::fprintf(stderr, "raft: the game's content is broken: %s\n", problem.c_str());
        return 1;
    }
    // The player's key bindings, read once at start.
    DesktopControls::Install();
    bool window = !options.headless;
    // A player at the window starts at the intro; runs without one go straight to the raft.
    std::string scene = !options.scene.empty() ? options.scene
                        : window && DisplayAvailable() ? content::PlayerStartScene() : content::FirstScene();
    if (options.continueGame) scene = content::ContinueScene();
    // The scripted player starts where a person does, at the intro.
    if (options.autoplayRun) scene = content::PlayerStartScene();
    if (options.newGame && !content::StartNewGame(scene, problem)) {
        std::fprintf(stderr, "raft: --new-game: %s\n", problem.c_str());
        return 1;
    }
    if (!engine::SceneManager::Has(scene)) {
        std::fprintf(stderr, "raft: there is no scene \"%s\"; the scenes are: %s\n", scene.c_str(),
                     SceneList().c_str());
        return 2;
    }

    if (window && !DisplayAvailable()) {
        if (WindowRequired(options)) {
            std::fprintf(stderr, "raft: --screenshot needs a window, and no display was found (DISPLAY and "
                                 "WAYLAND_DISPLAY are unset)\n");
            return 1;
        }
        std::printf("raft: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running headless instead\n");
        window = false;
    }
    engine::Application::set_isHeadless(!window);
    app::CatchTermination();
    engine::SceneManager::LoadSceneNow(scene);
    if (options.autoplayRun) return app::autoplay::RunOne(options, window);
    if (options.soakRun) return app::soak::RunOne(options);
    return window ? RunWindow(options, script.get()) : RunHeadless(options, script.get());
}
