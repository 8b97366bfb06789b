/*
 * Holds the application-wide settings in one AppState that the static methods of Application,
 * QualitySettings, Cursor and Screen read and write. The setters only record a value; whoever
 * drives the window or the main loop has to read it and act on it. OpenURL is the exception, since
 * it logs and calls the installed opener at once. Nothing is locked, so concurrent calls need
 * outside synchronisation.
 */
#include "engine/core/Application.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
struct AppState {
    bool quit = false;
    std::function<void(const std::string&)> opener;
    std::string identifier;
    // The defaults suit a run without a window: headless, focused and with a fixed size.
    bool headless = true;
    bool developer = false;
    unsigned seed = 0;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
    int width = 1280, height = 720;
    // Differs from NeverSleep (-1), so staying awake has to be requested.
    int sleepTimeout = -2;
    bool focused = true;
    int targetFrameRate = 0;
    int vSyncCount = 1;
    bool fullScreen = false;
    // Kept apart from width and height, so the window's size isn't lost while the screen size
    // differs in fullscreen.
    int windowedWidth = 1280, windowedHeight = 720;
};
// Created on first use, so it's ready even for calls made during static initialisation.
AppState& state() {
    static AppState s;
    return s;
}
}  // namespace

// Only raises a flag, which stays up until ClearQuit; the caller carries on running.
void Application::Quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::ClearQuit() { state().quit = false; }
void Application::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
    if (state().opener) state().opener(url);
}
// Replaces the previous opener; an empty function leaves only the logging.
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { state().opener = std::move(opener); }
std::string Application::identifier() { return state().identifier; }
void Application::set_identifier(std::string id) { state().identifier = std::move(id); }
std::string Application::version() { return "0.1.0"; }
bool Application::isHeadless() { return state().headless; }
void Application::set_isHeadless(bool headless) { state().headless = headless; }
bool Application::developerMode() { return state().developer; }
void Application::set_developerMode(bool on) { state().developer = on; }
unsigned Application::seed() { return state().seed; }
void Application::set_seed(unsigned seed) { state().seed = seed; }

bool Application::isFocused() { return state().focused; }
void Application::set_isFocused(bool focused) { state().focused = focused; }
int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::set_targetFrameRate(int fps) { state().targetFrameRate = fps; }

// The value is stored as given and mapped on reading, so both 2 and -1 read as 1.
int QualitySettings::vSyncCount() { return state().vSyncCount == 0 ? 0 : 1; }
void QualitySettings::set_vSyncCount(int count) { state().vSyncCount = count; }

CursorLockMode Cursor::lockState() { return state().lock; }
void Cursor::set_lockState(CursorLockMode mode) { state().lock = mode; }
bool Cursor::visible() { return state().cursorVisible; }
void Cursor::set_visible(bool visible) { state().cursorVisible = visible; }

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::SetSize(int width, int height) {
    // A report with either side at zero or less is dropped whole, so width and height stay above
    // zero.
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}
bool Screen::fullScreen() { return state().fullScreen; }
void Screen::set_fullScreen(bool on) { state().fullScreen = on; }
int Screen::windowedWidth() { return state().windowedWidth; }
int Screen::windowedHeight() { return state().windowedHeight; }
void Screen::SetWindowedSize(int width, int height) {
    // Refused rather than clamped: 319 x 600 changes neither side, while 320 x 240 itself is
    // accepted.
    if (width < 320 || height < 240 || width > 16384 || height > 16384) return;
    state().windowedWidth = width;
    state().windowedHeight = height;
}
int Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { state().sleepTimeout = value; }

}  // namespace engine
