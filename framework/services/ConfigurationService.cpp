/*
 * Keeps the player's settings in memory, writes them to the preference store and passes changes on
 * to registered listeners. Awake publishes the instance, loads the stored values and empties the
 * listener lists, so listeners have to register after it. Each audio, graphics or look-control
 * setter updates its field first and then both saves and notifies, so a listener that reads the
 * service back sees the new value. The scheme functions at the end are static and work on their
 * arguments and constants alone.
 */
#include "framework/services/ConfigurationService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

Ref<ConfigurationService> ConfigurationService::_instance;

namespace {
// The stored "True"/"False" texts, compared without regard to case and surrounding blanks.
std::optional<bool> ParseBool(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower(text);
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // values, which it does not accept.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Reads an on/off setting kept as text, so the "True" that SavePreference writes comes back as
// true. Text such as "1" is neither word, so it is logged and replaced by the fallback.
bool ReadState(std::string_view key, std::string_view fallback) {
    std::string stored = PlayerPrefs::GetString(key, fallback);
    if (auto value = ParseBool(stored)) return *value;
    Log::Warning("The stored setting \"" + std::string(key) + "\" is \"" + stored + "\", neither true nor false; using " +
                 std::string(fallback));
    // The fallback is dereferenced without a check, so it has to be "true" or "false" itself, as
    // both defaults are.
    return *ParseBool(fallback);
}

// Erases the first entry with this address and does nothing when there is none. Only addresses are
// compared; the target itself is not accessed.
template <class L>
void RemoveOne(std::vector<L>& list, const void* target) {
    auto it = std::find_if(list.begin(), list.end(), [&](const L& l) { return l.listener == target; });
    if (it != list.end()) list.erase(it);
}
template <class L>
bool Has(const std::vector<L>& list, const void* target) {
    return std::any_of(list.begin(), list.end(), [&](const L& l) { return l.listener == target; });
}
}  // namespace

void ConfigurationService::Awake() {
    _instance = this;
    LoadPreference();
    _audioPreferenceListeners.clear();
    _graphicPreferenceListeners.clear();
    _mousePreferenceListeners.clear();
    if (_neverOffDisplay) Screen::set_sleepTimeout(Screen::NeverSleep);
}

// Overwrites the fields without notifying anyone, so a caller that reloads while listeners are
// registered has to call the Notify methods itself.
void ConfigurationService::LoadPreference() {
    _musicVolume = PlayerPrefs::GetFloat(KeyMusicVolume, DefaultMusicVolume);
    _soundsVolume = PlayerPrefs::GetFloat(KeySoundVolume, DefaultSoundsVolume);
    _musciStatus = ReadState(KeyMusicState, DefaultMusicState);
    _soundStatus = ReadState(KeySoundState, DefaultSoundsState);
    _graphicLevel = PlayerPrefs::GetInt(KeyCurrentGraphicLevel, DefaultGraphicLevel);
    _sensetivity = PlayerPrefs::GetFloat(KeyCurrentSensetivy, DefaultSensetivy);
    // Stored as an integer: a nonzero value reads as on, and SavePreference writes 1 or 0.
    _smoothState = PlayerPrefs::GetInt(KeySmoothState, DefaultSmoothState) != 0;
    _smooth = PlayerPrefs::GetFloat(KeyCurrentSmooth, DefaultSmooth);
}

// Writes the audio, graphics and look-control values together, whichever one changed, so each
// setter call repeats all of it.
void ConfigurationService::SavePreference() {
    PlayerPrefs::SetFloat(KeySoundVolume, _soundsVolume);
    PlayerPrefs::SetFloat(KeyMusicVolume, _musicVolume);
    PlayerPrefs::SetString(KeySoundState, _soundStatus ? "True" : "False");
    PlayerPrefs::SetString(KeyMusicState, _musciStatus ? "True" : "False");
    PlayerPrefs::SetInt(KeyCurrentGraphicLevel, _graphicLevel);
    PlayerPrefs::SetFloat(KeyCurrentSensetivy, _sensetivity);
    PlayerPrefs::SetFloat(KeyCurrentSmooth, _smooth);
    PlayerPrefs::SetInt(KeySmoothState, _smoothState ? 1 : 0);
    PlayerPrefs::Save();
}

// Saves before notifying, as the other audio setters do. The lambda holds its own copy of v, so
// one round passes the same volume to each listener.
void ConfigurationService::set_SoundsVolume(float v) {
    _soundsVolume = v;
    SavePreference();
    Notify(_audioPreferenceListeners, [v](auto* l) { l->OnSoundVolumeChanged(v); });
}
void ConfigurationService::set_MusicVolume(float v) {
    _musicVolume = v;
    SavePreference();
    Notify(_audioPreferenceListeners, [v](auto* l) { l->OnMusicVolumeChanged(v); });
}
void ConfigurationService::set_SoundStatus(bool v) {
    _soundStatus = v;
    SavePreference();
    Notify(_audioPreferenceListeners, [v](auto* l) { l->OnSoundStatusChanged(v); });
}
void ConfigurationService::set_MusciStatus(bool v) {
    _musciStatus = v;
    SavePreference();
    Notify(_audioPreferenceListeners, [v](auto* l) { l->OnMusicStatusChanged(v); });
}
// The look-control and graphics setters notify first and save last. If a listener calls another
// setter meanwhile, that setter's save already includes this new value.
void ConfigurationService::set_Sensetivity(float v) {
    _sensetivity = v;
    Notify(_mousePreferenceListeners, [v](auto* l) { l->OnSensetivityChanged(v); });
    SavePreference();
}
void ConfigurationService::set_SmoothState(bool v) {
    _smoothState = v;
    Notify(_mousePreferenceListeners, [v](auto* l) { l->OnSmoothStateChanged(v); });
    SavePreference();
}
void ConfigurationService::set_Smooth(float v) {
    _smooth = v;
    Notify(_mousePreferenceListeners, [v](auto* l) { l->OnSmoothChanged(v); });
    SavePreference();
}
void ConfigurationService::set_GraphicLevel(int v) {
    _graphicLevel = v;
    NotifyGraphicPreference();
    SavePreference();
}
void ConfigurationService::set_LevelStatusesCtl(std::vector<LevelStatus> v) {
    _levelStatusesCTL = std::move(v);
    SavePreference();
}
void ConfigurationService::set_LevelStatusesDuel(std::vector<LevelStatus> v) {
    _levelStatusesDuel = std::move(v);
    SavePreference();
}
void ConfigurationService::set_CurrentLevelCtl(int v) {
    _currentLevelCTL = v;
    SavePreference();
}
void ConfigurationService::set_CurrentLevelDuel(int v) {
    _currentLevelDuel = v;
    SavePreference();
}

// A null listener is ignored. Others get all four audio values before this returns, so a listener
// must be ready for calls when it registers.
void ConfigurationService::AddAudioListener(IOnAudioPreferenceChanged* l) {
    if (!l) return;
    _audioPreferenceListeners.push_back(Listener<IOnAudioPreferenceChanged>::Of(l));
    NotifyAudioPreference(l);
}
void ConfigurationService::RemoveAudioListener(IOnAudioPreferenceChanged* l) { RemoveOne(_audioPreferenceListeners, l); }
void ConfigurationService::AddGraphicListener(IOnGraphicPreferenceChanged* l) {
    if (!l) return;
    // A repeated registration adds no second entry, but the current level is still sent.
    if (!Has(_graphicPreferenceListeners, l)) _graphicPreferenceListeners.push_back(Listener<IOnGraphicPreferenceChanged>::Of(l));
    l->OnGraphicPreferenceChanged(_graphicLevel);
}
void ConfigurationService::RemoveGraphicListener(IOnGraphicPreferenceChanged* l) { RemoveOne(_graphicPreferenceListeners, l); }
void ConfigurationService::AddMouseListener(IOnMousePreferenceChanged* l) {
    if (!l) return;
    if (!Has(_mousePreferenceListeners, l)) _mousePreferenceListeners.push_back(Listener<IOnMousePreferenceChanged>::Of(l));
    l->OnMouseParamsChanged(_smooth, _sensetivity, _smoothState);
}
void ConfigurationService::RemoveMouseListener(IOnMousePreferenceChanged* l) { RemoveOne(_mousePreferenceListeners, l); }

void ConfigurationService::NotifyAudioPreference() {
    // The argument selects the one-listener overload below. Because Notify walks a copy of the
    // list, a listener removed during the round still gets its call if it is alive.
    Notify(_audioPreferenceListeners, [this](auto* l) { NotifyAudioPreference(l); });
}
void ConfigurationService::NotifyAudioPreference(IOnAudioPreferenceChanged* l) {
    if (!l) return;
    l->OnMusicStatusChanged(_musciStatus);
    l->OnMusicVolumeChanged(_musicVolume);
    l->OnSoundStatusChanged(_soundStatus);
    l->OnSoundVolumeChanged(_soundsVolume);
}
void ConfigurationService::NotifyGraphicPreference() {
    // Copied first, so a listener that sets another level does not change what the rest of this
    // round receives.
    int level = _graphicLevel;
    Notify(_graphicPreferenceListeners, [level](auto* l) { l->OnGraphicPreferenceChanged(level); });
}
void ConfigurationService::NotifyGraphicPreference(IOnGraphicPreferenceChanged* l) {
    if (l) l->OnGraphicPreferenceChanged(_graphicLevel);
}

// Replaces by position, without looking at signs or braces, and drops input beyond the default's
// length. For example, "CTL{13" keeps the default's text from the seventh character on, and an
// empty input gives the whole default.
std::string ConfigurationService::UpdateScheme(std::string_view levelScheme) {
    std::string out(DefaultLevelScheme);
    for (size_t i = 0; i < out.size() && i < levelScheme.size(); ++i) out[i] = levelScheme[i];
    return out;
}

// With "CTL{13},DL{14}" and type 2, the sign is found at 8, the opening brace at 10 and the
// closing one at 13, so "14" is parsed. Empty braces give an empty list, not nullopt.
std::optional<std::vector<LevelStatus>> ConfigurationService::ParseLevelStatus(std::string_view scheme, unsigned char type) {
    std::string_view sign;
    if (type == CTL) sign = SignCTL;
    else if (type == Duel) sign = SignDuel;
    else return std::nullopt;
    size_t at = scheme.find(sign);
    if (at == std::string_view::npos) return std::nullopt;
    // The search starts behind the sign, so the braces of an earlier group are not picked up.
    size_t open = scheme.find(SignStartStatuses, at + sign.size());
    if (open == std::string_view::npos) return std::nullopt;
    size_t close = scheme.find(SignEndStatuses, open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return ParseLevelStateAfterTyping(scheme.substr(open + 1, close - open - 1));
}

// Gives one status per character, so an index in the list is the index in the text; an unknown
// character still takes its place, as Opened. '4' becomes Developing from index 20 on and Closed
// before that.
std::vector<LevelStatus> ConfigurationService::ParseLevelStateAfterTyping(std::string_view statuses) {
    std::vector<LevelStatus> out;
    out.reserve(statuses.size());
    for (size_t i = 0; i < statuses.size(); ++i) {
        switch (statuses[i]) {
            case LevelStatusOpened: out.push_back(LevelStatus::Opened); break;
            case LevelStatusClosed: out.push_back(LevelStatus::Closed); break;
            case LevelStatusComplited: out.push_back(LevelStatus::Complited); break;
            case LevelStatusInDeveloping: out.push_back(i >= 20 ? LevelStatus::Developing : LevelStatus::Closed); break;
            default: out.push_back(LevelStatus::Opened); break;
        }
    }
    return out;
}

// Gives the bare characters without sign or braces: Opened followed by Complited becomes "13". A
// value outside the enum adds nothing.
std::string ConfigurationService::ConvertStatusToString(const std::vector<LevelStatus>& statuses) {
    std::string out;
    out.reserve(statuses.size());
    for (LevelStatus s : statuses) {
        switch (s) {
            case LevelStatus::Opened: out += LevelStatusOpened; break;
            case LevelStatus::Closed: out += LevelStatusClosed; break;
            case LevelStatus::Complited: out += LevelStatusComplited; break;
            case LevelStatus::Developing: out += LevelStatusInDeveloping; break;
        }
    }
    return out;
}
