#include "engine/core/Application.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
struct AppState {
    bool quit = false;
    std::function<void(const std::string&)> opener;
    std::string identifier;
    bool headless = true;
    bool developer = false;
    unsigned seed = 0;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
    int width = 1280, height = 720;
    int sleepTimeout = -2;
};
AppState& state() {
    static AppState s;
    return s;
}
}  // namespace

void Application::Quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }
void Application::ClearQuit() { state().quit = false; }
void Application::OpenURL(const std::string& url) {
    Log::Info("Open URL: " + url);
    if (state().opener) state().opener(url);
}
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

CursorLockMode Cursor::lockState() { return state().lock; }
void Cursor::set_lockState(CursorLockMode mode) { state().lock = mode; }
bool Cursor::visible() { return state().cursorVisible; }
void Cursor::set_visible(bool visible) { state().cursorVisible = visible; }

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        state().width = width;
        state().height = height;
    }
}
int Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::set_sleepTimeout(int value) { state().sleepTimeout = value; }

}  // namespace engine
