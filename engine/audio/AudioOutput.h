#pragma once
// The sound card, through SDL2 audio. The game thread mixes each frame's sound (AudioSystem) and
// writes it into a lock-protected ring buffer; the device's own thread only copies out of that
// ring, so no game state is ever touched off the game thread. The ring holds at most a fifth of
// a second: when the game runs ahead of the device the oldest sound is dropped, when it falls
// behind the device plays silence.
#include <string>

namespace engine {

enum class AudioDriver {
    Auto,    // the system's default driver; without a usable sound card, SDL's silent "dummy" driver
    Dummy,   // SDL's "dummy" driver: a device that consumes sound in real time and plays nothing
    None,    // no device at all (headless runs): sources still advance, nothing is mixed
};

class AudioOutput {
public:
    // Opens the output device, closing any device opened before. Auto falls back to the dummy
    // driver when the default one cannot open a device, with one log line saying so. Returns
    // whether a device is open; false for None and when even the dummy driver fails (logged).
    static bool Open(AudioDriver driver);
    // Closes the device; nothing happens when none is open. Call before the process exits.
    static void Close();
    static bool isOpen();
    // The open device's rate in frames per second; 48000 when no device is open.
    static int sampleRate();
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty when none is open.
    static std::string driverName();

    // Queues interleaved stereo frames for the device (game thread); ignored when none is open.
    static void Write(const float* stereo, int frames);
    // Frames waiting in the ring for the device.
    static int queuedFrames();
};

}  // namespace engine
