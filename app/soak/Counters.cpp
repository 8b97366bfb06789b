/*
 * Samples what the running process holds (engine objects, physics, open files, memory) and turns a
 * sample into one line of text and back. Measure fills the counts and the two memory figures and
 * leaves the other fields as Sample sets them up. Format writes the line and Parse reads it,
 * sharing kPrefix and kCountNames, so a field added to one must be added to the other. The
 * process's own figures come from Linux's /proc and from the allocator in use.
 */
#include "app/soak/Counters.h"

#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "content/Census.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/web/WebRequest.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, while Clang answers through __has_feature. That test is
// nested because a preprocessor without __has_feature could not parse the call.
#define RAFT_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAFT_SOAK_ASAN 1
#endif
#endif
#ifdef RAFT_SOAK_ASAN
// The sanitizer runtime's own count; its header does not come with every compiler.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app::soak {

namespace {

constexpr const char* kPrefix = "soak: sample ";

long long OpenFiles() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    long long n = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++n;
    closedir(dir);
    // opendir holds a descriptor of its own, which shows up in the listing: with 0, 1 and 2 open
    // it counts 4 and returns 3.
    return n - 1;   // the listing's own
}

long long ResidentKiB() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    long long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
    std::fclose(statm);
    // statm counts in pages, so with 4096-byte pages 1000 resident pages give 4000 KiB.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long long HeapInUse() {
#ifdef RAFT_SOAK_ASAN
    // The sanitizer's allocator replaces malloc's, whose own statistics then stay empty.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps on their own are counted in hblkhd and not in uordblks, so the
    // total needs both.
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

}  // namespace

Sample Measure() {
    Sample s;
    const engine::Runtime& runtime = engine::Runtime::Get();
    const engine::PhysicsCensus physics = engine::Physics::Census();
    const long long objects = static_cast<long long>(engine::ObjectTable::LiveCount());
    const long long gameObjects = static_cast<long long>(engine::GameObject::LiveCount());
    // The order here must match kCountNames, since Format and Parse pair names with values by
    // index alone.
    s.counts = {objects,
                gameObjects,
                objects - gameObjects,
                static_cast<long long>(content::EventSubscriptions()),
                static_cast<long long>(runtime.routineCount()),
                static_cast<long long>(runtime.timedCallCount()),
                static_cast<long long>(physics.bodies),
                static_cast<long long>(physics.colliders),
                static_cast<long long>(physics.triggers),
                static_cast<long long>(physics.groups),
                static_cast<long long>(physics.worldObjects),
                static_cast<long long>(physics.pairs),
                static_cast<long long>(engine::WebRequest::WorkersRunning()),
                OpenFiles()};
    s.rssKiB = ResidentKiB();
    s.heapBytes = HeapInUse();
    return s;
}

// Words are split at spaces when read back, so s.at must not contain any. Clocks keep one decimal:
// 12.34 comes back as 12.3.
std::string Format(const Sample& s) {
    char head[160];
    std::snprintf(head, sizeof head, "%sclock=%.1f processClock=%.1f process=%d at=%s trips=%d", kPrefix, s.clock,
                  s.processClock, s.process, s.at.c_str(), s.trips);
    std::string line = head;
    for (size_t i = 0; i < kCountNames.size(); ++i)
        line += std::string(" ") + kCountNames[i] + "=" + std::to_string(s.counts[i]);
    return line + " rssKiB=" + std::to_string(s.rssKiB) + " heapBytes=" + std::to_string(s.heapBytes);
}

bool Parse(const std::string& line, Sample& sample) {
    if (line.rfind(kPrefix, 0) != 0) return false;
    // Filled apart from the caller's sample, which stays untouched when the line is refused.
    Sample s;
    std::istringstream words(line.substr(std::string(kPrefix).size()));
    std::string word;
    size_t seen = 0;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) return false;
        const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
        try {
            if (name == "clock") s.clock = std::stod(value);
            else if (name == "processClock") s.processClock = std::stod(value);
            else if (name == "process") s.process = std::stoi(value);
            else if (name == "at") s.at = value;
            else if (name == "trips") s.trips = std::stoi(value);
            else if (name == "rssKiB") s.rssKiB = std::stoll(value);
            else if (name == "heapBytes") s.heapBytes = std::stoll(value);
            else {
                size_t i = 0;
                while (i < kCountNames.size() && name != kCountNames[i]) ++i;
                if (i == kCountNames.size()) return false;
                s.counts[i] = std::stoll(value);
            }
        } catch (const std::exception&) {
            // std::stod and its kin throw on text that is no number or is out of range.
            return false;
        }
        ++seen;
    }
    // The 7 are the fields named one by one above; a line missing a word falls short of the total
    // and is refused.
    if (seen != kCountNames.size() + 7) return false;
    sample = s;
    return true;
}

}  // namespace app::soak
