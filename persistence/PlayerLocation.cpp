/*
 * Holds one process-wide location, filled lazily from the player record, and passes each changed
 * value to the subscribed callbacks. All methods share the state behind S(), which has no locking.
 */
#include "persistence/PlayerLocation.h"

#include <optional>
#include <utility>
#include <vector>

#include "persistence/FileManager.h"

namespace {
struct State {
    std::optional<int> location;
    std::vector<std::pair<int, PlayerLocation::Listener>> listeners;
    int nextToken = 1;
    int recordReads = 0;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

int PlayerLocation::Current() {
    State& s = S();
    if (!s.location) {
        ++s.recordReads;
        s.location = FileManager::GetPlayerStatsFromFile().location;
    }
    return *s.location;
}

void PlayerLocation::Set(int location) {
    State& s = S();
    // Before the first read the optional is empty and equals no int, so Set then stores and
    // notifies even if the record holds the same value.
    if (s.location == location) return;
    s.location = location;
    // A copy of the tokens: a listener may subscribe or unsubscribe while it is told.
    std::vector<int> tokens;
    for (const auto& entry : s.listeners) tokens.push_back(entry.first);
    for (int token : tokens)
        for (auto& [t, listener] : s.listeners)
            if (t == token) {
                // Calling a copy keeps the callable alive if it unsubscribes itself or makes the
                // vector grow; break then leaves the loop before its iterators are used again.
                Listener call = listener;
                call(location);
                break;
            }
}

int PlayerLocation::Subscribe(Listener listener) {
    State& s = S();
    const int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void PlayerLocation::Unsubscribe(int token) {
    auto& listeners = S().listeners;
    std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

int PlayerLocation::RecordReads() { return S().recordReads; }

void PlayerLocation::Forget() {
    State& s = S();
    s.location.reset();
    s.listeners.clear();
    s.recordReads = 0;
}
