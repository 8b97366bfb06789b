#pragma once
// The settings service: audio, graphics and look-control preferences, loaded from the
// preference store with fixed defaults, saved when they change, announced to listeners. It also
// carries the level-status scheme, a compact text of per-level states ("CTL{1222...},DL{...}").
// A stored value that does not parse falls back to its default with a log line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "framework/services/PreferenceListeners.h"
#include "framework/services/ServiceManager.h"

enum class LevelStatus : int { Opened = 0, Closed = 1, Complited = 2, Developing = 3 };

class ConfigurationService : public Service {
public:
    static constexpr int CommandNone = 0, CommandOpenMain = 1, CommandOpenChoseLevelCtl = 2,
                         CommandOpenChoseLevelDuel = 3, CommandOpenConfigurations = 4;
    static constexpr std::string_view SignCTL = "CTL", SignDuel = "DL";
    static constexpr std::string_view SignStartStatuses = "{", SignEndStatuses = "}", SignDivideStatuses = ",";
    static constexpr char LevelStatusOpened = '1', LevelStatusClosed = '2', LevelStatusComplited = '3',
                          LevelStatusInDeveloping = '4';
    static constexpr std::string_view DefaultLevelScheme = "CTL{12222222222222222222},DL{12222222224444444444}";
    static constexpr unsigned char CTL = 1, Duel = 2;

    static constexpr std::string_view KeySoundVolume = "SoundVolume";
    static constexpr std::string_view KeyMusicVolume = "MusicVolume";
    static constexpr std::string_view KeySoundState = "SoundState";
    static constexpr std::string_view KeyMusicState = "MusicState";
    static constexpr std::string_view KeyCurrentGraphicLevel = "GraphicLevel";
    static constexpr std::string_view KeyCurrentSensetivy = "Sensetivity";
    static constexpr std::string_view KeySmoothState = "SmoothState";
    static constexpr std::string_view KeyCurrentSmooth = "Smooth";
    static constexpr std::string_view KeyAutomoveType = "AutomoveType";
    static constexpr std::string_view KeyLevelStatus = "LevelStatus";
    static constexpr std::string_view KeyLevelCount = "LevelCount";
    static constexpr std::string_view KeyCurrentLevelCTL = "CurrentLevelCTL";
    static constexpr std::string_view KeyCurrentLevelDuel = "CurrentLevelDuel";

    static constexpr float DefaultSoundsVolume = 0.8f;
    static constexpr float DefaultMusicVolume = 0.15f;
    static constexpr std::string_view DefaultSoundsState = "true";
    static constexpr std::string_view DefaultMusicState = "true";
    static constexpr int DefaultGraphicLevel = 1;
    static constexpr float DefaultSensetivy = 3.0f;
    static constexpr int DefaultSmoothState = 1;
    static constexpr float DefaultSmooth = 5.0f;
    static constexpr int DefaultAutomoveConfig = 0;

    static engine::Ref<ConfigurationService> _instance;
    static ConfigurationService* GetInstance() { return _instance.get(); }

    bool _neverOffDisplay = false;   // designer-set: keep the screen awake

    void Awake() override;

    float SoundsVolume() const { return _soundsVolume; }
    void set_SoundsVolume(float v);
    float MusicVolume() const { return _musicVolume; }
    void set_MusicVolume(float v);
    bool SoundStatus() const { return _soundStatus; }
    void set_SoundStatus(bool v);
    bool MusciStatus() const { return _musciStatus; }
    void set_MusciStatus(bool v);
    int GraphicLevel() const { return _graphicLevel; }
    void set_GraphicLevel(int v);
    float Sensetivity() const { return _sensetivity; }
    void set_Sensetivity(float v);
    bool SmoothState() const { return _smoothState; }
    void set_SmoothState(bool v);
    float Smooth() const { return _smooth; }
    void set_Smooth(float v);
    const std::vector<LevelStatus>& LevelStatusesCtl() const { return _levelStatusesCTL; }
    void set_LevelStatusesCtl(std::vector<LevelStatus> v);
    const std::vector<LevelStatus>& LevelStatusesDuel() const { return _levelStatusesDuel; }
    void set_LevelStatusesDuel(std::vector<LevelStatus> v);
    int CurrentLevelCtl() const { return _currentLevelCTL; }
    void set_CurrentLevelCtl(int v);
    int CurrentLevelDuel() const { return _currentLevelDuel; }
    void set_CurrentLevelDuel(int v);
    int MenuCommand() const { return _menuCommand; }
    void set_MenuCommand(int v) { _menuCommand = v; }

    void SavePreference();
    void LoadPreference();

    void AddAudioListener(IOnAudioPreferenceChanged* l);
    void RemoveAudioListener(IOnAudioPreferenceChanged* l);
    void AddGraphicListener(IOnGraphicPreferenceChanged* l);
    void RemoveGraphicListener(IOnGraphicPreferenceChanged* l);
    void AddMouseListener(IOnMousePreferenceChanged* l);
    void RemoveMouseListener(IOnMousePreferenceChanged* l);
    void NotifyAudioPreference();
    void NotifyAudioPreference(IOnAudioPreferenceChanged* l);
    void NotifyGraphicPreference();
    void NotifyGraphicPreference(IOnGraphicPreferenceChanged* l);

    // A scheme as long as the default, each character from `levelScheme` where it reaches that
    // far, else from the default.
    static std::string UpdateScheme(std::string_view levelScheme);
    // The statuses of one level type (1 "CTL", 2 "DL"); nullopt for other types or when the
    // sign or its braces are missing.
    static std::optional<std::vector<LevelStatus>> ParseLevelStatus(std::string_view scheme, unsigned char type);
    static std::vector<LevelStatus> ParseLevelStateAfterTyping(std::string_view statuses);
    static std::string ConvertStatusToString(const std::vector<LevelStatus>& statuses);

private:
    float _soundsVolume = DefaultSoundsVolume;
    float _musicVolume = DefaultMusicVolume;
    bool _soundStatus = true;
    bool _musciStatus = true;
    int _graphicLevel = DefaultGraphicLevel;
    float _sensetivity = DefaultSensetivy;
    bool _smoothState = true;
    float _smooth = DefaultSmooth;
    std::vector<LevelStatus> _levelStatusesCTL, _levelStatusesDuel;
    int _currentLevelCTL = 1;
    int _currentLevelDuel = 1;
    int _menuCommand = CommandNone;
    // Listeners are usually components: a destroyed one is skipped rather than called.
    template <class L>
    struct Listener {
        L* listener;
        engine::Ref<engine::Object> object;   // set when the listener is an engine object
        bool isObject;
        bool alive() const { return !isObject || object; }
        static Listener Of(L* l) {
            auto* o = dynamic_cast<engine::Object*>(l);
            return {l, engine::Ref<engine::Object>(o), o != nullptr};
        }
    };
    template <class L, class F>
    static void Notify(std::vector<Listener<L>>& list, F&& f) {
        auto copy = list;   // a listener may register or remove others while being told
        for (auto& l : copy)
            if (l.alive()) f(l.listener);
    }
    std::vector<Listener<IOnAudioPreferenceChanged>> _audioPreferenceListeners;
    std::vector<Listener<IOnGraphicPreferenceChanged>> _graphicPreferenceListeners;
    std::vector<Listener<IOnMousePreferenceChanged>> _mousePreferenceListeners;
};
