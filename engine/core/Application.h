#pragma once
// The application: quitting, opening a web address, the identifier, the cursor and the screen.
// Opening a URL is always logged; only the desktop window build hands it to the browser (the
// front end installs the opener). The web address is passed to the opener as one argument and
// never through a shell.
#include <functional>
#include <string>

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Application {
public:
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static std::string identifier();     // set by the front end; empty until then
    static void set_identifier(std::string id);
    static std::string version();
    static bool isHeadless();
    static void set_isHeadless(bool headless);
    static bool developerMode();         // --dev: developer keys and cheats
    static void set_developerMode(bool on);
    static unsigned seed();              // --seed, 0 when not given
    static void set_seed(unsigned seed);
};

class Cursor {
public:
    static CursorLockMode lockState();
    static void set_lockState(CursorLockMode mode);
    static bool visible();
    static void set_visible(bool visible);
};

class Screen {
public:
    static int width();                  // the window's size; 1280 x 720 when headless
    static int height();
    static void SetSize(int width, int height);   // the front end reports resizes
    static int sleepTimeout();           // -1: never sleep
    static void set_sleepTimeout(int value);
    static constexpr int NeverSleep = -1;
};

}  // namespace engine
