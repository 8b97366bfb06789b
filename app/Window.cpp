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
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/Frontend.h"
#include "app/Leaving.h"
#include "app/InputSource.h"
#include "app/window/Gl.h"
#include "app/window/PointerLock.h"
#include "app/window/SceneRenderer.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlInput.h"
#include "app/window/UiPainter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "platform/input/DesktopControls.h"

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
    // The window comes back in the size and mode the player left it in.
    Uint32 mode = engine::Screen::fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    g.window = SDL_CreateWindow("Raft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine::Screen::windowedWidth(),
                                engine::Screen::windowedHeight(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | mode);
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
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
    // SDL knows the common pads; a mapping file in the data folder adds the rest.
    std::error_code error;
    auto mappings = engine::PersistentDataPath() / "gamecontrollerdb.txt";
    if (std::filesystem::is_regular_file(mappings, error)) {
        int added = SDL_GameControllerAddMappingsFromFile(mappings.string().c_str());
        engine::Log::Info("Gamepad mappings from " + mappings.string() + ": " + std::to_string(std::max(added, 0)));
    }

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

// Reads the window's stored mode and size into the engine's screen settings, before the window
// is made.
void ReadStoredWindow() {
    using engine::PlayerPrefs;
    engine::Screen::SetWindowedSize(PlayerPrefs::GetInt(DesktopControls::kWindowWidth, kDefaultWidth),
                                    PlayerPrefs::GetInt(DesktopControls::kWindowHeight, kDefaultHeight));
    engine::Screen::set_fullScreen(PlayerPrefs::GetInt(DesktopControls::kFullScreen, 0) != 0);
    engine::QualitySettings::set_vSyncCount(PlayerPrefs::GetInt(DesktopControls::kVSync, 1));
    engine::Application::set_targetFrameRate(PlayerPrefs::GetInt(DesktopControls::kFrameRateCap, 0));
}

// What the window has applied of the engine's screen settings, to notice the game changing them.
struct AppliedWindow {
    bool fullScreen = false;
    int width = 0, height = 0;
    int vSync = -1;
};

void ApplyWindowSettings(SDL_Window* window, AppliedWindow& applied, bool limited) {
    if (engine::Screen::fullScreen() != applied.fullScreen) {
        applied.fullScreen = engine::Screen::fullScreen();
        SDL_SetWindowFullscreen(window, applied.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        engine::Log::Info(applied.fullScreen ? "Window: fullscreen" : "Window: windowed");
        // Back in a window, it takes the size chosen meanwhile, not the one it had before.
        if (!applied.fullScreen) applied.width = applied.height = 0;
    }
    int w = engine::Screen::windowedWidth(), h = engine::Screen::windowedHeight();
    if (w != applied.width || h != applied.height) {
        applied.width = w;
        applied.height = h;
        if (!applied.fullScreen) {
            int nowW = 0, nowH = 0;
            SDL_GetWindowSize(window, &nowW, &nowH);
            if (nowW != w || nowH != h) SDL_SetWindowSize(window, w, h);
        }
    }
    // Runs bounded by --frames or --screenshot never wait for the display.
    int vSync = limited ? 0 : engine::QualitySettings::vSyncCount();
    if (vSync != applied.vSync) {
        applied.vSync = vSync;
        SDL_GL_SetSwapInterval(vSync);
    }
}

// Where F12 puts its picture: "screenshots" in the data folder, named by the local time.
std::filesystem::path NextScreenshotPath() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    auto folder = engine::PersistentDataPath() / "screenshots";
    auto path = folder / (std::string("raft_") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / (std::string("raft_") + stamp + "_" + std::to_string(n) + ".png");
    return path;
}

// A line of text at the top of the screen for a few seconds (the screenshot's message).
void AddNotice(engine::UiDrawList& list, const std::string& text, int width) {
    engine::UiDrawCommand shade;
    shade.rect = {float(width) / 2 - 360, 16, 720, 40};
    shade.color = {0.02f, 0.05f, 0.08f, 0.8f};
    list.push_back(shade);
    engine::UiDrawCommand line;
    line.kind = engine::UiDrawCommand::Kind::Text;
    line.rect = shade.rect;
    line.text = text;
    line.fontSize = 22;
    line.align = engine::UiTextAlign::MiddleCenter;
    list.push_back(line);
}

}  // namespace

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindow(const Options& options, app::InputSource* script) {
    using clock = std::chrono::steady_clock;
    const bool limited = options.frames.has_value() || !options.screenshot.empty();
    ReadStoredWindow();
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
    input.OpenAttachedGamepads();
    AppliedWindow applied;
    applied.fullScreen = engine::Screen::fullScreen();
    applied.width = engine::Screen::windowedWidth();
    applied.height = engine::Screen::windowedHeight();
    std::string notice;
    double noticeUntil = 0;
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
                    // A window the player dragged to a new size keeps it at the next start.
                    if (!(SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN) && e.window.event == SDL_WINDOWEVENT_RESIZED) {
                        engine::Screen::SetWindowedSize(e.window.data1, e.window.data2);
                        applied.width = engine::Screen::windowedWidth();
                        applied.height = engine::Screen::windowedHeight();
                        engine::PlayerPrefs::SetInt(DesktopControls::kWindowWidth, applied.width);
                        engine::PlayerPrefs::SetInt(DesktopControls::kWindowHeight, applied.height);
                    }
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
            std::fprintf(stderr, "raft: %s %s\n", script->option(), script->error().c_str());
            status = 2;
            break;
        }
        input.EndOfEvents(float(dt), width, height, engine::Cursor::lockState() == engine::CursorLockMode::Locked);
        const bool screenshotKey = engine::Input::GetKeyDown(engine::KeyCode::F12);
        runtime.Step(dt);
        played += dt;
        pointer.AfterFrame();
        ApplyCursor(pointer, relative);

        g.scene->Render(width, height);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        engine::BuildUiDrawList(uiList);
        // The gamepad's focus shows while the pad drives a menu or panel.
        if (engine::Input::lastDevice() == engine::InputDevice::Gamepad &&
            engine::Cursor::lockState() != engine::CursorLockMode::Locked)
            if (auto focus = input.focus().Rect(width, height)) app::AddFocusFrame(uiList, *focus);
        if (!notice.empty() && played < noticeUntil) AddNotice(uiList, notice, width);
        g.ui->Paint(uiList);
        ImGui::Render();
        glViewport(0, 0, width, height);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

        if (screenshotKey) {
            // The picture is the frame as drawn, without the message that announces it.
            auto path = NextScreenshotPath();
            std::error_code error;
            std::filesystem::create_directories(path.parent_path(), error);
            glReadBuffer(GL_BACK);
            if (app::WriteScreenshot(path.string(), width, height)) {
                notice = "Screenshot saved: screenshots/" + path.filename().string();
                engine::Log::Info("Screenshot saved: " + path.string());
            } else {
                notice = "The screenshot could not be saved";
            }
            noticeUntil = played + 3.0;
        }
        ApplyWindowSettings(g.window, applied, limited);

        ++frames;
        bool lastFrame = limitReached() || engine::Application::quitRequested() || (script && script->quit());
        if (lastFrame && !options.screenshot.empty()) {
            glReadBuffer(GL_BACK);
            if (!app::WriteScreenshot(options.screenshot, width, height)) status = 1;
        }
        SDL_GL_SwapWindow(g.window);
        if (lastFrame) break;
        // The frame cap waits out the rest of the frame's share of a second.
        if (int cap = engine::Application::targetFrameRate(); cap > 0 && !limited) {
            auto due = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / cap));
            if (clock::now() < due) std::this_thread::sleep_until(due);
        }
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
