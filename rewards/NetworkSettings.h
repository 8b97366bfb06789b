#pragma once
// The web addresses the game talks to, as preference keys so a player (or a test) can point them
// elsewhere. Each one is read when it is used. All default to https; the web client checks
// certificates whatever the address.
//   "TimeServerUrl"   any server whose answers carry a standard Date header (the network clock)
//   "ProbeUrl"        a reliably reachable site (the connectivity probe)
//   "RateUsCheckUrl"  the rating prompt's online check
//   "StoreHost"       scheme and host of the store whose app-details page the rating prompt opens
//   "AnalyticsUrl"    the web analytics reporter's endpoint; empty (the default) turns it off
#include <string>

struct NetworkSettings {
    static std::string TimeServerUrl();
    static std::string ProbeUrl();
    static std::string RateUsCheckUrl();
    static std::string StoreHost();
    static std::string AnalyticsUrl();
};
