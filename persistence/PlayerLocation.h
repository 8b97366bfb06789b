#pragma once
// Where the player is: -1 on the raft, else the island being visited. Game code that asks every
// frame (the hook and the rod) reads it here instead of reading the player record: the value is
// taken from the record once, on the first read, and afterwards only changes through Set, which
// the travel code calls when the player leaves or comes back. Listeners hear every change.
//
// Everything here runs on the game thread. Forget() drops the value, every listener and the
// count of record reads (tests, a new game), so the next read takes the record's value again.
#include <functional>

class PlayerLocation {
public:
    static constexpr int Raft = -1;
    using Listener = std::function<void(int location)>;

    // The current location; the first call (or the first after Forget) reads the player record.
    static int Current();
    static bool OnRaft() { return Current() == Raft; }
    // Makes `location` the current one and tells every listener, in the order they were added;
    // nothing is told when the value does not change.
    static void Set(int location);
    // Adds a listener and returns its token (never 0); Unsubscribe with an unknown token does
    // nothing. A listener removed during a notice is not called afterwards.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);
    // How many times the player record was read for the location (tests).
    static int RecordReads();
    static void Forget();
};
