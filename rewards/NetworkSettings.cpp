/*
 * Looks up each address in the player preferences on every call, with a built-in default, so a
 * changed preference counts from the next lookup on.
 */
#include "rewards/NetworkSettings.h"

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kPublicSite = "https://www.debian.org/";
}

std::string NetworkSettings::TimeServerUrl() { return PlayerPrefs::GetString("TimeServerUrl", kPublicSite); }
std::string NetworkSettings::ProbeUrl() { return PlayerPrefs::GetString("ProbeUrl", kPublicSite); }
std::string NetworkSettings::RateUsCheckUrl() { return PlayerPrefs::GetString("RateUsCheckUrl", kPublicSite); }
// RateUs::StoreAddress() appends a path that begins with a slash, so the value needs none at its
// end.
std::string NetworkSettings::StoreHost() { return PlayerPrefs::GetString("StoreHost", "https://store.example.org"); }
std::string NetworkSettings::AnalyticsUrl() { return PlayerPrefs::GetString("AnalyticsUrl", ""); }
