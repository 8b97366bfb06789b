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
    // Whether the window has the keyboard focus; the front end reports changes (headless: true).
    static bool isFocused();
    static void set_isFocused(bool focused);
    // Frames a second the window may draw at most; 0 (the default) or less: no cap. The front end
    // reads it every frame.
    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
};

class QualitySettings {
public:
    // 1: wait for the display's refresh (vsync, the default); 0: draw at once. The front end reads
    // it every frame; other values read as 1.
    static int vSyncCount();
    static void set_vSyncCount(int count);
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
    // The desktop window's mode and size: fullscreen on the desktop's resolution, or a window of
    // the given size. Game code asks through these; the front end applies the change on its next
    // frame and keeps them up to date when the player resizes the window. Sizes below 320 x 240
    // or above 16384 x 16384 are refused (the size stays as it was).
    static bool fullScreen();
    static void set_fullScreen(bool on);
    static int windowedWidth();          // 1280 x 720 until set
    static int windowedHeight();
    static void SetWindowedSize(int width, int height);
    static int sleepTimeout();           // -1: never sleep
    static void set_sleepTimeout(int value);
    static constexpr int NeverSleep = -1;
};

}  // namespace engine
