// The desktop window: SDL2 with an OpenGL 3.3 core context, the engine's frame loop, the 3D
// world and the interface drawn over it through Dear ImGui.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Frontend.h"
#include "app/window/Gl.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlInput.h"
#include "app/window/UiPainter.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

// Everything that needs the GL context, torn down in reverse order while it is still current.
struct Graphics {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    std::unique_ptr<app::SceneRenderer> scene;
    std::unique_ptr<app::UiPainter> ui;

    ~Graphics() {
        ui.reset();
        scene.reset();
        if (imgui) {
            app::UiPainter::UnloadFonts();
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
        }
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // The video subsystem stays up until the process ends: shutting it down unloads the GL
        // driver, whose last allocations would then show up as leaks from an unknown library.
    }
};

// Opens the window and its context; on failure says why and returns false.
bool OpenWindow(Graphics& g, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "raft: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Smooth edges when the driver offers them; a plain framebuffer otherwise.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        g.window = SDL_CreateWindow("Raft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth,
                                    kDefaultHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (g.window) g.context = SDL_GL_CreateContext(g.window);
        if (g.context) break;
        if (g.window) SDL_DestroyWindow(g.window);
        g.window = nullptr;
    }
    if (!g.context) {
        std::fprintf(stderr, "raft: cannot open a window with an OpenGL 3.3 core context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(g.window, g.context);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);

    g.scene = std::make_unique<app::SceneRenderer>();
    if (!g.scene->ok()) {
        std::fprintf(stderr, "raft: the renderer's shaders do not build on this OpenGL (see the log above)\n");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    g.imgui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;     // no imgui.ini next to the player's files
    io.LogFilename = nullptr;
    // The game owns the cursor (locked while looking around); ImGui must not change it.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplSDL2_InitForOpenGL(g.window, g.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    app::UiPainter::LoadFonts();
    g.ui = std::make_unique<app::UiPainter>();
    return true;
}

void DrawableSize(SDL_Window* window, int& w, int& h) {
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window, &w, &h);
}

// Relative mouse mode while the game has locked the cursor; the system cursor is shown
// otherwise unless the game hid it.
void ApplyCursor(bool& relative) {
    bool locked = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
    if (locked != relative) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        relative = locked;
    }
    SDL_ShowCursor(!locked && engine::Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindow(const Options& options) {
    using clock = std::chrono::steady_clock;
    const bool limited = options.frames.has_value() || !options.screenshot.empty();
    auto graphics = std::make_unique<Graphics>();
    if (!OpenWindow(*graphics, !limited)) {
        graphics.reset();
        std::printf("raft: no usable window; running headless instead\n");
        return RunHeadless(options);
    }
    engine::Application::set_isHeadless(false);
    Graphics& g = *graphics;

    int width = kDefaultWidth, height = kDefaultHeight;
    DrawableSize(g.window, width, height);
    engine::Screen::SetSize(width, height);

    app::SdlInput input;
    engine::UiDrawList uiList;
    engine::Runtime& runtime = engine::Runtime::Get();
    bool relative = false;
    bool relockOnClick = false;   // the game had the cursor locked when the window lost focus
    bool quit = false;
    long frames = 0;
    int status = 0;
    const auto start = clock::now();
    auto last = start;

    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    DrawableSize(g.window, width, height);
                    engine::Screen::SetSize(width, height);
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Give the pointer back to the desktop and let go of every held key; the game
                    // keeps running.
                    relockOnClick = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
                    engine::Cursor::set_lockState(engine::CursorLockMode::None);
                    input.Reset();
                }
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) {
                // Escape hands the cursor to the player (to reach the menus) and back.
                bool locked = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
                engine::Cursor::set_lockState(locked ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
                relockOnClick = false;
            }
            if (e.type == SDL_MOUSEBUTTONDOWN && relockOnClick) {
                engine::Cursor::set_lockState(engine::CursorLockMode::Locked);
                relockOnClick = false;
            }
            input.Feed(e, height);
        }
        if (quit) break;

        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        input.EndOfEvents(float(dt), width, height, engine::Cursor::lockState() == engine::CursorLockMode::Locked);
        runtime.Step(dt);
        ApplyCursor(relative);

        g.scene->Render(width, height);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        engine::BuildUiDrawList(uiList);
        g.ui->Paint(uiList);
        ImGui::Render();
        glViewport(0, 0, width, height);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

        ++frames;
        bool lastFrame = (options.frames && frames >= *options.frames) || engine::Application::quitRequested();
        if (lastFrame && !options.screenshot.empty()) {
            glReadBuffer(GL_BACK);
            if (!app::WriteScreenshot(options.screenshot, width, height)) status = 1;
        }
        SDL_GL_SwapWindow(g.window);
        if (lastFrame) break;
    }
    // A window closed by the player still leaves the picture they saw.
    if (!options.screenshot.empty() && !(options.frames && frames >= *options.frames) &&
        !engine::Application::quitRequested()) {
        glReadBuffer(GL_FRONT);
        if (!app::WriteScreenshot(options.screenshot, width, height)) status = 1;
    }

    double wall = std::chrono::duration<double>(clock::now() - start).count();
    engine::PlayerPrefs::Flush();
    if (options.reportFps)
        std::printf("window: %ld frames in %.2f s, average %.1f fps\n", frames, wall, wall > 0 ? frames / wall : 0.0);
    graphics.reset();
    return status;
}
