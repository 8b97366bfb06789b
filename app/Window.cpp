// The desktop window: SDL2 with an OpenGL 3.3 core context, the engine's frame loop, the 3D
// world and the interface drawn over it through Dear ImGui.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/Frontend.h"
#include "app/Leaving.h"
#include "app/ScriptPlayer.h"
#include "app/window/Gl.h"
#include "app/window/PointerLock.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlInput.h"
#include "app/window/UiPainter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kDefaultSamples = 4;   // multisampling on hardware renderers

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

// True when SDL settled on a video driver that shows nothing: with no display server answering,
// SDL quietly falls back to drawing off screen, and the game would play on in a window nobody sees.
// A driver the player chose with SDL_VIDEODRIVER is taken as meant.
bool InvisibleVideoDriver() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

// Mesa's software rasterisers (llvmpipe, softpipe, swrast) pay for every extra sample on the CPU:
// multisampling costs them about a third of the frame rate.
bool SoftwareRenderer(const std::string& renderer) {
    std::string lower;
    for (char c : renderer) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

// Creates the window and a context with the given multisample count; false (nothing left open)
// when the driver refuses.
bool CreateWindowAndContext(Graphics& g, int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    g.window = SDL_CreateWindow("Raft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (g.window) g.context = SDL_GL_CreateContext(g.window);
    if (g.context) return true;
    if (g.window) SDL_DestroyWindow(g.window);
    g.window = nullptr;
    return false;
}

void DestroyWindowAndContext(Graphics& g) {
    SDL_GL_DeleteContext(g.context);
    SDL_DestroyWindow(g.window);
    g.context = nullptr;
    g.window = nullptr;
}

// Opens the window and its context; on failure says why and returns false. msaa is the
// multisample count asked for on the command line; without one, smooth edges are asked for
// unless the driver turns out to render in software.
bool OpenWindow(Graphics& g, bool vsync, std::optional<int> msaa) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "raft: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    if (InvisibleVideoDriver()) {
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "raft: cannot open a window: no display server answers (DISPLAY=%s, WAYLAND_DISPLAY=%s)\n",
                     display ? display : "", wayland ? wayland : "");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int samples = msaa.value_or(kDefaultSamples);
    bool opened = CreateWindowAndContext(g, samples);
    if (opened && !msaa && samples > 0) {
        // The renderer is known only once a context exists, and a window's sample count is fixed
        // when it is made: a software renderer gets a new window without multisampling.
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (SoftwareRenderer(renderer ? renderer : "")) {
            DestroyWindowAndContext(g);
            samples = 0;
            opened = CreateWindowAndContext(g, samples);
        }
    }
    // A plain framebuffer when the driver offers no multisampling at all.
    if (!opened && samples > 0) opened = CreateWindowAndContext(g, samples = 0);
    if (!opened) {
        std::fprintf(stderr, "raft: cannot open a window with an OpenGL 3.3 core context: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(g.window, g.context);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Log::Info(std::string("Window: OpenGL renderer ") + (renderer ? renderer : "(unknown)") + ", " +
                      (samples > 0 ? std::to_string(samples) + "x multisampling" : std::string("no multisampling")));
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

// Relative mouse mode while the cursor is locked; the system cursor is shown when free unless
// the game hid it.
void ApplyCursor(const app::PointerLock& pointer, bool& relative) {
    bool locked = engine::Cursor::lockState() == engine::CursorLockMode::Locked;
    if (locked != relative) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        relative = locked;
    }
    SDL_ShowCursor(pointer.pointerShown() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindow(const Options& options, app::ScriptPlayer* script) {
    using clock = std::chrono::steady_clock;
    const bool limited = options.frames.has_value() || !options.screenshot.empty();
    auto graphics = std::make_unique<Graphics>();
    if (!OpenWindow(*graphics, !limited, options.msaa)) {
        graphics.reset();
        if (WindowRequired(options)) {
            std::fprintf(stderr, "raft: --screenshot needs a window; stopping\n");
            return 1;
        }
        std::printf("raft: no usable window; running headless instead\n");
        return RunHeadless(options, script);
    }
    engine::Application::set_isHeadless(false);
    // Web addresses (the rating prompt's store page) go to the desktop's browser as one argument.
    engine::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    Graphics& g = *graphics;
    // Without a sound card the game still runs, on the silent driver (which logs that it does).
    engine::AudioOutput::Open(engine::AudioDriver::Auto);

    int width = kDefaultWidth, height = kDefaultHeight;
    DrawableSize(g.window, width, height);
    engine::Screen::SetSize(width, height);

    app::SdlInput input(options.dev ? app::ArrowKeys::KeysOnly : app::ArrowKeys::Walk);
    app::PointerLock pointer;
    engine::UiDrawList uiList;
    engine::Runtime& runtime = engine::Runtime::Get();
    bool relative = false;
    bool quit = false;
    long long frames = 0;
    double played = 0;   // seconds of game time so far
    int status = 0;
    const auto start = clock::now();
    auto last = start;
    auto limitReached = [&] {
        return (options.frames && frames >= *options.frames) || (options.seconds && played >= *options.seconds);
    };

    while (!quit) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    DrawableSize(g.window, width, height);
                    engine::Screen::SetSize(width, height);
                }
            }
            app::RouteInputEvent(e, height, input, pointer);
        }
        // SDL turns SIGTERM into a quit event, unless our own handler got there first.
        if (quit || app::TerminationRequested()) {
            app::SaveBeforeLeaving();
            break;
        }

        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (script && !script->Feed(played, width, height, input, pointer)) {
            std::fprintf(stderr, "raft: --input-script %s\n", script->error().c_str());
            status = 2;
            break;
        }
        input.EndOfEvents(float(dt), width, height, engine::Cursor::lockState() == engine::CursorLockMode::Locked);
        runtime.Step(dt);
        played += dt;
        pointer.AfterFrame();
        ApplyCursor(pointer, relative);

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
        bool lastFrame = limitReached() || engine::Application::quitRequested() || (script && script->quit());
        if (lastFrame && !options.screenshot.empty()) {
            glReadBuffer(GL_BACK);
            if (!app::WriteScreenshot(options.screenshot, width, height)) status = 1;
        }
        SDL_GL_SwapWindow(g.window);
        if (lastFrame) break;
    }
    // A window closed by the player still leaves the picture they saw.
    if (!options.screenshot.empty() && !limitReached() && !engine::Application::quitRequested() &&
        !(script && script->quit()) && status == 0) {
        glReadBuffer(GL_FRONT);
        if (!app::WriteScreenshot(options.screenshot, width, height)) status = 1;
    }

    double wall = std::chrono::duration<double>(clock::now() - start).count();
    engine::PlayerPrefs::Flush();
    if (options.reportFps)
        std::printf("window: %lld frames in %.2f s, average %.1f fps\n", frames, wall,
                    wall > 0 ? double(frames) / wall : 0.0);
    engine::AudioOutput::Close();
    graphics.reset();
    return status;
}
