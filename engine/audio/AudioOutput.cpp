#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kPreferredRate = 48000;
constexpr double kMaxLatencySeconds = 0.2;
constexpr double kPrefillSeconds = 0.05;

// What the device thread and the game thread share. Only the ring is touched by both, always
// under the mutex.
struct Output {
    SDL_AudioDeviceID device = 0;
    int rate = kPreferredRate;
    std::string driver;
    std::mutex mutex;
    std::vector<float> ring;   // interleaved stereo
    size_t head = 0;           // next float to read
    size_t count = 0;          // floats waiting

    void Push(const float* data, size_t n) {
        std::lock_guard lock(mutex);
        const size_t cap = ring.size();
        if (cap == 0) return;
        if (n > cap) {   // more than the ring holds: keep the newest part
            data += n - cap;
            n = cap;
        }
        if (count + n > cap) {   // the game ran ahead of the device: drop the oldest sound
            size_t drop = count + n - cap;
            head = (head + drop) % cap;
            count -= drop;
        }
        size_t tail = (head + count) % cap;
        for (size_t i = 0; i < n; ++i) ring[(tail + i) % cap] = data[i];
        count += n;
    }

    void Pull(float* out, size_t n) {
        std::lock_guard lock(mutex);
        const size_t cap = ring.size();
        size_t take = std::min(n, count);
        for (size_t i = 0; i < take; ++i) out[i] = ring[(head + i) % cap];
        if (cap) head = (head + take) % cap;
        count -= take;
        std::fill(out + take, out + n, 0.0f);   // the game fell behind: silence, never old sound
    }
};

// Kept reachable for the life of the process once opened, so a device thread still running at
// exit (Close never called) never reads freed memory.
Output* g_output = nullptr;

void SDLCALL Callback(void* user, Uint8* stream, int len) {
    auto* out = static_cast<Output*>(user);
    out->Pull(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float));
}

// Opens a device on the driver SDL picks (the SDL_AUDIODRIVER hint decides); false with the
// reason in SDL_GetError.
bool TryOpen(Output& out) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    want.userdata = &out;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    out.device = id;
    out.rate = have.freq > 0 ? have.freq : kPreferredRate;
    const char* driver = SDL_GetCurrentAudioDriver();
    out.driver = driver ? driver : "";
    {
        std::lock_guard lock(out.mutex);
        out.ring.assign(static_cast<size_t>(kMaxLatencySeconds * out.rate) * 2, 0.0f);
        out.head = 0;
        // A little silence up front so the first callbacks do not run dry while the game's
        // first frames are mixed.
        out.count = std::min(out.ring.size(), static_cast<size_t>(kPrefillSeconds * out.rate) * 2);
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
}
}  // namespace

bool AudioOutput::Open(AudioDriver driver) {
    Close();
    if (driver == AudioDriver::None) return false;
    if (!g_output) g_output = new Output();
    Output& out = *g_output;

    if (driver == AudioDriver::Dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_AUDIODRIVER);   // back to the user's SDL_AUDIODRIVER, if any
    if (TryOpen(out)) {
        Log::Info("Audio output: " + out.driver + " driver at " + std::to_string(out.rate) + " Hz");
        return true;
    }
    if (driver == AudioDriver::Auto) {
        std::string reason = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (TryOpen(out)) {
            Log::Warning("Audio output: no sound device could be opened (" + reason + "); sound goes to the silent dummy driver");
            return true;
        }
    }
    Log::Error(std::string("Audio output could not be opened: ") + SDL_GetError());
    return false;
}

void AudioOutput::Close() {
    if (!g_output || g_output->device == 0) return;
    // Closing waits for a running callback to finish, so the ring is free afterwards.
    SDL_CloseAudioDevice(g_output->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_output->device = 0;
    g_output->driver.clear();
    g_output->rate = kPreferredRate;
    std::lock_guard lock(g_output->mutex);
    g_output->ring.clear();
    g_output->head = g_output->count = 0;
}

bool AudioOutput::isOpen() { return g_output && g_output->device != 0; }

int AudioOutput::sampleRate() { return isOpen() ? g_output->rate : kPreferredRate; }

std::string AudioOutput::driverName() { return isOpen() ? g_output->driver : std::string(); }

void AudioOutput::Write(const float* stereo, int frames) {
    if (!isOpen() || !stereo || frames <= 0) return;
    g_output->Push(stereo, 2 * static_cast<size_t>(frames));
}

int AudioOutput::queuedFrames() {
    if (!g_output) return 0;
    std::lock_guard lock(g_output->mutex);
    return static_cast<int>(g_output->count / 2);
}

}  // namespace engine
